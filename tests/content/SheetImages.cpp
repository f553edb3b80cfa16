// Reading the bundle's sheets for the content tests: PNG through the test reader, PVR (version 2,
// PVRTC 2 or 4 bits a pixel) through the engine's own decoder.
#include "SheetImages.h"

#include <cstdint>

#include "foundation/FileSystem.h"
#include "tessel2d/Support/PVRTCDecoder.h"

namespace sheetimg {

namespace {

testimg::Pixels loadPvr(const std::string& path) {
  testimg::Pixels out;
  std::string bytes;
  if (!files::readFile(path, bytes) || bytes.size() < 52) return out;
  auto word = [&](size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
  };
  const uint32_t headerLength = word(0), height = word(4), width = word(8), flags = word(16), bpp = word(24);
  const int format = int(flags & 0xff);
  const int bits = format == 24 ? 2 : 4;  // PVRTC 2 or 4 bits a pixel (24, 25)
  if (bpp != uint32_t(bits) || headerLength > bytes.size()) return out;
  out.px.resize(size_t(width) * height * 4);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data()) + headerLength;
  if (!tlPVRTCDecompress(data, bytes.size() - headerLength, width, height, bits, out.px.data())) return {};
  out.w = int(width);
  out.h = int(height);
  return out;
}

}  // namespace

testimg::Pixels loadSheet(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".pvr") == 0 ? loadPvr(path) : testimg::readPNG(path);
}

}  // namespace sheetimg
