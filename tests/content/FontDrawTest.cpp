// The game's generated font drawn through the engine: a bitmap-font label in the running scene
// puts its glyphs on screen where the label stands, and nothing elsewhere.
#include <gtest/gtest.h>

#include "support/engine/EngineGLTest.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "ui/Window.h"

namespace {
class GeneratedFontDraw : public EngineGLTest {};
}  // namespace

TEST_F(GeneratedFontDraw, LabelInTheGameFontDrawsItsGlyphsAroundItsPosition) {
  Scene* scene = Scene::node();
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString("Zoë 0123", "Fonts/markerfelt.fnt");
  ASSERT_NE(label, nullptr);
  label->setPosition(Point{160, 240});
  scene->addChild(label);
  Director::sharedDirector()->runWithScene(scene);
  stepper_.frame();
  readPixels();

  const Size size = label->contentSize();
  EXPECT_GT(size.width, 60);
  EXPECT_GT(size.height, 20);
  int lit = 0;
  for (int y = 200; y < 280; ++y)
    for (int x = 40; x < 280; ++x)
      if (pixelAt(x, y).r > 200) ++lit;
  EXPECT_GT(lit, 150) << "the glyphs were not drawn";
  EXPECT_TRUE(pixelNear(160, 300, tlColor3B{0, 0, 0}));
  EXPECT_TRUE(pixelNear(20, 240, tlColor3B{0, 0, 0}));
}
