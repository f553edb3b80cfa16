// Bitmap: an immutable decoded picture with the facts drawing code asks of it (colour model,
// alpha layout, bits per component). The stand-in for the device's image bitmaps.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Object.h"

// How alpha is stored. "Last"/"First" name the byte position of the device's layouts; our pixels
// are always R, G, B, A in memory, and the value says how to read the A byte.
enum class ImageAlphaInfo { None, PremultipliedLast, PremultipliedFirst, Last, First, NoneSkipLast, NoneSkipFirst, Only };

// The colour space of a bitmap; None marks a mask (alpha coverage only).
enum class ColorSpaceModel { None, Gray, RGB };

class Bitmap : public Object {
 public:
  // `rgba` holds width x height pixels, 4 bytes each, top row first. For a mask only A counts;
  // for a grey bitmap R = G = B. Returns nullptr when the buffer does not match the size.
  static Bitmap* bitmapWithPixels(uint32_t width, uint32_t height, std::vector<uint8_t> rgba,
                                  ColorSpaceModel space, ImageAlphaInfo alpha, int bitsPerComponent = 8);

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  int bitsPerComponent() const { return bitsPerComponent_; }
  ImageAlphaInfo alphaInfo() const { return alpha_; }
  ColorSpaceModel colorSpace() const { return space_; }
  bool hasAlpha() const;
  bool isPremultiplied() const {
    return alpha_ == ImageAlphaInfo::PremultipliedLast || alpha_ == ImageAlphaInfo::PremultipliedFirst;
  }
  const uint8_t* pixels() const { return pixels_.data(); }
  // The pixel at (x, y) as premultiplied R, G, B, A (opaque layouts read as alpha 255).
  void premultipliedPixel(uint32_t x, uint32_t y, uint8_t out[4]) const;

  // A process-wide serial number, never reused: callers that key caches by image use it instead
  // of the address, which a later bitmap may be given again.
  uint64_t uniqueID() const { return id_; }

  std::string description() const override;

 private:
  Bitmap() = default;
  uint32_t width_ = 0, height_ = 0;
  int bitsPerComponent_ = 8;
  ImageAlphaInfo alpha_ = ImageAlphaInfo::None;
  ColorSpaceModel space_ = ColorSpaceModel::RGB;
  std::vector<uint8_t> pixels_;
  uint64_t id_ = 0;
};

// Multiplies colour by alpha in place (R, G, B, A pixels), rounding to nearest.
void premultiplyRGBA(uint8_t* pixels, size_t count);
