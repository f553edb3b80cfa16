// Tile-map atlas: a TGA map's cells turned into quads in the column walk, drawn from the tile
// image, read and changed; maps the cell walk cannot read are refused.
#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/Assert.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TextureMgr.h"
#include "tessel2d_extras/TileMapAtlas.h"
#include "ui/Window.h"

namespace {

class TileMapAtlasTest : public EngineGLTest {
 protected:
  void TearDown() override {
    EngineGLTest::TearDown();
    TextureMgr::purgeSharedTextureMgr();
  }
  // A map of `w` x `h` cells, rows bottom first, one red value per cell.
  std::string tga(const std::string& name, int w, int h, const std::vector<uint8_t>& reds, int depth = 24) {
    std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), 0, uint8_t(h), 0, uint8_t(depth), 0};
    for (uint8_t r : reds) {
      b.insert(b.end(), {0, 0, r});  // blue, green, red
      if (depth == 32) b.push_back(255);
    }
    std::string path = dir_.file(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    return path;
  }
  // 64 x 16: eight 8 x 8 tiles per row, the top row red, the bottom row green.
  std::string tiles() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) {
        if (y < 8) px.insert(px.end(), {255, 0, 0, 255});
        else px.insert(px.end(), {0, 255, 0, 255});
      }
    std::string path = dir_.file("tiles.png");
    testimg::writeFile(path, testimg::png(64, 16, px));
    return path;
  }
  TempFolder dir_;
};

TEST_F(TileMapAtlasTest, CellsBecomeQuadsInColumnOrderAndAreDrawn) {
  // Bottom row 0, 1, 0, 10; top row 3, 0, 0, 0.
  std::string map = tga("map.tga", 4, 2, {0, 1, 0, 10, 3, 0, 0, 0});
  TileMapAtlas* atlas = TileMapAtlas::tileMapAtlasWithTileFile(tiles(), map, 8, 8);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->itemsToRender(), 3);
  EXPECT_EQ(atlas->contentSize().width, 32);
  EXPECT_EQ(atlas->contentSize().height, 16);
  EXPECT_EQ(atlas->atlasIndexAt(tlGridSize{0, 1}), 0);
  EXPECT_EQ(atlas->atlasIndexAt(tlGridSize{1, 0}), 1);
  EXPECT_EQ(atlas->atlasIndexAt(tlGridSize{3, 0}), 2);
  // Red 10 with eight tiles a row: column 2, row 1 from the top.
  const tlV3F_C4B_T2F_Quad& q = atlas->textureAtlas()->quads()[2];
  EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.25f);
  EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0.5f);
  EXPECT_EQ(q.bl.vertices.x, 24);
  EXPECT_EQ(q.tr.vertices.y, 8);

  Scene* scene = Scene::node();
  scene->addChild(atlas);
  Director::sharedDirector()->runWithScene(scene);
  stepper_.frame();
  readPixels();
  EXPECT_TRUE(pixelNear(12, 4, tlColor3B{255, 0, 0}));
  EXPECT_TRUE(pixelNear(28, 4, tlColor3B{0, 255, 0}));
  EXPECT_TRUE(pixelNear(4, 12, tlColor3B{255, 0, 0}));
  EXPECT_TRUE(pixelNear(20, 4, tlColor3B{0, 0, 0}));

  // An empty cell keeps its emptiness; a filled one changes only its own quad.
  atlas->setTile(tlColor3B{9, 0, 0}, tlGridSize{2, 0});
  EXPECT_EQ(atlas->tileAt(tlGridSize{2, 0}).r, 0);
  atlas->setTile(tlColor3B{9, 0, 0}, tlGridSize{1, 0});
  EXPECT_EQ(atlas->tileAt(tlGridSize{1, 0}).r, 9);
  EXPECT_FLOAT_EQ(atlas->textureAtlas()->quads()[1].tl.texCoords.u, 0.125f);
  EXPECT_FLOAT_EQ(atlas->textureAtlas()->quads()[0].tl.texCoords.u, 3 * 0.125f);
  EXPECT_THROW(atlas->tileAt(tlGridSize{4, 0}), AssertionFailure);
  atlas->releaseMap();
  EXPECT_THROW(atlas->tileAt(tlGridSize{0, 0}), AssertionFailure);
}

TEST_F(TileMapAtlasTest, MapsTheCellWalkCannotReadAreRefused) {
  EXPECT_THROW(TileMapAtlas::tileMapAtlasWithTileFile(tiles(), dir_.file("missing.tga"), 8, 8), NamedException);
  std::string deep = tga("deep.tga", 2, 1, {1, 2}, 32);
  EXPECT_THROW(TileMapAtlas::tileMapAtlasWithTileFile(tiles(), deep, 8, 8), NamedException);
}

}  // namespace
