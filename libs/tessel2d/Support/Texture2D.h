// Texture2D: one GL texture made from raw pixels, a decoded image, a string of text or PVRTC
// data, padded to power-of-two sides, with the part of it the picture covers (maxS, maxT).
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <string>

#include "foundation/Object.h"
#include "graphics/Font.h"
#include "graphics/Geometry.h"
#include "graphics/Image.h"

// Layout of uploaded pixels; 0 marks a compressed texture, which is never uploaded as pixels.
enum class TexturePixelFormat : int32_t {
  Compressed = 0,
  RGBA8888 = 1,
  RGB565 = 2,
  A8 = 3,
  RGBA4444 = 4,
  RGB5A1 = 5,
};

// Minification filter, magnification filter, wrap S, wrap T.
struct tlTexParams {
  GLuint minFilter;
  GLuint magFilter;
  GLuint wrapS;
  GLuint wrapT;
};

// The side a texture needs: n itself when it is a power of two, else the next one up. A zero
// side becomes 1, so an empty picture still makes a valid texture.
uint32_t tlNextPOT(uint32_t n);

// The largest power-of-two side an image texture may have.
inline constexpr uint32_t kTextureMaxImageSide = 1024;

class Texture2D : public Object {
 public:
  Texture2D() = default;

  // Uploads the pixels as they are. A format outside 1..5 raises "InternalInconsistencyException".
  bool initWithData(const void* data, TexturePixelFormat format, uint32_t pixelsWide, uint32_t pixelsHigh,
                    Size contentSize);
  // "Image is Null" is logged (and false returned) for a missing image.
  bool initWithImage(Image* image);
  // Grey coverage of the text becomes the alpha of an A8 texture.
  bool initWithString(const std::string& string, Size dimensions, TextAlignment alignment,
                      const std::string& fontName, float fontSize);
  // One line, measured, centred.
  bool initWithString(const std::string& string, const std::string& fontName, float fontSize);
  // Headerless square PVRTC data of side `length`; `data` must hold bpp x length x length / 8
  // bytes, at least 32. Decoded in software and uploaded as RGBA at the given level.
  bool initWithPVRTCData(const void* data, int level, int bpp, bool hasAlpha, int length);
  // A PVR file; false when it cannot be read (nothing half-made is kept).
  bool initWithPVRTCFile(const std::string& path);

  static TexturePixelFormat defaultAlphaPixelFormat();
  static void setDefaultAlphaPixelFormat(TexturePixelFormat format);

  void setAntiAliasTexParameters();
  void setAliasTexParameters();
  void setTexParameters(const tlTexParams& params);

  // The caller enables 2D texturing and the vertex and texture-coordinate arrays.
  void drawInRect(Rect rect);
  void drawAtPoint(Point point);

  GLuint name() const { return name_; }
  Size contentSize() const { return size_; }
  uint32_t pixelsWide() const { return width_; }
  uint32_t pixelsHigh() const { return height_; }
  TexturePixelFormat pixelFormat() const { return format_; }
  float maxS() const { return maxS_; }
  void setMaxS(float s) { maxS_ = s; }
  float maxT() const { return maxT_; }
  void setMaxT(float t) { maxT_ = t; }
  bool hasPremultipliedAlpha() const { return hasPremultipliedAlpha_; }

  std::string description() const override;

  // The pixels an image becomes before upload: padded to power-of-two sides, the picture in the
  // top-left corner, converted to `format` (2 bytes per pixel for the 16-bit formats, 1 for A8).
  // Exposed so the conversions can be checked without a GL context.
  static std::vector<uint8_t> imagePixels(Bitmap* bitmap, TexturePixelFormat format, uint32_t potWide,
                                          uint32_t potHigh);
  // The format an image is uploaded in.
  static TexturePixelFormat formatForImage(const Bitmap* bitmap);

 protected:
  ~Texture2D() override;

 private:
  GLuint name_ = 0;
  Size size_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  TexturePixelFormat format_ = TexturePixelFormat::Compressed;
  float maxS_ = 0;
  float maxT_ = 0;
  bool hasPremultipliedAlpha_ = false;
};
