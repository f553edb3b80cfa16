// Image: a decoded picture as the platform hands it out (from a file, from memory or around a
// bitmap). PNG, JPEG and BMP are read; pictures with alpha come out premultiplied and say so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "graphics/Bitmap.h"
#include "graphics/Geometry.h"

class Image : public Object {
 public:
  // nullptr when the file is missing or cannot be decoded (a decode failure is logged with its reason).
  static Image* imageWithContentsOfFile(const std::string& path);
  // A picture of the program's bundle by its path there ("DLC/DLC_background.png"); a missing one
  // is logged with its name and gives nullptr.
  static Image* imageNamed(const std::string& bundlePath);
  static Image* imageWithData(const uint8_t* data, size_t size);
  // nullptr for a null bitmap.
  static Image* imageWithBitmap(Bitmap* bitmap);

  // The picture's pixels; every image made by the factories above has one.
  Bitmap* bitmap() const { return bitmap_.get(); }
  Size size() const;

 private:
  Image() = default;
  Ref<Bitmap> bitmap_;
};

// The decoders behind Image. Each returns an autoreleased bitmap or nullptr with `error` set;
// none lets a library error escape as a jump or an exception. Pictures larger than
// kMaxImageSide on a side or kMaxImagePixels in all are refused before any pixel is decoded.
namespace imagedecode {
inline constexpr uint32_t kMaxImageSide = 8192;
inline constexpr uint64_t kMaxImagePixels = 1u << 24;
Bitmap* decode(const uint8_t* data, size_t size, std::string& error);  // sniffs the format
Bitmap* decodePNG(const uint8_t* data, size_t size, std::string& error);
Bitmap* decodeJPEG(const uint8_t* data, size_t size, std::string& error);
Bitmap* decodeBMP(const uint8_t* data, size_t size, std::string& error);
}  // namespace imagedecode
