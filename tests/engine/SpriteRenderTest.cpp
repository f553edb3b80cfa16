// Sprites, atlas sprites and labels drawn through the director into the headless surface and
// read back at sample points.
#include <gtest/gtest.h>

#include "foundation/Bundle.h"
#include "graphics/Bitmap.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "support/engine/EngineGLTest.h"
#include "ui/Window.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Sprite.h"
#include "tessel2d/TextureMgr.h"

namespace {

class SpriteRenderTest : public EngineGLTest {
 protected:
  void TearDown() override {
    EngineGLTest::TearDown();
    // Textures belong to this test's GL view.
    TextureMgr::purgeSharedTextureMgr();
  }

  // A 64 x 64 image: four 32 x 32 quarters, red top-left, green top-right, blue bottom-left,
  // and white at half alpha bottom-right.
  std::string quarters() {
    // Pixels are stored row by row from the top of the picture, four bytes (RGBA) each, 16384
    // bytes in all; exactly one of the four branches matches each pixel.
    std::vector<uint8_t> px;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        bool right = x >= 32, bottom = y >= 32;
        if (!bottom && !right) px.insert(px.end(), {255, 0, 0, 255});
        if (!bottom && right) px.insert(px.end(), {0, 255, 0, 255});
        if (bottom && !right) px.insert(px.end(), {0, 0, 255, 255});
        if (bottom && right) px.insert(px.end(), {255, 255, 255, 128});
      }
    // Every call writes the file again at the same path, so the test at 548 can call this three
    // times.
    std::string path = dir_.file("quarters.png");
    testimg::writeFile(path, testimg::png(64, 64, px));
    return path;
  }

  // Puts the node alone in a new scene and makes that scene the director's running scene. It then
  // steps the given number of frames and reads the surface back for pixelNear and pixelAt to
  // sample.
  Scene* run(TesselNode* node, int frames = 1) {
    Scene* scene = Scene::node();
    scene->addChild(node);
    Director::sharedDirector()->runWithScene(scene);
    for (int i = 0; i < frames; ++i) stepper_.frame();
    readPixels();
    return scene;
  }

  TempFolder dir_;
};

TEST_F(SpriteRenderTest, AtlasSpriteBatchDrawsEachSpritesRectangleTintAndOpacity) {
  AtlasSpriteManager* batch = AtlasSpriteManager::spriteManagerWithFile(quarters());
  // Rects are in texture pixels counted from the top-left, so each of the four picks one quarter
  // of the picture.
  AtlasSprite* red = batch->createSpriteWithRect(Rect(0, 0, 32, 32));
  red->setPosition(Point(50, 50));
  AtlasSprite* green = batch->createSpriteWithRect(Rect(32, 0, 32, 32));
  green->setPosition(Point(150, 50));
  // Turning a solid square by 90 degrees leaves its centre sample green.
  green->setRotation(90);
  AtlasSprite* fadedBlue = batch->createSpriteWithRect(Rect(0, 32, 32, 32));
  fadedBlue->setPosition(Point(250, 50));
  fadedBlue->setOpacity(128);
  AtlasSprite* tintedWhite = batch->createSpriteWithRect(Rect(32, 32, 32, 32));
  tintedWhite->setPosition(Point(50, 150));
  // At scale 2 this quarter covers 64 x 64 around (50, 150), that is x 18 to 82 and y 118 to 182,
  // so the sample at (20, 180) lies inside it.
  tintedWhite->setScale(2);
  tintedWhite->setColor(tlColor3B{255, 255, 0});
  for (AtlasSprite* s : {red, green, fadedBlue, tintedWhite}) batch->addChild(s);
  run(batch);

  EXPECT_TRUE(pixelNear(50, 50, tlc3(255, 0, 0)));
  EXPECT_TRUE(pixelNear(150, 50, tlc3(0, 255, 0)));
  // Half opacity on a premultiplied texture halves every channel.
  EXPECT_TRUE(pixelNear(250, 50, tlc3(0, 0, 128)));
  // Half-alpha white tinted yellow, scaled to 64 x 64.
  EXPECT_TRUE(pixelNear(50 - 30, 150 + 30, tlc3(128, 128, 0)));
  // This point lies between red's top edge at 66 and the scaled sprite's bottom edge at 118, so
  // the background shows.
  EXPECT_TRUE(pixelNear(50, 100, tlc3(0, 0, 0)));
  // x 84 is two pixels past the scaled sprite's right edge at 82.
  EXPECT_TRUE(pixelNear(50 + 34, 150, tlc3(0, 0, 0)));
}

