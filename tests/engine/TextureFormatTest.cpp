// What an image becomes before upload: power-of-two sides, the format chosen from its alpha
// layout and depth, the picture in the top-left corner, and the 16-bit conversions.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "foundation/Assert.h"
#include "foundation/Ref.h"
#include "tessel2d/Support/Texture2D.h"

namespace {
// Repeats one pixel w × h times; bits sets the bitmap's bits per component, which the format
// choice depends on.
Bitmap* bitmap(uint32_t w, uint32_t h, std::array<uint8_t, 4> px, ColorSpaceModel space, ImageAlphaInfo alpha,
               int bits = 8) {
  std::vector<uint8_t> data;
  for (size_t i = 0; i < size_t(w) * h; ++i) data.insert(data.end(), px.begin(), px.end());
  return Bitmap::bitmapWithPixels(w, h, data, space, alpha, bits);
}
// Reads pixel i of a 16-bit buffer in native byte order; memcpy avoids an unaligned read.
uint16_t at16(const std::vector<uint8_t>& px, size_t i) {
  uint16_t v;
  std::memcpy(&v, &px[i * 2], 2);
  return v;
}
}  // namespace

TEST(TextureFormat, PowerOfTwoSides) {
  const std::pair<uint32_t, uint32_t> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {60, 64}, {64, 64}, {100, 128}, {1024, 1024}, {1025, 2048}};
  // Zero rounds up to 1, exact powers of two stay as they are, and anything above one rounds up to
  // the next: 1025 becomes 2048.
  for (auto [n, pot] : cases) EXPECT_EQ(tlNextPOT(n), pot) << n;
}

TEST(TextureFormat, FormatFollowsAlphaAndDepth) {
  using F = TexturePixelFormat;
  EXPECT_EQ(Texture2D::formatForImage(bitmap(1, 1, {0, 0, 0, 9}, ColorSpaceModel::None, ImageAlphaInfo::Only)), F::A8);
  // Depth decides only for opaque images: 5 bits gives RGB565, 8 bits RGBA8888, and once there is
  // alpha RGBA8888 is chosen even at 5 bits.
  EXPECT_EQ(Texture2D::formatForImage(bitmap(1, 1, {1, 2, 3, 255}, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast, 5)), F::RGB565);
  EXPECT_EQ(Texture2D::formatForImage(bitmap(1, 1, {1, 2, 3, 255}, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast, 8)), F::RGBA8888);
  EXPECT_EQ(Texture2D::formatForImage(bitmap(1, 1, {1, 2, 3, 4}, ColorSpaceModel::RGB, ImageAlphaInfo::PremultipliedLast, 5)), F::RGBA8888);
  EXPECT_EQ(Texture2D::defaultAlphaPixelFormat(), F::RGBA8888);
}

TEST(TextureFormat, PictureLandsTopLeftOfThePaddedTexture) {
  Bitmap* b = bitmap(100, 60, {255, 0, 0, 255}, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast);
  // A 100 × 60 picture padded to 128 × 64.
  auto px = Texture2D::imagePixels(b, TexturePixelFormat::RGBA8888, tlNextPOT(100), tlNextPOT(60));
  ASSERT_EQ(px.size(), 128u * 64 * 4);
  auto alphaAt = [&](size_t x, size_t y) { return px[(y * 128 + x) * 4 + 3]; };
  EXPECT_EQ(alphaAt(0, 0), 255);
  EXPECT_EQ(alphaAt(99, 59), 255);
  // Padding to the right of and below the picture stays fully transparent.
  EXPECT_EQ(alphaAt(100, 0), 0);
  EXPECT_EQ(alphaAt(0, 60), 0);
  // The first byte is the red of the top-left pixel.
  EXPECT_EQ(px[0], 255);
}

TEST(TextureFormat, SixteenBitConversions) {
  Bitmap* white = bitmap(1, 1, {255, 255, 255, 255}, ColorSpaceModel::RGB, ImageAlphaInfo::PremultipliedLast);
  for (TexturePixelFormat f : {TexturePixelFormat::RGB565, TexturePixelFormat::RGBA4444, TexturePixelFormat::RGB5A1})
    EXPECT_EQ(at16(Texture2D::imagePixels(white, f, 1, 1), 0), 0xFFFF);
  // Straight white at alpha 127: premultiplied to 127 grey, then packed.
  Bitmap* half = bitmap(1, 1, {255, 255, 255, 127}, ColorSpaceModel::RGB, ImageAlphaInfo::Last);
  EXPECT_EQ(at16(Texture2D::imagePixels(half, TexturePixelFormat::RGB5A1, 1, 1), 0) & 1, 0);
  // Premultiplying 255 by 127/255 gives 127 per channel, and 127 >> 4 = 7 for every nibble, which
  // packs to 0x7777; for RGB5A1, alpha 127 is below half, so the alpha bit is 0.
  EXPECT_EQ(at16(Texture2D::imagePixels(half, TexturePixelFormat::RGBA4444, 1, 1), 0), 0x7777);
  Bitmap* orange = bitmap(1, 1, {255, 128, 0, 255}, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast, 5);
  // R 255 >> 3 = 31 gives 0xF800 and G 128 >> 2 = 32 gives 32 << 5 = 0x400, so with blue 0 the sum
  // is 0xFC00.
  EXPECT_EQ(at16(Texture2D::imagePixels(orange, TexturePixelFormat::RGB565, 1, 1), 0), 0xFC00);
  // A mask keeps only its coverage.
  Bitmap* mask = bitmap(1, 1, {0, 0, 0, 77}, ColorSpaceModel::None, ImageAlphaInfo::Only);
  EXPECT_EQ(Texture2D::imagePixels(mask, TexturePixelFormat::A8, 1, 1), std::vector<uint8_t>{77});
}

TEST(TextureFormat, OversizedImageAndUnknownFormatFail) {
  Ref<Texture2D> t = Ref<Texture2D>::adopt(new Texture2D());
  Bitmap* wide = bitmap(1025, 10, {1, 1, 1, 255}, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast);
  try {
    t->initWithImage(Image::imageWithBitmap(wide));
    ADD_FAILURE() << "no assertion";
  } catch (const AssertionFailure& e) {
    // The assertion text names the 1024 × 1024 limit that a 1025-wide image exceeds.
    EXPECT_NE(std::string(e.what()).find("Image is bigger than the supported 1024 x 1024"), std::string::npos);
  }
  uint8_t px[4] = {};
  // Format value 6 is rejected with a NamedException, and no texture name is left behind.
  EXPECT_THROW(t->initWithData(px, TexturePixelFormat(6), 1, 1, Size(1, 1)), NamedException);
  EXPECT_EQ(t->name(), 0u);
  EXPECT_THROW(Texture2D::imagePixels(wide, TexturePixelFormat(6), 1, 1), NamedException);
}
