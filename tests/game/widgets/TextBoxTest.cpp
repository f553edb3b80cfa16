// The word-wrapping text box: line breaking by a width in 16-bit characters, and the placement of
// the line labels by the alignments.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "tessel2d/BitmapFontAtlas.h"
#include "widgets/TextBox.h"
#include "widgets/WidgetTest.h"

namespace {
using Lines = std::vector<std::string>;
class TextBoxTest : public WidgetTest {};
}  // namespace

TEST(TextBoxLines, BreakAfterTheLastSpaceWhenTheWidthIsReached) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {"four words, width 10", "abcd efgh ijkl mnop", 10, {"abcd efgh ", "ijkl mnop"}},
      {"11 letters, width 10: the last step takes the rest", "abcdefghijk", 10, {"abcdefghijk"}},
      {"a space at the width ends the line after it", "abcd efg", 4, {"abcd ", "efg"}},
      {"empty", "", 10, {}},
      {"fits", "short", 10, {"short"}},
      {"only space is the 21st of 40", "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbb", 32,
       {"aaaaaaaaaaaaaaaaaaaa ", "bbbbbbbbbbbbbbbbbbb"}},
      {"runs of blanks stay", "ab   cd", 4, {"ab   ", "cd"}},
      {"line feeds are letters", "ab\ncd ef", 5, {"ab\ncd ", "ef"}},
      // A word longer than a line is cut at the width.
      {"long word", "abcdefghijklmnop", 10, {"abcdefghij", "klmnop"}},
      {"long word after a short one", "ab cdefghijklmnop", 10, {"ab ", "cdefghijkl", "mnop"}},
      {"long word, three lines", "abcdefghijklmnopqrstuvwxyz", 10, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      // Letters outside ASCII count once each (16-bit units), not per byte.
      {"non-ASCII letters", "\xc3\x84\xc3\x96\xc3\x9c\xc3\x9f \xc3\xa4\xc3\xb6\xc3\xbc", 4,
       {"\xc3\x84\xc3\x96\xc3\x9c\xc3\x9f ", "\xc3\xa4\xc3\xb6\xc3\xbc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextBox::breakLines(c.text, c.width), c.lines);
  }
}

TEST_F(TextBoxTest, AlignmentsPlaceTheLines) {
  struct Case {
    const char* name;
    int halign, valign;
    Point anchor;
    std::vector<Point> positions;  // of the two lines, relative to the box
  };
  // A 200 x 100 area: left lines start 90 left of the centre, top lines hang from 40 above it.
  const Case cases[] = {
      {"left, top", 0, 3, {0, 1}, {{-90, 40}, {-90, 20}}},
      {"centre, centre", 1, 4, {0.5f, 0.5f}, {{0, 10}, {0, -10}}},
      {"right, bottom", 2, 5, {1, 0}, {{90, -40}, {90, -60}}},
      {"unknown values: left, top", 7, 9, {0, 1}, {{-90, 40}, {-90, 20}}},
  };
  TextBox* box = TextBox::textBoxWithPosition(Point{160, 240}, Size{200, 100}, 10);
  layer()->addChild(box);
  EXPECT_TRUE(box->tips().empty());
  box->setVAlign(4);  // nothing to lay out yet
  EXPECT_TRUE(box->tips().empty());
  box->setText("abcd efgh ijkl mnop");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->setHAlign(c.halign);
    box->setVAlign(c.valign);
    ASSERT_EQ(box->tips().size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      BitmapFontAtlas* line = box->tips()[k].get();
      EXPECT_EQ(line->position(), c.positions[k]) << "line " << k;
      EXPECT_EQ(line->anchorPoint(), c.anchor);
      EXPECT_EQ(line->parent(), box);
      EXPECT_FLOAT_EQ(line->scaleX(), 0.7f);
      EXPECT_EQ(line->blendFunc(), (tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
      EXPECT_FALSE(line->doesOpacityModifyRGB());
    }
  }
  EXPECT_EQ(box->children().size(), 2u);
  EXPECT_EQ(box->position(), (Point{160, 240}));

  // Centred lines sit about the middle: three at +20, 0 and -20; one at 0.
  box->setVAlign(4);
  box->setText("abcd efgh ijkl mnop qrst");
  ASSERT_EQ(box->tips().size(), 3u);
  EXPECT_EQ(box->tips()[0]->position().y, 20);
  EXPECT_EQ(box->tips()[1]->position().y, 0);
  EXPECT_EQ(box->tips()[2]->position().y, -20);
  box->setText("one");
  ASSERT_EQ(box->tips().size(), 1u);
  EXPECT_EQ(box->tips()[0]->position().y, 0);

  box->setText("");
  EXPECT_TRUE(box->children().empty());
}

TEST_F(TextBoxTest, ColourTakesEffectAtTheNextLayout) {
  TextBox* box = TextBox::textBoxWithPosition(Point{160, 240}, Size{200, 100}, 20);
  layer()->addChild(box);
  box->setText("hello");
  EXPECT_EQ(box->tips()[0]->color(), (tlColor3B{0, 0, 0}));
  box->setColor(tlColor3B{200, 10, 10});
  EXPECT_EQ(box->tips()[0]->color(), (tlColor3B{0, 0, 0}));
  box->setHAlign(1);
  EXPECT_EQ(box->tips()[0]->color(), (tlColor3B{200, 10, 10}));
}
