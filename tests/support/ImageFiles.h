// Writers of small image files for tests: PNG (with or without alpha, or grey), JPEG and BMP
// (24-bit, 32-bit with alpha, 16-bit), from straight (not premultiplied) R, G, B, A pixels.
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
}  // namespace testimg
