// Fonts by the names the game uses, and text set into a grey context: coverage inside the box,
// alignment moving the ink, word wrap adding lines.
#include <gtest/gtest.h>

#include "graphics/BitmapContext.h"
#include "graphics/Font.h"

namespace {
// Column range holding ink in a grey context, or (-1, -1).
std::pair<int, int> inkColumns(BitmapContext& c) {
  int lo = -1, hi = -1;
  for (uint32_t y = 0; y < c.height(); ++y)
    for (uint32_t x = 0; x < c.width(); ++x)
      if (c.data()[y * c.width() + x] > 64) {
        if (lo < 0 || int(x) < lo) lo = int(x);
        hi = std::max(hi, int(x));
      }
  return {lo, hi};
}

std::unique_ptr<BitmapContext> drawn(const std::string& text, TextAlignment align) {
  auto ctx = BitmapContext::create(128, 32, ColorSpaceModel::Gray, ImageAlphaInfo::None);
  ctx->setFillColor(1, 1, 1, 1);
  ctx->translateCTM(0, 32);
  ctx->scaleCTM(1, -1);
  graphics::pushContext(ctx.get());
  drawStringInRect(text, Rect(0, 0, 128, 32), Font::fontWithName("Marker Felt", 16), LineBreakMode::WordWrap, align);
  graphics::popContext();
  return ctx;
}
}  // namespace

TEST(Font, NamesTheMachineLacksMapToInstalledFamilies) {
  EXPECT_EQ(Font::familyForName("Marker Felt", nullptr), "Comic Neue");
  bool bold = false;
  EXPECT_EQ(Font::familyForName("Arial-BoldMT", &bold), "DejaVu Sans");
  EXPECT_TRUE(bold);
  Font* unknown = Font::fontWithName("No Such Font Anywhere", 12);
  ASSERT_NE(unknown, nullptr);
  EXPECT_NE(unknown->filePath().find("DejaVuSans"), std::string::npos);
  Font* marker = Font::fontWithName("Marker Felt", 12);
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker->filePath().find("ComicNeue"), std::string::npos);
}

TEST(Font, TextIsDrawnUprightAndAligned) {
  auto left = drawn("Hi", TextAlignment::Left);
  auto right = drawn("Hi", TextAlignment::Right);
  auto [l0, l1] = inkColumns(*left);
  auto [r0, r1] = inkColumns(*right);
  ASSERT_GE(l0, 0);
  EXPECT_LT(l0, 4);
  EXPECT_GT(r1, 120);
  EXPECT_EQ(l1 - l0, r1 - r0);
  // Ink sits in the upper rows (the first line), none in the last rows.
  int topInk = 0, bottomInk = 0;
  for (uint32_t x = 0; x < 128; ++x) {
    for (uint32_t y = 0; y < 16; ++y) topInk += left->data()[y * 128 + x] > 0;
    for (uint32_t y = 28; y < 32; ++y) bottomInk += left->data()[y * 128 + x] > 0;
  }
  EXPECT_GT(topInk, 20);
  EXPECT_EQ(bottomInk, 0);
}

TEST(Font, WordWrapBreaksAtBlanksAndMeasures) {
  Font* f = Font::fontWithName("Arial", 20);
  Size one = sizeWithFont("alpha beta gamma", f);
  Size wrapped = sizeWithFont("alpha beta gamma", f, one.width * 0.6f, LineBreakMode::WordWrap);
  EXPECT_GT(one.width, 100);
  EXPECT_FLOAT_EQ(wrapped.height, 2 * one.height);
  EXPECT_LE(wrapped.width, one.width * 0.6f);
  // A word wider than the box breaks between characters instead of overflowing.
  Size narrow = sizeWithFont("abcdefghij", f, 30, LineBreakMode::WordWrap);
  EXPECT_LE(narrow.width, 30);
  EXPECT_GT(narrow.height, one.height);
}
