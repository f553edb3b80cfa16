// Drawing into bitmap contexts the way textures are made: an image lands where the CTM puts it,
// with its top row first in memory, and is composited premultiplied into each context layout.
#include <gtest/gtest.h>

#include "graphics/BitmapContext.h"

namespace {
// 2 x 2: red, green over blue, straight white at alpha 51 (not premultiplied).
Bitmap* quad() {
  std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 51};
  return Bitmap::bitmapWithPixels(2, 2, px, ColorSpaceModel::RGB, ImageAlphaInfo::Last);
}
const uint8_t* at(BitmapContext& c, uint32_t x, uint32_t y) { return c.data() + (y * c.width() + x) * c.bytesPerPixel(); }
}  // namespace

TEST(BitmapContext, ImageLandsInTheTopLeftCornerPremultiplied) {
  auto ctx = BitmapContext::create(4, 4, ColorSpaceModel::RGB, ImageAlphaInfo::PremultipliedLast);
  ASSERT_TRUE(ctx);
  ctx->clearRect(Rect(0, 0, 4, 4));
  ctx->translateCTM(0, 4 - 2);
  ctx->drawImage(Rect(0, 0, 2, 2), quad());
  EXPECT_EQ(at(*ctx, 0, 0)[0], 255);  // red at the top-left
  EXPECT_EQ(at(*ctx, 1, 0)[1], 255);  // green beside it
  EXPECT_EQ(at(*ctx, 0, 1)[2], 255);  // blue below
  const uint8_t* w = at(*ctx, 1, 1);
  EXPECT_EQ(w[0], 51);
  EXPECT_EQ(w[3], 51);
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = (y < 2 ? 2 : 0); x < 4; ++x) EXPECT_EQ(at(*ctx, x, y)[3], 0) << x << "," << y;
}

TEST(BitmapContext, OtherLayoutsKeepWhatTheyCanHold) {
  auto grey = BitmapContext::create(2, 2, ColorSpaceModel::Gray, ImageAlphaInfo::None);
  auto alpha = BitmapContext::create(2, 2, ColorSpaceModel::None, ImageAlphaInfo::Only);
  auto rgb = BitmapContext::create(2, 2, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast);
  ASSERT_TRUE(grey && alpha && rgb);
  for (BitmapContext* c : {grey.get(), alpha.get(), rgb.get()}) c->drawImage(Rect(0, 0, 2, 2), quad());
  EXPECT_EQ(at(*grey, 1, 0)[0], 150);  // luminance of green
  EXPECT_EQ(at(*alpha, 0, 0)[0], 255);
  EXPECT_EQ(at(*alpha, 1, 1)[0], 51);
  EXPECT_EQ(at(*rgb, 0, 1)[2], 255);
  EXPECT_EQ(BitmapContext::create(2, 2, ColorSpaceModel::Gray, ImageAlphaInfo::Last), nullptr);
  EXPECT_EQ(BitmapContext::create(0, 2, ColorSpaceModel::Gray, ImageAlphaInfo::None), nullptr);
}

TEST(BitmapContext, ScaledAndFlippedDrawingSamplesNearest) {
  auto ctx = BitmapContext::create(4, 4, ColorSpaceModel::RGB, ImageAlphaInfo::PremultipliedLast);
  ctx->drawImage(Rect(0, 0, 4, 4), quad());  // each source pixel covers 2 x 2
  EXPECT_EQ(at(*ctx, 1, 1)[0], 255);
  EXPECT_EQ(at(*ctx, 2, 1)[1], 255);
  EXPECT_EQ(at(*ctx, 3, 3)[3], 51);
  auto flipped = BitmapContext::create(2, 2, ColorSpaceModel::RGB, ImageAlphaInfo::PremultipliedLast);
  flipped->translateCTM(0, 2);
  flipped->scaleCTM(1, -1);
  flipped->drawImage(Rect(0, 0, 2, 2), quad());  // a flipped space shows the image upside down
  EXPECT_EQ(at(*flipped, 0, 0)[2], 255);
  EXPECT_EQ(at(*flipped, 0, 1)[0], 255);
}
