// Tiled maps: layers built from a TMX file, tile placement per orientation, and tiles read, set
// and removed with the atlas indices kept in position order; file content that the map cannot
// use is logged and skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d_extras/TMXTiledMap.h"
#include "tessel2d/TextureMgr.h"
#include "ui/Window.h"

namespace {

// Encodes each GID as four little-endian bytes, then as standard base64 with '=' padding; the
// twelve GIDs of a 4 x 3 layer give 48 bytes, which is sixteen groups of three and 64 characters
// with no padding.
std::string base64(const std::vector<uint32_t>& gids) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> b;
  for (uint32_t g : gids)
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(g >> (8 * k)));
  std::string out;
  for (size_t i = 0; i < b.size(); i += 3) {
    uint32_t v = uint32_t(b[i]) << 16 | (i + 1 < b.size() ? uint32_t(b[i + 1]) << 8 : 0) |
                 (i + 2 < b.size() ? b[i + 2] : 0);
    out += abc[(v >> 18) & 63];
    out += abc[(v >> 12) & 63];
    out += i + 1 < b.size() ? abc[(v >> 6) & 63] : '=';
    out += i + 2 < b.size() ? abc[v & 63] : '=';
  }
  return out;
}

class TMXTiledMapTest : public EngineGLTest {
 protected:
  void TearDown() override {
    EngineGLTest::TearDown();
    TextureMgr::purgeSharedTextureMgr();
  }
  // Writes the text byte for byte into the test's temporary folder and returns the full path, so
  // the loader reads the map from disk.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir_.file(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
  }
  // Every layer is 4 x 3 like the map, so `gids` needs twelve entries, row by row from the top; a
  // hidden layer gets visible="0".
  std::string layer(const std::string& name, const std::vector<uint32_t>& gids, bool visible = true) {
    return "<layer name=\"" + name + "\" width=\"4\" height=\"3\"" + (visible ? "" : " visible=\"0\"") +
           "><data encoding=\"base64\">" + base64(gids) + "</data></layer>";
  }
  // The map is 4 x 3 tiles of 8 x 8 pixels, which is why its content is 32 wide.
  std::string map(const std::string& orientation, const std::string& tilesets, const std::string& layers) {
    return "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"" + orientation +
           "\" width=\"4\" height=\"3\" tilewidth=\"8\" tileheight=\"8\">" + tilesets + layers + "</map>";
  }
  // The tileset's name comes from its first GID; an empty `image` leaves out the image element
  // altogether.
  std::string tileset(int firstGid, const std::string& image) {
    return "<tileset name=\"t" + std::to_string(firstGid) + "\" firstgid=\"" + std::to_string(firstGid) +
           "\" tilewidth=\"8\" tileheight=\"8\">" + (image.empty() ? "" : "<image source=\"" + image + "\"/>") +
           "</tileset>";
  }
  // A white 32 x 8 PNG holds four 8 x 8 tiles in one row, so GIDs 1 to 4 start at x 0, 8, 16 and
  // 24.
  void tilesImage() {
    std::vector<uint8_t> px(32 * 8 * 4, 255);
    testimg::writeFile(dir_.file("tiles.png"), testimg::png(32, 8, px));
  }
  TempFolder dir_;
};

