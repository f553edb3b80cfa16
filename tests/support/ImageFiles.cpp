// Image-file writers for tests, on libpng's simplified writer, libjpeg and SDL's BMP writer.
// Failures throw: a test that cannot build its input should stop at once.
#include "support/ImageFiles.h"

#include <jpeglib.h>
#include <png.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace testimg {
// The size is computed in size_t, so w * h * 4 cannot wrap in 32 bits. A zero width or height
// gives an empty vector.
std::vector<uint8_t> solid(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
  return px;
}

// rgba must hold w * h * 4 bytes; RGB and Gray are derived from it pixel by pixel.
std::vector<uint8_t> png(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba, PNGKind kind) {
  std::vector<uint8_t> src;
  png_image image;
  // libpng's simplified API needs the whole png_image zeroed before the version and fields are
  // set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  if (kind == PNGKind::RGBA) {
    image.format = PNG_FORMAT_RGBA;
    src = rgba;
  } else if (kind == PNGKind::RGB) {
    image.format = PNG_FORMAT_RGB;
    // RGB drops each pixel's alpha byte, and Gray keeps only the red byte.
    for (size_t i = 0; i < rgba.size(); i += 4) src.insert(src.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  } else {
    image.format = PNG_FORMAT_GRAY;
    for (size_t i = 0; i < rgba.size(); i += 4) src.push_back(rgba[i]);
  }
  // The first call, given a null buffer, only reports the encoded size. The second call writes
  // into a buffer of that size. A row stride of 0 lets libpng derive a packed stride from the
  // width and format.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, src.data(), 0, nullptr))
    throw std::runtime_error("png size");
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, src.data(), 0, nullptr))
    throw std::runtime_error(image.message);
  // Trims to the byte count the second call actually wrote.
  out.resize(size);
  return out;
}

std::vector<uint8_t> jpeg(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  // libjpeg allocates and grows mem itself; it is copied out and released with std::free below.
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 4;
  // JCS_EXT_RGBA lets the 4-byte rows go in unchanged, with alpha ignored. It must be set before
  // jpeg_set_defaults, which chooses the output colour space from it.
  cinfo.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&cinfo);
  // TRUE limits the quantisation tables to baseline-compatible values.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < h) {
    // The const_cast is only for libjpeg's non-const row type; the rows are only read.
    JSAMPROW row = const_cast<uint8_t*>(&rgba[size_t(cinfo.next_scanline) * w * 4]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(mem, mem + memSize);
  std::free(mem);
  return out;
}

namespace {
// Writes x as little-endian bytes, as BMP headers store them.
void put16(std::vector<uint8_t>& v, uint32_t x) { v.insert(v.end(), {uint8_t(x), uint8_t(x >> 8)}); }
void put32(std::vector<uint8_t>& v, uint32_t x) {
  v.insert(v.end(), {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)});
}

// SDL writes 16-bit surfaces as 24-bit files, so the 5-6-5 file is written by hand.
std::vector<uint8_t> bmp565(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba) {
  // Each row is padded to a multiple of 4 bytes: w = 3 gives 6 bytes, rounded up to 8.
  uint32_t rowBytes = (w * 2 + 3) & ~3u;
  std::vector<uint8_t> v = {'B', 'M'};
  // The file size is the 14-byte file header, the 40-byte info header, 12 bytes of colour masks,
  // and the pixel rows.
  put32(v, 14 + 40 + 12 + rowBytes * h);
  put32(v, 0);
  // The offset from the start of the file to the first pixel row.
  put32(v, 14 + 40 + 12);
  put32(v, 40);
  put32(v, w);
  // A positive height marks the rows as stored bottom-up.
  put32(v, h);
  put16(v, 1);
  put16(v, 16);
  put32(v, 3);  // bit fields
  put32(v, rowBytes * h);
  // Horizontal and vertical resolution, in pixels per metre.
  put32(v, 2835);
  put32(v, 2835);
  put32(v, 0);
  put32(v, 0);
  // Bit masks for 5 bits of red, 6 of green and 5 of blue.
  put32(v, 0xF800);
  put32(v, 0x07E0);
  put32(v, 0x001F);
  // y runs from h - 1 down to 0, so the bottom row is written first. The unsigned y-- > 0 test
  // stops after row 0 without wrapping.
  for (uint32_t y = h; y-- > 0;) {
    size_t start = v.size();
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      // Keeps the top bits of each channel: (255, 128, 0) becomes 31 << 11 | 32 << 5 | 0 = 0xFC00.
      put16(v, uint32_t((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3)));
    }
    // Zero-fills the row up to its padded length.
    v.resize(start + rowBytes, 0);
  }
  return v;
}
}  // namespace

std::vector<uint8_t> bmp(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba, int bits) {
  if (bits == 16) return bmp565(w, h, rgba);
  // Any bits value other than 16 or 24 produces 32-bit ARGB.
  Uint32 format = bits == 24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ARGB8888;
  // Wraps the caller's pixels without copying, with a pitch of w * 4 bytes.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), int(w), int(h), 32,
                                                        int(w * 4), SDL_PIXELFORMAT_RGBA32);
  if (!src) throw std::runtime_error(SDL_GetError());
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, format, 0);
  SDL_FreeSurface(src);
  if (!conv) throw std::runtime_error(SDL_GetError());
  // A memory RWops cannot grow, so the buffer gets w * h * 4 bytes plus 1024 for headers. A file
  // larger than that makes the save fail.
  std::vector<uint8_t> buf(size_t(w) * h * 4 + 1024);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
  if (SDL_SaveBMP_RW(conv, rw, 0) != 0) throw std::runtime_error(SDL_GetError());
  // The stream position after saving is the number of bytes written.
  Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(conv);
  buf.resize(size_t(size));
  return buf;
}

// Throws when the file cannot be opened or the write fails, since the stream's state covers both.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}
Pixels readPNG(const std::string& path) {
  Pixels out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // A file that cannot be opened or parsed returns 0 x 0 with no pixels.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGBA;
  // With the format set to RGBA, PNG_IMAGE_SIZE is width * height * 4.
  out.px.resize(PNG_IMAGE_SIZE(image));
  // If decoding fails here, px keeps its size but w and h stay 0.
  if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) return out;
  out.w = int(image.width);
  out.h = int(image.height);
  return out;
}

}  // namespace testimg
