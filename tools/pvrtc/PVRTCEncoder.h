// PVRTC encoder for the content pack and the tests: one level or a whole PVR version 2 file
// (with mip-maps down to 1 x 1) from straight R, G, B, A pixels whose sides are powers of two.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pvrtc {
// Blocks in twiddled order, 8 bytes each, at least 2 x 2 blocks. Empty when a side is not a
// power of two or bpp is not 2 or 4.
std::vector<uint8_t> encodeLevel(const uint8_t* rgba, uint32_t width, uint32_t height, int bpp);

struct FileOptions {
  int bpp = 4;
  bool mipmaps = true;
};
// A PVR version 2 file: 52-byte header, then the levels largest first. Empty on bad input.
std::vector<uint8_t> encodeFile(const uint8_t* rgba, uint32_t width, uint32_t height, const FileOptions& options);

// The next level of a mip chain: 2 x 2 box filter, sides halved but at least 1.
std::vector<uint8_t> halve(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height);
}  // namespace pvrtc
