// BitmapContext: a drawing context over a block of pixels (RGB with premultiplied alpha, RGB
// without alpha, grey, or alpha only), as the engine uses it to turn images and text into texture
// pixels. The user space is y-up with the origin at the bottom-left; row 0 in memory is the top.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Geometry.h"

class BitmapContext {
 public:
  // Supported layouts, all 8 bits per component: RGB + PremultipliedLast (4 bytes per pixel),
  // RGB + NoneSkipLast (4 bytes, the fourth unused), Gray + None (1 byte), None + Only (1 byte).
  // Returns nullptr for any other combination or a zero side. The pixels start zeroed.
  static std::unique_ptr<BitmapContext> create(uint32_t width, uint32_t height, ColorSpaceModel space,
                                               ImageAlphaInfo alpha);

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  int bytesPerPixel() const { return bpp_; }
  size_t bytesPerRow() const { return size_t(width_) * bpp_; }
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  std::vector<uint8_t> takeData() { return std::move(pixels_); }

  const AffineTransform& ctm() const { return ctm_; }
  void translateCTM(float x, float y) { ctm_ = ctm_.translate(x, y); }
  void scaleCTM(float sx, float sy) { ctm_ = ctm_.scale(sx, sy); }
  void concatCTM(const AffineTransform& t) { ctm_ = t.concat(ctm_); }

  // Components 0..1, not premultiplied.
  void setFillColor(float r, float g, float b, float a);
  // Sets every pixel whose centre lies in the rectangle (user space) to zero.
  void clearRect(const Rect& r);
  // Draws the image upright into the rectangle (user space): nearest sampling, source-over.
  void drawImage(const Rect& r, const Bitmap* image);
  // Paints the fill colour through a coverage map (one byte per pixel, `pitch` bytes per row),
  // whose top-left corner sits at `topLeft` in user space and whose rows run towards larger user
  // y: with the CTM flipped (y down), as text drawing sets it, the glyphs come out upright.
  void fillCoverage(Point topLeft, const uint8_t* coverage, int w, int h, int pitch);

 private:
  BitmapContext() = default;
  // Composites one premultiplied source pixel over the pixel at (col, row).
  void blend(uint32_t col, uint32_t row, const uint8_t src[4]);
  // Device pixel (col, row) from a user-space point; false outside the bitmap.
  bool devicePixel(Point user, uint32_t& col, uint32_t& row) const;

  uint32_t width_ = 0, height_ = 0;
  int bpp_ = 4;
  ColorSpaceModel space_ = ColorSpaceModel::RGB;
  ImageAlphaInfo alpha_ = ImageAlphaInfo::PremultipliedLast;
  std::vector<uint8_t> pixels_;
  AffineTransform ctm_;
  float fill_[4] = {0, 0, 0, 1};
};

// The current drawing context of this thread, for text drawing (a stack; nullptr when empty).
namespace graphics {
void pushContext(BitmapContext* ctx);
void popContext();
BitmapContext* currentContext();
}  // namespace graphics
