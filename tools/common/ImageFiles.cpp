// Writing Cairo surfaces as the bundle's image files: PNG through Cairo, BMP by hand.
// Cairo keeps premultiplied pixels; the BMP writer undoes that so the file holds plain colours.
#include "ImageFiles.h"

#include "Recipe.h"

#include <cstdint>

namespace content {

// Cairo's stream callback: each encoded chunk is appended to the std::string passed as the
// closure, and it always reports success, so a failure can only come from Cairo's own encoding.
static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Encodes the whole PNG in memory, so that writeImage can hand the complete bytes to
// writeFileAtomically.
std::string pngBytes(cairo_surface_t* surface) {
  std::string out;
  cairo_surface_flush(surface);
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS)
    throw RecipeError("cannot encode PNG");
  return out;
}

// BMP header fields are little-endian, so the low byte goes first: put16 of 0x1234 appends 0x34
// and then 0x12.
static void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
static void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

std::string bmpBytes(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // A 14-byte file header and a 108-byte version 4 info header, with the pixels right after them.
  // At 4 bytes a pixel, rows need no padding: 16 x 8 gives 512 pixel bytes and a file of 634.
  const uint32_t headerSize = 14 + 108;
  const uint32_t imageSize = static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 4;

  std::string s;
  s += "BM";
  put32(s, headerSize + imageSize);
  put32(s, 0);
  put32(s, headerSize);
  // BITMAPV4HEADER
  put32(s, 108);
  put32(s, static_cast<uint32_t>(w));
  put32(s, static_cast<uint32_t>(h));  // positive: rows bottom-up
  put16(s, 1);
  put16(s, 32);
  put32(s, 3);  // BI_BITFIELDS
  put32(s, imageSize);
  put32(s, 2835);  // 72 dpi
  put32(s, 2835);
  put32(s, 0);
  put32(s, 0);
  put32(s, 0x00FF0000);  // red
  put32(s, 0x0000FF00);  // green
  put32(s, 0x000000FF);  // blue
  put32(s, 0xFF000000);  // alpha
  put32(s, 0x73524742);  // 'sRGB'
  for (int i = 0; i < 12; ++i) put32(s, 0);  // endpoints and gamma, unused with sRGB

  // The height is written as positive, so rows go out from the last surface row to the first.
  for (int y = h - 1; y >= 0; --y) {
    // Rows are addressed through Cairo's stride rather than w * 4, because a surface row may hold
    // padding past its last pixel.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Undoes premultiplication with rounding: a = 128 and a stored r of 64 give (16320 + 64) /
      // 128 = 128. Alpha 0 is skipped so nothing divides by zero, and alpha 255 already holds
      // plain colour.
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      // Little-endian, so the bytes are B, G, R, A, which matches the masks written into the
      // header.
      put32(s, (a << 24) | (r << 16) | (g << 8) | b);
    }
  }
  return s;
}

void writeImage(cairo_surface_t* surface, const std::string& path) {
  auto endsWith = [&](const char* suffix) {
    std::string sfx(suffix);
    return path.size() >= sfx.size() && path.compare(path.size() - sfx.size(), sfx.size(), sfx) == 0;
  };
  // The suffix test is case-sensitive: "x.PNG" falls through to the unknown-suffix error.
  if (endsWith(".png"))
    writeFileAtomically(path, pngBytes(surface));
  else if (endsWith(".bmp"))
    writeFileAtomically(path, bmpBytes(surface));
  else
    throw RecipeError(path + ": unknown image suffix");
}

}  // namespace content
