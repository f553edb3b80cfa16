// Bitmap fonts: the ".fnt" reader's checks, and the label's glyph layout with kerning, reuse of
// glyph sprites, characters no font holds and the empty text. Fonts are written into a
// temporary bundle with a small page image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/TextureMgr.h"

namespace {

// The header declares one 64 x 64 page named page.png with a line height of 20; SetUp writes a
// page image of that size, and each glyph rectangle in kGlyphs fits inside it.
const char* kHeader =
    "info face=\"Test\" size=16 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"page.png\"\n"
    "chars count=3\n";
// 'A' 10 x 12 at (0, 0), 'V' 8 x 12 at (10, 0), '0' 6 x 10 at (20, 0).
const char* kGlyphs =
    "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=11 page=0 chnl=15\n"
    "char id=86 x=10 y=0 width=8 height=12 xoffset=0 yoffset=4 xadvance=9 page=0 chnl=15\n"
    "char id=48 x=20 y=0 width=6 height=10 xoffset=1 yoffset=6 xadvance=7 page=0 chnl=15\n";
// The pair with first=65535 is the start-of-text pair: the layout test shows an 'A' opening the
// text shifted right by 3, while the -2 pair only applies to 'A' followed by 'V'.
const char* kKerning =
    "kernings count=2\n"
    "kerning first=65 second=86 amount=-2\n"
    "kerning first=65535 second=65 amount=3\n";

// Each test gets its own temporary folder as the bundle's resource root, with the page image
// already written into it.
class BitmapFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main bundle is reset after the root changes, so bundle lookups in the test resolve
    // against the temporary folder.
    Bundle::setResourceRoot(dir_.path());
    Bundle::resetMainBundle();
    // A solid white 64 x 64 PNG matches scaleW and scaleH, so the glyph bounds checks pass for the
    // fonts that use it.
    testimg::writeFile(dir_.file("page.png"), testimg::png(64, 64, testimg::solid(64, 64, 255, 255, 255)));
  }
  void TearDown() override {
    // fonts_ restarts at 0 in every test, so every test writes font1.fnt again; without this
    // purge, a later test could be handed the configuration cached under that name by an earlier
    // one.
    FNTConfigPurgeCache();
    TextureMgr::purgeSharedTextureMgr();
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  // Writes a font under a fresh name (the configuration cache keys by name).
  std::string font(const std::string& text) {
    // The counter is incremented before use, so names run font1.fnt, font2.fnt, and so on; each
    // call in a test gets a name the cache has not seen.
    std::string name = "font" + std::to_string(++fonts_) + ".fnt";
    testimg::writeFile(dir_.file(name), std::vector<uint8_t>(text.begin(), text.end()));
    return name;
  }
  std::string goodFont() { return font(std::string(kHeader) + kGlyphs + kKerning); }

  // The label tags its children by character index, so index i is the sprite of the i-th character
  // of the text.
  static AtlasSprite* glyph(BitmapFontAtlas* label, int i) {
    return static_cast<AtlasSprite*>(label->getChildByTag(i));
  }

  TempFolder dir_;
  int fonts_ = 0;
};

}  // namespace

TEST_F(BitmapFontTest, ReaderTakesGlyphsLineHeightAndKerning) {
  BitmapFontConfiguration* c = FNTConfigLoadFile(goodFont());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->commonHeight, 20u);
  EXPECT_EQ(c->bitmapFontArray[86].rect, Rect(10, 0, 8, 12));
  EXPECT_EQ(c->bitmapFontArray[48].yOffset, 6);
  // 'B' (66) has no char line, so its entry keeps a zero rectangle.
  EXPECT_EQ(c->bitmapFontArray[66].rect, RectZero);
  EXPECT_EQ(c->kerningAmount(65, 86), -2);
  // Kerning is ordered: only 'A' followed by 'V' gives -2, and the reversed pair gives 0.
  EXPECT_EQ(c->kerningAmount(86, 65), 0);
}