TEST_F(TMXTiledMapTest, TilesAreReadSetAndRemovedWithAtlasIndicesInPositionOrder) {
  tilesImage();
  // Row by row from the top: positions 1, 4, 6 and 11 hold tiles.
  std::vector<uint32_t> gids = {0, 1, 0, 0, 2, 0, 3, 0, 0, 0, 0, 4};
  std::string path = write("ortho.tmx", map("orthogonal", tileset(1, "tiles.png"),
                                            layer("hidden", gids, false) + layer("ground", gids)));
  TMXTiledMap* m = TMXTiledMap::tiledMapWithTMXFile(path);
  ASSERT_NE(m, nullptr);
  TMXLayer* l = m->layerNamed("ground");
  ASSERT_NE(l, nullptr);
  // The layer marked visible="0" cannot be found by name, while the visible one built from the
  // same GIDs can.
  EXPECT_EQ(m->layerNamed("hidden"), nullptr);
  EXPECT_EQ(l->zOrder(), 0);
  EXPECT_EQ(l->tag(), 0);
  EXPECT_EQ(m->contentSize().width, 32);
  // Positions count y * 4 + x: (1,0) is 1, (0,1) is 4, (2,1) is 6 and (3,2) is 11, and each filled
  // position has one quad.
  EXPECT_EQ(l->atlasIndexArray(), (std::vector<uint32_t>{1, 4, 6, 11}));
  EXPECT_EQ(l->textureAtlas()->totalQuads(), 4u);
  EXPECT_EQ(l->tileGIDAt(Point(2, 1)), 3u);
  // Tile x 3 times 8 pixels gives 24; y counts up from the bottom row, so row 2 is at 0 and row 0
  // is at (3 - 1 - 0) * 8 = 16.
  EXPECT_EQ(l->positionAt(Point(3, 0)).x, 24);
  EXPECT_EQ(l->positionAt(Point(0, 2)).y, 0);
  EXPECT_EQ(l->positionAt(Point(3, 0)).y, 16);

  // Asking for the same position again hands back the same sprite, and an empty position gives
  // none.
  AtlasSprite* first = l->tileAt(Point(1, 0));
  AtlasSprite* last = l->tileAt(Point(3, 2));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(l->tileAt(Point(1, 0)), first);
  EXPECT_EQ(l->tileAt(Point(0, 0)), nullptr);
  // (3,2) is the fourth filled position, so its sprite sits at index 3.
  EXPECT_EQ(last->atlasIndex(), 3u);

  // Inserting before the last tile moves its sprite's index along.
  l->setTileGID(2, Point(3, 1));
  // Position 7 falls between 6 and 11, so it is inserted at index 3 and the last sprite moves to
  // 4.
  EXPECT_EQ(l->atlasIndexArray(), (std::vector<uint32_t>{1, 4, 6, 7, 11}));
  EXPECT_EQ(last->atlasIndex(), 4u);
  // Setting the same GID changes nothing; a changed GID on a sprite changes its rectangle.
  l->setTileGID(2, Point(3, 1));
  // A second set with the same GID adds no quad, so the count stays at five.
  EXPECT_EQ(l->textureAtlas()->totalQuads(), 5u);
  l->setTileGID(4, Point(1, 0));
  // GID 4 is the fourth tile in the image, so the sprite's rectangle now starts at x 24.
  EXPECT_EQ(first->textureRect().origin.x, 24);
  l->setTileGID(3, Point(0, 1));
  // Position 4 already held GID 2 and has no sprite; the new GID is read back from the map.
  EXPECT_EQ(l->tileGIDAt(Point(0, 1)), 3u);

  // Removing the first tile drops its quad and its sprite; the last sprite keeps its own quad.
  l->removeTileAt(Point(1, 0));
  // Removing the tile detaches its sprite from the layer.
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(l->atlasIndexArray(), (std::vector<uint32_t>{4, 6, 7, 11}));
  EXPECT_EQ(l->textureAtlas()->totalQuads(), 4u);
  EXPECT_EQ(last->atlasIndex(), 3u);
  // GID 0 empties position 6 as well, which drops one more index and moves the last sprite down to
  // 2.
  l->setTileGID(0, Point(2, 1));
  EXPECT_EQ(l->atlasIndexArray(), (std::vector<uint32_t>{4, 7, 11}));
  EXPECT_EQ(last->atlasIndex(), 2u);

  // The map has rows 0 to 2 only, so row 3 is out of range.
  EXPECT_THROW(l->tileGIDAt(Point(0, 3)), AssertionFailure);
  l->releaseMap();
  // Once the map's data is released, any lookup fails the assertion.
  EXPECT_THROW(l->tileGIDAt(Point(0, 0)), AssertionFailure);
}

TEST_F(TMXTiledMapTest, OrientationsPlaceTiles) {
  tilesImage();
  std::vector<uint32_t> gids(12, 1);
  struct Case {
    const char* orientation;
    Point tile, expected;
  } cases[] = {
      {"orthogonal", Point(3, 0), Point(24, 16)},
      {"isometric", Point(0, 0), Point(12, 16)},
      {"hexagonal", Point(1, 0), Point(6, 12)},
      {"hexagonal", Point(2, 0), Point(12, 16)},
  };
  for (const Case& c : cases) {
    // Each case overwrites o.tmx with a fully filled layer in that orientation.
    std::string path = write("o.tmx", map(c.orientation, tileset(1, "tiles.png"), layer("l", gids)));
    TMXTiledMap* m = TMXTiledMap::tiledMapWithTMXFile(path);
    TMXLayer* l = m->layerNamed("l");
    ASSERT_NE(l, nullptr) << c.orientation;
    Point p = l->positionAt(c.tile);
    EXPECT_EQ(p.x, c.expected.x) << c.orientation;
    EXPECT_EQ(p.y, c.expected.y) << c.orientation;
  }
}

TEST_F(TMXTiledMapTest, UnusableContentIsLoggedAndSkipped) {
  tilesImage();
  LogCapture log;
  // A missing file still yields a map, with no children, and the reason in the log.
  TMXTiledMap* none = TMXTiledMap::tiledMapWithTMXFile(dir_.file("missing.tmx"));
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->children().empty());
  EXPECT_TRUE(log.contains("TMXTiledMap: Map not found. Please check the filename."));

  // Tiles from two tilesets in one layer: the layer is skipped, the other kept.
  std::string two = write("two.tmx", map("orthogonal", tileset(1, "tiles.png") + tileset(5, "tiles.png"),
                                         layer("mixed", {1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                                             layer("plain", {5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
  // "mixed" uses GID 1 of the first tileset and GID 5 of the second, while "plain" uses only 5 and
  // 6 of the second.
  TMXTiledMap* m = TMXTiledMap::tiledMapWithTMXFile(two);
  EXPECT_EQ(m->layerNamed("mixed"), nullptr);
  ASSERT_NE(m->layerNamed("plain"), nullptr);
  EXPECT_EQ(m->layerNamed("plain")->tag(), 0);
  EXPECT_TRUE(log.contains("TMX: Only 1 tilset per layer is supported"));

  // A tileset without an image builds its layer without a texture.
  std::string bare = write("bare.tmx", map("orthogonal", tileset(1, ""), layer("l", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2})));
  TMXTiledMap* b = TMXTiledMap::tiledMapWithTMXFile(bare);
  ASSERT_NE(b->layerNamed("l"), nullptr);
  EXPECT_EQ(b->layerNamed("l")->texture(), nullptr);
  // Without a texture the GIDs are still read: position 11 holds 2.
  EXPECT_EQ(b->layerNamed("l")->tileGIDAt(Point(3, 2)), 2u);
}

}  // namespace
