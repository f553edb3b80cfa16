// Writers of small image files for tests: PNG (with or without alpha, or grey), JPEG and BMP
// (24-bit, 32-bit with alpha, 16-bit), from straight (not premultiplied) R, G, B, A pixels; and a
// PNG reader giving such pixels back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testimg {
enum class PNGKind { RGBA, RGB, Gray };
std::vector<uint8_t> png(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba, PNGKind kind = PNGKind::RGBA);
std::vector<uint8_t> jpeg(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba, int quality = 95);
// bits: 16 (RGB565), 24 or 32 (with alpha).
std::vector<uint8_t> bmp(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba, int bits);
// w x h pixels of one colour.
std::vector<uint8_t> solid(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Straight R, G, B, A pixels, rows from the top.
struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  int alpha(int x, int y) const { return px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3]; }
};
// A PNG file's pixels; 0 x 0 when it cannot be read.
Pixels readPNG(const std::string& path);
}  // namespace testimg
