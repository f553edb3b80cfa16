// BitmapContext: clearing, image drawing and coverage filling over 8-bit pixels.
// Drawing walks the device pixels a shape covers and maps each centre back through the CTM.
#include "graphics/BitmapContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

std::unique_ptr<BitmapContext> BitmapContext::create(uint32_t width, uint32_t height, ColorSpaceModel space,
                                                     ImageAlphaInfo alpha) {
  // bpp stays 0 for any space and alpha pair not listed, and the next check rejects it.
  int bpp = 0;
  if (space == ColorSpaceModel::RGB && (alpha == ImageAlphaInfo::PremultipliedLast || alpha == ImageAlphaInfo::NoneSkipLast))
    bpp = 4;
  else if (space == ColorSpaceModel::Gray && alpha == ImageAlphaInfo::None)
    bpp = 1;
  else if (space == ColorSpaceModel::None && alpha == ImageAlphaInfo::Only)
    bpp = 1;
  if (bpp == 0 || width == 0 || height == 0) return nullptr;
  // At most 2^28 pixels, which at 4 bytes each keeps the buffer within 1 GiB.
  if (uint64_t(width) * height > (uint64_t(1) << 28)) return nullptr;
  std::unique_ptr<BitmapContext> ctx(new BitmapContext());
  ctx->width_ = width;
  ctx->height_ = height;
  ctx->bpp_ = bpp;
  ctx->space_ = space;
  ctx->alpha_ = alpha;
  ctx->pixels_.assign(size_t(width) * height * bpp, 0);
  return ctx;
}

void BitmapContext::setFillColor(float r, float g, float b, float a) {
  fill_[0] = std::clamp(r, 0.f, 1.f);
  fill_[1] = std::clamp(g, 0.f, 1.f);
  fill_[2] = std::clamp(b, 0.f, 1.f);
  fill_[3] = std::clamp(a, 0.f, 1.f);
}

bool BitmapContext::devicePixel(Point user, uint32_t& col, uint32_t& row) const {
  Point d = pointApplyAffineTransform(user, ctm_);
  // Flooring rather than truncating sends -0.5 to -1, so it is rejected instead of landing in
  // column 0.
  float fx = std::floor(d.x), fy = std::floor(d.y);
  if (!(fx >= 0 && fy >= 0 && fx < float(width_) && fy < float(height_))) return false;
  col = uint32_t(fx);
  // User y grows upwards but memory row 0 is the top: in a 10-row context, y from 0 to just under
  // 1 maps to row 9.
  row = height_ - 1 - uint32_t(fy);
  return true;
}

namespace {
// The device pixels (inclusive column and bottom-up row ranges) whose centres a user rectangle may cover.
struct DeviceSpan {
  int x0, x1, y0, y1;
};
// The device bounding box is rounded outwards and clamped to the bitmap; a rectangle entirely off
// the bitmap gives x0 > x1 or y0 > y1, so the callers' loops run zero times.
DeviceSpan spanOf(const Rect& user, const AffineTransform& ctm, uint32_t w, uint32_t h) {
  Rect d = rectApplyAffineTransform(user, ctm);
  DeviceSpan s;
  s.x0 = std::max(0, int(std::floor(rectMinX(d))));
  s.x1 = std::min(int(w) - 1, int(std::ceil(rectMaxX(d))));
  s.y0 = std::max(0, int(std::floor(rectMinY(d))));
  s.y1 = std::min(int(h) - 1, int(std::ceil(rectMaxY(d))));
  return s;
}
}  // namespace

void BitmapContext::clearRect(const Rect& r) {
  Rect user = rectStandardize(r);
  DeviceSpan s = spanOf(user, ctm_, width_, height_);
  // Mapping each device pixel centre back through the inverse tests rotated or scaled rectangles
  // pixel by pixel, not by their bounding box.
  AffineTransform inv = ctm_.invert();
  for (int dy = s.y0; dy <= s.y1; ++dy) {
    for (int dx = s.x0; dx <= s.x1; ++dx) {
      Point u = pointApplyAffineTransform(Point(dx + 0.5f, dy + 0.5f), inv);
      if (!rectContainsPoint(user, u)) continue;
      uint32_t row = height_ - 1 - uint32_t(dy);
      // Clearing bpp_ bytes zeroes colour and alpha, or the unused fourth byte, together.
      std::memset(&pixels_[(size_t(row) * width_ + uint32_t(dx)) * bpp_], 0, bpp_);
    }
  }
}

void BitmapContext::blend(uint32_t col, uint32_t row, const uint8_t src[4]) {
  uint8_t* p = &pixels_[(size_t(row) * width_ + col) * bpp_];
  // Source-over with a premultiplied source: result = src + dst * (255 - srcA) / 255. With source
  // alpha 64, inv is 191 and a destination of 200 keeps (38200 + 127) / 255 = 150.
  unsigned inv = 255 - src[3];
  // The min keeps the sum within a byte when a source colour exceeds its own alpha.
  auto over = [inv](unsigned s, unsigned d) { return uint8_t(std::min(255u, s + (d * inv + 127) / 255)); };
  if (space_ == ColorSpaceModel::RGB) {
    p[0] = over(src[0], p[0]);
    p[1] = over(src[1], p[1]);
    p[2] = over(src[2], p[2]);
    // In the NoneSkipLast layout the fourth byte is left as it was.
    if (alpha_ == ImageAlphaInfo::PremultipliedLast) p[3] = over(src[3], p[3]);
  } else if (space_ == ColorSpaceModel::Gray) {
    // Grey takes the luminance of the premultiplied colour with weights 0.299, 0.587 and 0.114,
    // rounded: pure red 255 gives (76245 + 500) / 1000 = 76.
    unsigned lum = (299 * src[0] + 587 * src[1] + 114 * src[2] + 500) / 1000;
    p[0] = over(lum, p[0]);
  } else {
    // Alpha-only contexts keep only the coverage.
    p[0] = over(src[3], p[0]);
  }
}

