// The zoom-and-fade transition under the real director, headless: the zoom about the point,
// white at the middle, the incoming scene at full size after twice the duration, no touches.
#include <gtest/gtest.h>

#include "effects/PointZoomFadeOutTransition.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TouchDispatcher.h"
#include "ui/Window.h"

namespace {
class TransitionZoomFadeTest : public EngineGLTest {};

Scene* colouredScene(tlColor3B c) {
  Scene* s = Scene::node();
  s->addChild(ColorLayer::layerWithColor(tlc4(c.r, c.g, c.b, 255)));
  return s;
}
}  // namespace

TEST_F(TransitionZoomFadeTest, ZoomsAboutThePointThroughWhiteAndEndsOnTheIncomingScene) {
  Director* director = Director::sharedDirector();
  // Red on the left half, green on the right: the zoom about the left edge keeps red there.
  Scene* out = colouredScene(tlc3(255, 0, 0));
  ColorLayer* green = ColorLayer::layerWithColor(tlc4(0, 255, 0, 255), 160, 480);
  green->setPosition(Point{160, 0});
  out->addChild(green, 1);
  director->runWithScene(out);
  stepper_.frame();
  Scene* in = colouredScene(tlc3(0, 0, 255));
  const float d = 0.5f;
  auto* t = PointZoomFadeOutTransition::transitionWithDuration(d, in, Point{0, 240});
  director->replaceScene(t);
  EXPECT_FALSE(TouchDispatcher::sharedDispatcher()->dispatchEvents());
  stepper_.frame();
  EXPECT_EQ(out->anchorPoint(), (Point{0, 0.5f}));
  EXPECT_EQ(in->scale(), 0.001f);

  // A quarter in: the picture is 1.5 times larger about the left edge, under 25 % white.
  stepper_.advance(d / 2 + DirectorStepper::kFrame);
  EXPECT_NEAR(out->scale(), 2.0f, 0.05f);
  readPixels();
  EXPECT_TRUE(pixelNear(300, 240, tlc3(255, 128, 128), 16));  // x 300 shows x 150: still red
  // The middle: white.
  stepper_.advance(d / 2);
  readPixels();
  EXPECT_TRUE(pixelNear(160, 240, tlc3(255, 255, 255), 16));
  EXPECT_FALSE(out->visible());

  int frames = 0;
  while (director->runningScene() != in && frames++ < 60) stepper_.frame();
  EXPECT_NEAR(frames, d * 60 + 2, 2);
  EXPECT_EQ(director->runningScene(), in);
  EXPECT_EQ(in->scale(), 1.0f);
  EXPECT_TRUE(TouchDispatcher::sharedDispatcher()->dispatchEvents());
  stepper_.frame();
  readPixels();
  EXPECT_TRUE(pixelNear(160, 240, tlc3(0, 0, 255)));
}
