// Texture2D: uploads of raw pixels, images (drawn through a premultiplied bitmap context and
// converted to 16-bit layouts where asked), text, and PVRTC data decoded in software.
#include "tessel2d/Support/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "graphics/BitmapContext.h"
#include "tessel2d/Support/PVRTCDecoder.h"
#include "tessel2d/Support/PVRTexture.h"

namespace {
// Process-wide default shared by every texture. formatForImage uses it for images with alpha and
// for opaque images of 8 or more bits per component. It is atomic, so a setter on one thread and a
// reader on another never see a torn value.
std::atomic<TexturePixelFormat> defaultAlphaFormat{TexturePixelFormat::RGBA8888};

struct GLLayout {
  GLenum format;
  GLenum type;
};
// Fills `out` and returns true only for the five uploadable layouts; Compressed or any other value
// returns false, which initWithData turns into an exception.
bool layoutOf(TexturePixelFormat f, GLLayout& out) {
  switch (f) {
    case TexturePixelFormat::RGBA8888: out = {GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case TexturePixelFormat::RGB565: out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    case TexturePixelFormat::A8: out = {GL_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case TexturePixelFormat::RGBA4444: out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}; return true;
    case TexturePixelFormat::RGB5A1: out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}; return true;
    default: return false;
  }
}

// Rows of 1- and 2-byte pixels at sides 1 and 2 are not 4-byte aligned: upload byte-packed.
void texImage(GLint level, GLenum format, uint32_t w, uint32_t h, GLenum type, const void* data) {
  // Starts at 4, GL's initial unpack alignment, in case the query leaves it untouched. The old
  // value is put back after the upload so later uploads keep their own alignment.
  GLint previous = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, level, GLint(format), GLsizei(w), GLsizei(h), 0, format, type, data);
  glPixelStorei(GL_UNPACK_ALIGNMENT, previous > 0 ? previous : 4);
}
}  // namespace

// Doubles from 1 until it reaches n: 300 gives 512, while 512 is returned at once by the
// power-of-two test. The 64-bit counter cannot overflow, and any n above 2^31 is held to 2^31.
uint32_t tlNextPOT(uint32_t n) {
  if (n == 0) return 1;
  if ((n & (n - 1)) == 0) return n;
  uint64_t i = 1;
  while (i < n) i *= 2;
  return i > 0x80000000u ? 0x80000000u : uint32_t(i);
}

TexturePixelFormat Texture2D::defaultAlphaPixelFormat() { return defaultAlphaFormat.load(); }
void Texture2D::setDefaultAlphaPixelFormat(TexturePixelFormat format) { defaultAlphaFormat.store(format); }

Texture2D::~Texture2D() {
  if (name_) glDeleteTextures(1, &name_);
}

// Generates and binds a new name, sets linear filtering with edge clamping, uploads level 0, then
// records sizes. maxS and maxT are the share of the padded texture the picture fills: content 300
// wide in 512 pixels gives 300/512 ≈ 0.586. A zero pixel side gives 0 rather than a division by
// zero.
bool Texture2D::initWithData(const void* data, TexturePixelFormat format, uint32_t pixelsWide, uint32_t pixelsHigh,
                             Size contentSize) {
  GLLayout layout;
  if (!layoutOf(format, layout)) raiseException("InternalInconsistencyException", "");
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  setAntiAliasTexParameters();
  texImage(0, layout.format, pixelsWide, pixelsHigh, layout.type, data);
  size_ = contentSize;
  width_ = pixelsWide;
  height_ = pixelsHigh;
  format_ = format;
  maxS_ = pixelsWide ? contentSize.width / float(pixelsWide) : 0;
  maxT_ = pixelsHigh ? contentSize.height / float(pixelsHigh) : 0;
  // initWithImage sets this again from the bitmap after calling here.
  hasPremultipliedAlpha_ = false;
  return true;
}

// A bitmap with no colour space becomes A8. One with any alpha channel takes the default alpha
// format. An opaque one keeps that default when its components have 8 or more bits and otherwise
// drops to RGB565.
TexturePixelFormat Texture2D::formatForImage(const Bitmap* b) {
  if (b->colorSpace() == ColorSpaceModel::None) return TexturePixelFormat::A8;
  switch (b->alphaInfo()) {
    case ImageAlphaInfo::PremultipliedLast:
    case ImageAlphaInfo::PremultipliedFirst:
    case ImageAlphaInfo::Last:
    case ImageAlphaInfo::First: return defaultAlphaPixelFormat();
    default: break;
  }
  return b->bitsPerComponent() >= 8 ? defaultAlphaPixelFormat() : TexturePixelFormat::RGB565;
}