void BitmapContext::drawImage(const Rect& r, const Bitmap* image) {
  if (!image || image->width() == 0 || image->height() == 0) return;
  Rect user = rectStandardize(r);
  if (rectIsEmpty(user)) return;
  // Textures draw images unscaled at whole-pixel offsets: copy rows instead of mapping each pixel.
  Rect device = rectApplyAffineTransform(user, ctm_);
  // The fast path needs a pure translation, a destination exactly the image's size in pixels, and
  // a whole-pixel origin; anything else uses the per-pixel sampling below.
  if (ctm_.a == 1 && ctm_.b == 0 && ctm_.c == 0 && ctm_.d == 1 && device.size.width == float(image->width()) &&
      device.size.height == float(image->height()) && device.origin.x == std::floor(device.origin.x) &&
      device.origin.y == std::floor(device.origin.y)) {
    // The image's top row lands at the rectangle's top edge: in a 100-row context, a 10-row image
    // at device y 20 starts at memory row 100 - 20 - 10 = 70.
    const int left = int(device.origin.x), top = int(height_) - int(device.origin.y) - int(image->height());
    for (uint32_t sy = 0; sy < image->height(); ++sy) {
      int row = top + int(sy);
      // Rows and columns outside the context are skipped one at a time, so partly visible images
      // still draw.
      if (row < 0 || row >= int(height_)) continue;
      for (uint32_t sx = 0; sx < image->width(); ++sx) {
        int col = left + int(sx);
        if (col < 0 || col >= int(width_)) continue;
        uint8_t px[4];
        image->premultipliedPixel(sx, sy, px);
        blend(uint32_t(col), uint32_t(row), px);
      }
    }
    return;
  }
  DeviceSpan s = spanOf(user, ctm_, width_, height_);
  AffineTransform inv = ctm_.invert();
  const float iw = float(image->width()), ih = float(image->height());
  for (int dy = s.y0; dy <= s.y1; ++dy) {
    for (int dx = s.x0; dx <= s.x1; ++dx) {
      Point u = pointApplyAffineTransform(Point(dx + 0.5f, dy + 0.5f), inv);
      if (!rectContainsPoint(user, u)) continue;
      // The image's top row lies at the rectangle's maximum y.
      float fx = (u.x - user.origin.x) / user.size.width * iw;
      float fy = (rectMaxY(user) - u.y) / user.size.height * ih;
      // The clamp keeps a point on the far edge, whose fraction can reach exactly 1, from indexing
      // one past the last pixel.
      uint32_t sx = uint32_t(std::clamp(fx, 0.f, iw - 1));
      uint32_t sy = uint32_t(std::clamp(fy, 0.f, ih - 1));
      uint8_t px[4];
      image->premultipliedPixel(sx, sy, px);
      // dy counts rows bottom-up, so it is flipped to a memory row.
      blend(uint32_t(dx), height_ - 1 - uint32_t(dy), px);
    }
  }
}

void BitmapContext::fillCoverage(Point topLeft, const uint8_t* coverage, int w, int h, int pitch) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      unsigned c = coverage[size_t(j) * pitch + i];
      // Zero coverage leaves the pixel unchanged, so no work is done.
      if (c == 0) continue;
      uint32_t col, row;
      // Coverage rows run downwards from the top-left corner, i.e. towards larger y in a flipped space.
      if (!devicePixel(Point(topLeft.x + i + 0.5f, topLeft.y + j + 0.5f), col, row)) continue;
      // Coverage scales the fill alpha, and the colour is premultiplied by it because blend
      // expects premultiplied input: alpha 1 at coverage 128 gives an alpha byte of 128.
      float a = fill_[3] * float(c) / 255.f;
      uint8_t px[4] = {uint8_t(std::lround(fill_[0] * a * 255)), uint8_t(std::lround(fill_[1] * a * 255)),
                       uint8_t(std::lround(fill_[2] * a * 255)), uint8_t(std::lround(a * 255))};
      blend(col, row, px);
    }
  }
}

namespace graphics {
namespace {
// Each thread has its own stack, so text drawn on one thread never reaches another thread's
// context.
thread_local std::vector<BitmapContext*> contextStack;
}
void pushContext(BitmapContext* ctx) { contextStack.push_back(ctx); }
void popContext() {
  // Popping an empty stack does nothing.
  if (!contextStack.empty()) contextStack.pop_back();
}
BitmapContext* currentContext() { return contextStack.empty() ? nullptr : contextStack.back(); }
}  // namespace graphics
