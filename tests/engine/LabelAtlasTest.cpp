// The atlas node's cell arithmetic and the character-map label's quads: layout, cell lookup with
// characters outside the map, atlas growth and shrinking texts, and maps that could not be loaded.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/Assert.h"
#include "foundation/Bundle.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/TextureMgr.h"

namespace {

class LabelAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bundle::setResourceRoot(dir_.path());
    Bundle::resetMainBundle();
    // 200 x 48 (a 256 x 64 texture): ten 20 x 24 cells per row, two rows.
    testimg::writeFile(dir_.file("digits.png"), testimg::png(200, 48, testimg::solid(200, 48, 255, 255, 255)));
    testimg::writeFile(dir_.file("odd.png"), testimg::png(100, 50, testimg::solid(100, 50, 255, 255, 255, 128)));
  }
  void TearDown() override {
    TextureMgr::purgeSharedTextureMgr();
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  static const tlV3F_C4B_T2F_Quad& quad(LabelAtlas* l, uint32_t i) { return l->textureAtlas()->quads()[i]; }

  TempFolder dir_;
};

}  // namespace

TEST_F(LabelAtlasTest, CellCountsAndStepsComeFromThePictureAndTheTexture) {
  AtlasNode* node = AtlasNode::atlasWithTileFile("odd.png", 16, 24, 4);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->itemsPerRow, 6);
  EXPECT_EQ(node->itemsPerColumn, 2);
  EXPECT_FLOAT_EQ(node->texStepX, 0.125f);
  EXPECT_FLOAT_EQ(node->texStepY, 0.375f);
  EXPECT_TRUE(node->doesOpacityModifyRGB());
  node->setColor(tlColor3B{255, 200, 0});
  node->setOpacity(128);
  EXPECT_EQ(node->color(), (tlColor3B{128, 128, 128}));
  try {
    node->updateAtlasValues();
    ADD_FAILURE() << "no exception";
  } catch (const NamedException& e) {
    EXPECT_EQ(e.name(), "AtlasNode:Abstract");
  }
}

TEST_F(LabelAtlasTest, OneQuadPerCharacterFromItsCell) {
  LabelAtlas* label = LabelAtlas::labelAtlasWithString("9:", "digits.png", 20, 24, '0');
  ASSERT_NE(label, nullptr);
  const float sx = 20.f / 256, sy = 24.f / 64;
  struct Cell {
    float left, top;
  };
  // '9' is cell 9 of row 0, ':' cell 0 of row 1.
  const Cell cells[] = {{9 * sx, 0}, {0, sy}};
  for (uint32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const tlV3F_C4B_T2F_Quad& q = quad(label, i);
    EXPECT_EQ(q.tl.vertices, (tlVertex3F{float(i * 20), 24, 0}));
    EXPECT_EQ(q.bl.vertices, (tlVertex3F{float(i * 20), 0, 0}));
    EXPECT_EQ(q.tr.vertices, (tlVertex3F{float((i + 1) * 20), 24, 0}));
    EXPECT_EQ(q.br.vertices, (tlVertex3F{float((i + 1) * 20), 0, 0}));
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, cells[i].left);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, cells[i].top);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, cells[i].left + sx);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, cells[i].top + sy);
  }
  EXPECT_EQ(label->contentSize(), Size(40, 24));
}

TEST_F(LabelAtlasTest, ACharacterOutsideTheMapKeepsItsPlaceAndDrawsNothing) {
  // The map's 20 cells run from '0' to 'C': a space or '/' lies below them, 'D' past them.
  LabelAtlas* label = LabelAtlas::labelAtlasWithString(" 5/D", "digits.png", 20, 24, '0');
  ASSERT_NE(label, nullptr);
  const tlV3F_C4B_T2F_Quad empty{};
  for (uint32_t i : {0u, 2u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(0, std::memcmp(&quad(label, i), &empty, sizeof empty));
  }
  // The digit still stands in the second cell's place.
  EXPECT_EQ(quad(label, 1).bl.vertices, (tlVertex3F{20, 0, 0}));
  EXPECT_FLOAT_EQ(quad(label, 1).tl.texCoords.u, 5 * 20.f / 256);
  EXPECT_EQ(label->contentSize(), Size(80, 24));
}

TEST_F(LabelAtlasTest, TheAtlasGrowsWithTheTextAndKeepsItsQuadsWhenItShrinks) {
  LabelAtlas* label = LabelAtlas::labelAtlasWithString("", "digits.png", 20, 24, '0');
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textureAtlas()->capacity(), 0u);
  label->setString("12345");
  EXPECT_EQ(label->textureAtlas()->capacity(), 5u);
  label->setString("12");
  EXPECT_EQ(label->textureAtlas()->totalQuads(), 5u);
  EXPECT_EQ(label->contentSize(), Size(40, 24));
  label->setString("1234567");
  EXPECT_EQ(label->textureAtlas()->capacity(), 7u);
  EXPECT_EQ(label->textureAtlas()->totalQuads(), 7u);
}

TEST_F(LabelAtlasTest, AMapThatCannotBeLoadedStillMakesALabelWithoutCells) {
  LabelAtlas* label = LabelAtlas::labelAtlasWithString("42", "missing.png", 16, 24, '0');
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->texture(), nullptr);
  EXPECT_EQ(label->itemsPerRow, 0);
  label->setString("1234");
  EXPECT_EQ(label->contentSize(), Size(64, 24));
  label->draw();  // nothing to draw, and nothing divided by zero

  // Cells without size address nothing either.
  LabelAtlas* zero = LabelAtlas::labelAtlasWithString("42", "digits.png", 0, 0, '0');
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->itemsPerRow, 0);
}
