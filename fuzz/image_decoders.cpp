// Feeds arbitrary bytes to the PNG, JPEG and BMP decoders (the format is sniffed from the bytes,
// so every decoder is reached), then draws what decodes into a texture's pixel buffer.
#include <cstdint>

#include "foundation/AutoreleasePool.h"
#include "foundation/Log.h"
#include "graphics/Image.h"
#include "tessel2d/Support/Texture2D.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logging::setSink([](logging::Severity, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AutoreleasePool pool;
  Image* image = Image::imageWithData(data, size);
  if (!image) return 0;
  Bitmap* b = image->bitmap();
  uint32_t w = tlNextPOT(b->width()), h = tlNextPOT(b->height());
  if (w <= kTextureMaxImageSide && h <= kTextureMaxImageSide)
    Texture2D::imagePixels(b, Texture2D::formatForImage(b), w, h);
  return 0;
}