// Each node is drawn with an additive blend and a tint, then draw is called on its own. The test
// checks that draw puts back the default blend, turns off each client state and texturing, and
// leaves the current colour opaque white.
TEST_F(SpriteRenderTest, TexturedNodesLeaveGLAtRestWhateverTheirBlendAndTint) {
  const tlBlendFunc additive{GL_SRC_ALPHA, GL_ONE};
  Sprite* sprite = Sprite::spriteWithFile(quarters());
  AtlasSpriteManager* batch = AtlasSpriteManager::spriteManagerWithFile(quarters());
  batch->addChild(batch->createSpriteWithRect(Rect(0, 0, 32, 32)));
  LabelAtlas* label = LabelAtlas::labelAtlasWithString("01", quarters(), 32, 32, '0');
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(label, nullptr);
  // Red tint and opacity 100 make the sprite's own draw colour differ from white, so the check at
  // 585 shows that draw restored it.
  sprite->setColor(tlColor3B{255, 0, 0});
  sprite->setOpacity(100);
  label->setColor(tlColor3B{0, 0, 255});
  struct Case {
    const char* name;
    TesselNode* node;
    TesselNodeTexture* textured;
  } cases[] = {{"texture node", sprite, sprite}, {"sprite batch", batch, batch}, {"atlas node", label, label}};
  Scene* scene = Scene::node();
  for (const Case& c : cases) {
    c.textured->setBlendFunc(additive);
    scene->addChild(c.node);
  }
  Director::sharedDirector()->runWithScene(scene);
  stepper_.frame();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.textured->texture(), nullptr);
    // Called outside the director's frame, so what is checked is only the state that draw itself
    // leaves behind.
    c.node->draw();
    for (GLenum cap : {GL_TEXTURE_2D, GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
      EXPECT_FALSE(glIsEnabled(cap)) << std::hex << cap;
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(GLenum(src), TL_BLEND_SRC);
    EXPECT_EQ(GLenum(dst), TL_BLEND_DST);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // A sum of 4 stands for all four channels at 1.
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
  }
}

// The 64 x 64 sprite centred on (160, 240) covers x 128 to 192 and y 208 to 272. Surface y grows
// upward, so the picture's top quarters are sampled at 240 + 16.
TEST_F(SpriteRenderTest, SpriteDrawsItsWholePictureCentredOnItsPosition) {
  Sprite* sprite = Sprite::spriteWithFile(quarters());
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(Point(160, 240));
  run(sprite);
  EXPECT_TRUE(pixelNear(160 - 16, 240 + 16, tlc3(255, 0, 0)));
  EXPECT_TRUE(pixelNear(160 + 16, 240 + 16, tlc3(0, 255, 0)));
  EXPECT_TRUE(pixelNear(160 - 16, 240 - 16, tlc3(0, 0, 255)));
  // Premultiplied white at half alpha over black reads as grey 128.
  EXPECT_TRUE(pixelNear(160 + 16, 240 - 16, tlc3(128, 128, 128)));
  // x 194 is two pixels past the right edge at 192.
  EXPECT_TRUE(pixelNear(160 + 34, 240, tlc3(0, 0, 0)));
}

TEST_F(SpriteRenderTest, BundleFontLabelDrawsItsGlyphsAndTheFrameRateCounterShows) {
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString("HI", "Fonts/markerfelt.fnt");
  ASSERT_NE(label, nullptr);
  label->setScale(4);
  label->setPosition(Point(160, 300));
  Director::sharedDirector()->setDisplayFPS(true);
  // The counter first reports after a tenth of a second.
  run(label, 8);

  // Some glyph pixel lit inside the label's box, none outside it.
  Size size = label->contentSize();
  ASSERT_GT(size.width, 0);
  int lit = 0;
  // At scale 4 the drawn label is four times its content size, so a box of twice the size on each
  // side of the centre covers it. Sampling every other pixel keeps the loop short.
  for (int y = int(300 - size.height * 2); y < int(300 + size.height * 2); y += 2)
    for (int x = int(160 - size.width * 2); x < int(160 + size.width * 2); x += 2)
      lit += pixelAt(x, y).r > 200;
  EXPECT_GT(lit, 20);
  // Four pixels above the top of that box, nothing of the label may show.
  EXPECT_TRUE(pixelNear(160, 300 + int(size.height * 2) + 4, tlc3(0, 0, 0)));

  // The counter sits at the bottom-left corner: four 16 x 24 cells.
  int counterLit = 0;
  // The four 16-pixel cells make the 64 x 24 region at the origin.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 64; ++x) counterLit += pixelAt(x, y).r > 100;
  EXPECT_GT(counterLit, 10);
  // Shows that the counter reported and that the stepped frames ran at 60 per second.
  EXPECT_EQ(Director::sharedDirector()->fpsLabel()->string(), "60.0");
}

}  // namespace