std::vector<uint8_t> Texture2D::imagePixels(Bitmap* bitmap, TexturePixelFormat format, uint32_t potWide,
                                            uint32_t potHigh) {
  std::unique_ptr<BitmapContext> ctx;
  // The three RGBA layouts draw into a premultiplied RGBA context and RGB565 into one whose fourth
  // byte is skipped, so the conversion below reads four bytes per pixel. A8 draws into an
  // alpha-only context.
  switch (format) {
    case TexturePixelFormat::RGBA8888:
    case TexturePixelFormat::RGBA4444:
    case TexturePixelFormat::RGB5A1:
      ctx = BitmapContext::create(potWide, potHigh, ColorSpaceModel::RGB, ImageAlphaInfo::PremultipliedLast);
      break;
    case TexturePixelFormat::RGB565:
      ctx = BitmapContext::create(potWide, potHigh, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast);
      break;
    case TexturePixelFormat::A8:
      ctx = BitmapContext::create(potWide, potHigh, ColorSpaceModel::None, ImageAlphaInfo::Only);
      break;
    default: raiseException("InternalInconsistencyException", "Invalid pixel format");
  }
  // An empty result makes initWithImage return false without creating a texture.
  if (!ctx) return {};
  const float w = float(bitmap->width()), h = float(bitmap->height());
  // Clears the whole padded area, not just the picture's part. It then shifts drawing up by the
  // padded height minus the image height (512 - 300 = 212), so the picture sits against the top
  // edge.
  ctx->clearRect(Rect(0, 0, float(potWide), float(potHigh)));
  ctx->translateCTM(0, float(potHigh) - h);
  ctx->drawImage(Rect(0, 0, w, h), bitmap);
  std::vector<uint8_t> px = ctx->takeData();
  // These two are uploaded straight from the context's buffer; the other formats are packed to two
  // bytes per pixel below.
  if (format == TexturePixelFormat::RGBA8888 || format == TexturePixelFormat::A8) return px;

  const size_t n = size_t(potWide) * potHigh;
  std::vector<uint8_t> out(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // Each packing keeps the top bits of each channel. For RGB565, r=255 g=128 b=0 gives 31<<11 |
    // 32<<5 | 0 = 0xFC00. RGBA4444 keeps four bits of each channel. RGB5A1 keeps one alpha bit,
    // set only when alpha is 128 or more.
    unsigned r = px[i * 4], g = px[i * 4 + 1], b = px[i * 4 + 2], a = px[i * 4 + 3];
    uint16_t v;
    if (format == TexturePixelFormat::RGB565)
      v = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    else if (format == TexturePixelFormat::RGBA4444)
      v = uint16_t((r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | (a >> 4));
    else
      v = uint16_t((r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | (a >> 7));
    std::memcpy(&out[i * 2], &v, 2);  // GL reads the 16-bit values in host order
  }
  return out;
}

bool Texture2D::initWithImage(Image* image) {
  Bitmap* bitmap = image ? image->bitmap() : nullptr;
  if (!bitmap) {
    LogFault("Image is Null");
    return false;
  }
  TexturePixelFormat format = formatForImage(bitmap);
  const float w = float(bitmap->width()), h = float(bitmap->height());
  // Padded sides come from the truncated image size. The content size passed below keeps the
  // image's own size, so maxS and maxT cover only the picture.
  uint32_t potW = tlNextPOT(uint32_t(w)), potH = tlNextPOT(uint32_t(h));
  // A 1025-pixel side pads to 2048 and fails this check.
  TL_ASSERT(potW <= kTextureMaxImageSide && potH <= kTextureMaxImageSide,
            Format("Image is bigger than the supported %d x %d", kTextureMaxImageSide, kTextureMaxImageSide));
  std::vector<uint8_t> pixels = imagePixels(bitmap, format, potW, potH);
  if (pixels.empty()) return false;
  initWithData(pixels.data(), format, potW, potH, Size(w, h));
  // Overwrites the false that initWithData stored.
  hasPremultipliedAlpha_ = bitmap->isPremultiplied();
  return true;
}

bool Texture2D::initWithString(const std::string& string, Size dimensions, TextAlignment alignment,
                               const std::string& fontName, float fontSize) {
  // Negative sizes are clamped to zero, which tlNextPOT turns into a side of 1.
  uint32_t potW = tlNextPOT(uint32_t(std::max(0.f, dimensions.width)));
  uint32_t potH = tlNextPOT(uint32_t(std::max(0.f, dimensions.height)));
  // White is drawn onto a grey context with no alpha, so each pixel's grey level is the text's
  // coverage. The A8 upload then reads that level as alpha.
  auto ctx = BitmapContext::create(potW, potH, ColorSpaceModel::Gray, ImageAlphaInfo::None);
  if (!ctx) return false;
  ctx->setFillColor(1, 1, 1, 1);
  // Flips the y axis so the text is laid out from the top of the padded area downward.
  ctx->translateCTM(0, float(potH));
  ctx->scaleCTM(1, -1);
  // Makes this context current for drawStringInRect and pops it before the upload. If the font is
  // not found, nothing is drawn and a blank texture is still made.
  graphics::pushContext(ctx.get());
  if (Font* font = Font::fontWithName(fontName, fontSize))
    drawStringInRect(string, Rect(0, 0, dimensions.width, dimensions.height), font, LineBreakMode::WordWrap, alignment);
  graphics::popContext();
  return initWithData(ctx->data(), TexturePixelFormat::A8, potW, potH, dimensions);
}

bool Texture2D::initWithString(const std::string& string, const std::string& fontName, float fontSize) {
  Font* font = Font::fontWithName(fontName, fontSize);
  // With no font the size is zero, giving a 1 x 1 texture with a zero content size.
  Size dim = font ? sizeWithFont(string, font) : SizeZero;
  return initWithString(string, dim, TextAlignment::Center, fontName, fontSize);
}

bool Texture2D::initWithPVRTCData(const void* data, int level, int bpp, bool hasAlpha, int length) {
  if (length <= 0) return false;
  // At least 32 bytes are handed to the decoder: bpp 2 with side 4 gives 4 bytes, raised to 32,
  // while bpp 4 with side 64 gives 2048.
  size_t bytes = std::max<size_t>(size_t(bpp) * size_t(length) * size_t(length) / 8, 32);
  // Any bpp other than 4 is decoded as 2 bits per pixel.
  int decodeBpp = bpp == 4 ? 4 : 2;
  uint32_t side = uint32_t(length);
  std::vector<uint8_t> rgba(size_t(side) * side * 4);
  if (!tlPVRTCDecompress(static_cast<const uint8_t*>(data), bytes, side, side, decodeBpp, rgba.data())) {
    LogFault("PVRTC data of side %d cannot be decoded", length);
    return false;
  }
  // Without alpha, every fourth byte is forced to 255 so the decoded alpha plays no part.
  if (!hasAlpha)
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  setAntiAliasTexParameters();
  texImage(level, GL_RGBA, side, side, GL_UNSIGNED_BYTE, rgba.data());
  // The whole square is picture, so both coordinate limits are 1.
  size_ = Size(float(length), float(length));
  width_ = height_ = side;
  maxS_ = maxT_ = 1;
  return true;
}

bool Texture2D::initWithPVRTCFile(const std::string& path) {
  PVRTexture* pvr = PVRTexture::pvrTextureWithContentsOfFile(path);
  if (!pvr) {
    LogFault("Unable to load PVR texture %s", path);
    return false;
  }
  // Asks the PVR object to keep its texture name. name_ then takes that name, which this object's
  // destructor deletes, and setAntiAliasTexParameters binds it before setting filters.
  pvr->setRetainName(true);
  name_ = pvr->name();
  width_ = pvr->width();
  height_ = pvr->height();
  size_ = Size(float(width_), float(height_));
  maxS_ = maxT_ = 1;
  setAntiAliasTexParameters();
  return true;
}

void Texture2D::setAntiAliasTexParameters() {
  setTexParameters({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

void Texture2D::setAliasTexParameters() {
  setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

void Texture2D::setTexParameters(const tlTexParams& p) {
  // Binds this texture first, so the parameters land on it; it stays bound afterwards.
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(p.minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(p.magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(p.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(p.wrapT));
}

void Texture2D::drawAtPoint(Point point) {
  // Draws at the content size (512 x 0.586 ≈ 300), so the padding is not shown. The strip runs
  // bottom-left, bottom-right, top-left, top-right. t is maxT at the bottom and 0 at the top, so
  // the first uploaded row appears at the top.
  const GLfloat w = float(width_) * maxS_, h = float(height_) * maxT_;
  const GLfloat coords[] = {0, maxT_, maxS_, maxT_, 0, 0, maxS_, 0};
  const GLfloat vertices[] = {point.x, point.y, 0, point.x + w, point.y, 0, point.x, point.y + h, 0, point.x + w, point.y + h, 0};
  glBindTexture(GL_TEXTURE_2D, name_);
  glVertexPointer(3, GL_FLOAT, 0, vertices);
  glTexCoordPointer(2, GL_FLOAT, 0, coords);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Texture2D::drawInRect(Rect rect) {
  const GLfloat coords[] = {0, maxT_, maxS_, maxT_, 0, 0, maxS_, 0};
  const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  // Same strip order and texture coordinates as drawAtPoint, but the two-component vertices
  // stretch the picture to the rectangle.
  const GLfloat vertices[] = {x, y, x + w, y, x, y + h, x + w, y + h};
  glBindTexture(GL_TEXTURE_2D, name_);
  glVertexPointer(2, GL_FLOAT, 0, vertices);
  glTexCoordPointer(2, GL_FLOAT, 0, coords);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

std::string Texture2D::description() const {
  // The address is cut to its low 32 bits to fit %08X.
  return Format("<%s = %08X | Name = %i | Dimensions = %ix%i | Coordinates = (%.2f, %.2f)>", "Texture2D",
                uint32_t(reinterpret_cast<uintptr_t>(this)), name_, width_, height_, maxS_, maxT_);
}