TEST_F(BitmapFontTest, BadFilesAreRefusedWholeWithALogLine) {
  struct Case {
    const char* fault;
    std::string text;
  };
  const std::string common = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n";
  const std::string a = "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=11\n";
  // Each case breaks a single rule: the id range, numbers that do not fit or have no digits, a
  // glyph past the 64-pixel page (60 + 10 > 64), the page size and count, a short line, and the
  // kerning count.
  const Case cases[] = {
      {"negative id", common + a + "char id=-3 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
      {"id too large", common + a + "char id=2048 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
      {"id beyond an int", common + a + "char id=99999999999999 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
      {"line cut short", common + a + "char id=66 x=0 y=0 width=10\n"},
      {"value without digits", common + a + "char id=66 x=zero y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
      {"glyph outside the page", common + a + "char id=66 x=60 y=0 width=10 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
      {"page too wide", "common lineHeight=20 base=16 scaleW=1025 scaleH=64 pages=1\n" + a},
      {"two pages", "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=2\n" + a},
      {"common line cut short", "common lineHeight=20 base=16\n" + a},
      {"kerning count below -1", common + a + "kernings count=-7\n"},
      {"second kerning count", common + a + "kernings count=1\nkernings count=1\n"},
      {"kerning line cut short", common + a + "kernings count=1\nkerning first=65 second=86\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh capture for each case, so "refusing" must come from this file alone.
    LogCapture log;
    BitmapFontConfiguration* config = FNTConfigLoadFile(font(c.text));
    // A refused file still yields a configuration object, but an empty one.
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(log.contains("refusing")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(config->commonHeight, 0u);
    // Even the valid 'A' line before the fault is dropped, so nothing from a bad file is kept.
    EXPECT_EQ(config->bitmapFontArray[65].rect, RectZero);
    EXPECT_EQ(config->kerningDictionary, nullptr);
  }

  // The edges that are allowed.
  LogCapture log;
  // The accepted limits: a 1024 page, id 2047, a glyph ending exactly at the right edge (1014 + 10
  // = 1024), a negative xoffset, a very large kerning count and first=65535.
  BitmapFontConfiguration* edge = FNTConfigLoadFile(
      font("common lineHeight=20 base=16 scaleW=1024 scaleH=1024 pages=1\n"
           "char id=2047 x=1014 y=0 width=10 height=12 xoffset=-3 yoffset=4 xadvance=11\n"
           "kernings count=2000000000\nkerning first=65535 second=2047 amount=-5\n"));
  // The streamed log.lines()[0] is only evaluated when the expectation fails, that is, when at
  // least one line exists.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  EXPECT_EQ(edge->bitmapFontArray[2047].rect, Rect(1014, 0, 10, 12));
  EXPECT_EQ(edge->kerningAmount(65535, 2047), -5);
}

TEST_F(BitmapFontTest, PageLineMustNameOneImageInsideTheBundle) {
  const std::string rest = std::string("common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n") + kGlyphs;
  const char* bad[] = {
      "page id=0 file=\"page.png\n",      // unbalanced quotes
      "page id=0 file=page.png\n",        // no quotes
      "page id=1 file=\"page.png\"\n",    // a second page
      "page id=0 file=\"../page.png\"\n",  // leaves the bundle
      "page id=0 file=\"/etc/passwd\"\n",
      "",                                  // no page line
  };
  for (const char* page : bad) {
    SCOPED_TRACE(page);
    LogCapture log;
    // The page line is put before the common line; the empty case leaves the file without a page
    // line.
    EXPECT_EQ(BitmapFontAtlas::bitmapFontAtlasWithString("AV", font(page + rest)), nullptr);
    EXPECT_FALSE(log.lines().empty());
  }
  // The same rest with a well-formed page line gives a label, so the failures above come from the
  // page line.
  EXPECT_NE(BitmapFontAtlas::bitmapFontAtlasWithString("AV", font("page id=0 file=\"page.png\"\n" + rest)), nullptr);
}

// With lineHeight 20, every glyph's y is (20 - yOffset) - height / 2; for 'A', that is 16 - 6 =
// 10.
TEST_F(BitmapFontTest, GlyphsArePlacedByOffsetsAdvanceAndKerning) {
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString("AVA", goodFont());
  ASSERT_NE(label, nullptr);
  // 'A' first: kerning 3 from the start-of-text pair; x = pen + xOffset + kerning + width / 2.
  EXPECT_EQ(glyph(label, 0)->position(), Point(0 + 1 + 3 + 5, (20 - 4) - 6));
  // 'V' after 'A': pen 3 + 11, kerning -2.
  EXPECT_EQ(glyph(label, 1)->position(), Point(14 + 0 - 2 + 4, (20 - 4) - 6));
  // The second 'A' follows 'V' without kerning: pen 12 + 9.
  EXPECT_EQ(glyph(label, 2)->position(), Point(21 + 1 + 5, 10));
  // The width is the final pen: kerning 3, 'A' 11, kerning -2, 'V' 9 and 'A' 11 give 32; the
  // height is the line height, 20.
  EXPECT_EQ(label->contentSize(), Size(3 + 11 - 2 + 9 + 11, 20));
  // Each sprite samples the rectangle from its char line; for 'V', that is x=10, 8 x 12.
  EXPECT_EQ(glyph(label, 1)->textureRect(), Rect(10, 0, 8, 12));

  // A new anchor lays the text out again, to the same places.
  label->setAnchorPoint(Point(0, 0));
  // After the layout with the new anchor, the third glyph is still at x 21 + 1 + 5 = 27, y 10.
  EXPECT_EQ(glyph(label, 2)->position(), Point(27, 10));
}

TEST_F(BitmapFontTest, GlyphSpritesAreReusedWhenTheTextChanges) {
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString("0000000000", goodFont());
  ASSERT_NE(label, nullptr);
  std::vector<AtlasSprite*> sprites;
  for (int i = 0; i < 10; ++i) sprites.push_back(glyph(label, i));

  // Shrinking the text hides the surplus sprites instead of removing them, so the child count
  // stays at 10.
  label->setString("00");
  EXPECT_EQ(label->children().size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(glyph(label, i)->visible(), i < 2) << i;
  // Two '0' glyphs advance 7 each with no kerning pair, so the width is 14.
  EXPECT_EQ(label->contentSize(), Size(14, 20));

  // Hidden glyphs take the label's opacity too (the page is premultiplied: it also sets the tint).
  label->setOpacity(100);
  // Growing back reuses the hidden sprites, which took the opacity while hidden.
  label->setString("0000000000");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(glyph(label, i), sprites[size_t(i)]);
    EXPECT_TRUE(glyph(label, i)->visible());
    EXPECT_EQ(glyph(label, i)->opacity(), 100);
    // With the premultiplied page, opacity 100 also scales the white tint: each channel becomes
    // 100.
    EXPECT_EQ(glyph(label, i)->quad().tl.colors, (tlColor4B{100, 100, 100, 100}));
  }
}

TEST_F(BitmapFontTest, CharactersNoFontHoldsAreEmptyGlyphsAndAnEmptyTextHasAnEmptyAtlas) {
  std::string name = goodFont();
  // A player's name with a character past the font's 2048 codes.
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString("A\xE4\xB8\xAD" "A", name);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(glyph(label, 1)->textureRect(), RectZero);
  // The unknown glyph advances 0 and adds no kerning: the pen is 3 + 11 = 14, so 'A' sits at 14 +
  // 1 + 5 = 20.
  EXPECT_EQ(glyph(label, 2)->position(), Point(3 + 11 + 1 + 5, 10));

  BitmapFontAtlas* empty = BitmapFontAtlas::bitmapFontAtlasWithString("", name);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->contentSize(), SizeZero);
  // An empty text gives an atlas with no room for quads; setString grows it to one quad per
  // character.
  EXPECT_EQ(empty->textureAtlas()->capacity(), 0u);
  empty->setString("AV");
  EXPECT_EQ(empty->textureAtlas()->totalQuads(), 2u);

  // Labels in one font share its configuration.
  EXPECT_EQ(label->configuration, empty->configuration);
}

TEST(BundleFont, TheGameFontIsAcceptedWholeWithEveryCharacterItBakes) {
  LogCapture log;
  BitmapFontConfiguration* c = BitmapFontConfiguration::configurationWithFNTFile("Fonts/markerfelt.fnt");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  EXPECT_GT(c->commonHeight, 0u);
  // Codes 32 to 255, skipping 127 to 159, must each have a positive advance.
  for (uint32_t code = 32; code < 256; ++code) {
    if (code > 126 && code < 160) continue;
    EXPECT_GT(c->bitmapFontArray[code].xAdvance, 0) << code;
  }
  // The page file name is returned as a full path under the bundle's resource path, keeping the
  // Fonts folder.
  EXPECT_EQ(BitmapFontAtlas::atlasNameFromFntFile("Fonts/markerfelt.fnt"),
            Bundle::mainBundle()->resourcePath() + "/Fonts/markerfelt.png");
}
