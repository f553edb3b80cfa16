// Bitmap: decoded pixels and their description; premultiplication shared by the decoders.
// Serial numbers are atomic because the background texture loader decodes on its own thread.
#include "graphics/Bitmap.h"

#include <atomic>

#include "foundation/Format.h"

namespace {
// Counting starts at 1, so every bitmap made by bitmapWithPixels gets a non-zero id.
std::atomic<uint64_t> nextBitmapID{1};
}

Bitmap* Bitmap::bitmapWithPixels(uint32_t width, uint32_t height, std::vector<uint8_t> rgba,
                                 ColorSpaceModel space, ImageAlphaInfo alpha, int bitsPerComponent) {
  // The product is formed in 64 bits so large sides cannot wrap before the comparison; a 2 x 3
  // bitmap needs exactly 24 bytes, and 23 or 25 returns nullptr.
  if (uint64_t(width) * height * 4 != rgba.size()) return nullptr;
  Bitmap* b = new Bitmap();
  b->width_ = width;
  b->height_ = height;
  b->space_ = space;
  b->alpha_ = alpha;
  b->bitsPerComponent_ = bitsPerComponent;
  b->pixels_ = std::move(rgba);
  // Relaxed ordering is enough because only the uniqueness of the returned number matters, not its
  // ordering against other memory.
  b->id_ = nextBitmapID.fetch_add(1, std::memory_order_relaxed);
  return autoreleased(b);
}

bool Bitmap::hasAlpha() const {
  switch (alpha_) {
    case ImageAlphaInfo::PremultipliedLast:
    case ImageAlphaInfo::PremultipliedFirst:
    case ImageAlphaInfo::Last:
    case ImageAlphaInfo::First:
    case ImageAlphaInfo::Only: return true;
    // The layouts without alpha still count as having alpha when the bitmap is a mask.
    default: return space_ == ColorSpaceModel::None;
  }
}

void Bitmap::premultipliedPixel(uint32_t x, uint32_t y, uint8_t out[4]) const {
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  // A mask yields zero colour with its A byte as alpha, so drawing it paints black scaled by
  // coverage.
  if (space_ == ColorSpaceModel::None || alpha_ == ImageAlphaInfo::Only) {
    out[0] = out[1] = out[2] = 0;
    out[3] = p[3];
    return;
  }
  // Opaque layouts ignore whatever the A byte holds.
  if (!hasAlpha()) {
    out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = 255;
    return;
  }
  out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = p[3];
  if (!isPremultiplied()) premultiplyRGBA(out, 1);
}

std::string Bitmap::description() const {
  return Format("<Bitmap %u x %u, %d bits per component, id %llu>", width_, height_, bitsPerComponent_,
                static_cast<unsigned long long>(id_));
}

void premultiplyRGBA(uint8_t* p, size_t count) {
  for (size_t i = 0; i < count; ++i, p += 4) {
    unsigned a = p[3];
    // At alpha 255 the colour is unchanged, so the division is skipped.
    if (a == 255) continue;
    // Adding 127 before dividing rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) /
    // 255 = 100.
    p[0] = uint8_t((p[0] * a + 127) / 255);
    p[1] = uint8_t((p[1] * a + 127) / 255);
    p[2] = uint8_t((p[2] * a + 127) / 255);
  }
}
