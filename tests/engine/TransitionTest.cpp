// Scene transitions under the real director, headless: the stack, the touch switch and the
// one-frame hand-over across push and replace, the game's transitions read back at chosen times
// with a red outgoing and a blue incoming scene, and every other effect run to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Grid.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TouchDispatcher.h"
#include "ui/Window.h"
#include "tessel2d/Transition.h"

namespace {
// Counts each lifecycle call before forwarding to Scene, so the scene's base behaviour still runs.
struct CountingScene : Scene {
  static CountingScene* node() { return TesselNode::node<CountingScene>(); }
  int enters = 0, finishes = 0, exits = 0;
  void onEnter() override {
    ++enters;
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    ++finishes;
    Scene::onEnterTransitionDidFinish();
  }
  void onExit() override {
    ++exits;
    Scene::onExit();
  }
};

CountingScene* colouredScene(tlColor3B c) {
  CountingScene* s = TesselNode::node<CountingScene>();
  s->addChild(ColorLayer::layerWithColor(tlc4(c.r, c.g, c.b, 255)));
  return s;
}

constexpr tlColor3B kRed{255, 0, 0};
constexpr tlColor3B kBlue{0, 0, 255};

class TransitionTest : public EngineGLTest {
 protected:
  Director* director() { return Director::sharedDirector(); }
  bool touchesOn() { return TouchDispatcher::sharedDispatcher()->dispatchEvents(); }
  // One frame makes red the running, drawn scene before any transition is pushed or replaced.
  CountingScene* runRed() {
    CountingScene* red = colouredScene(kRed);
    director()->runWithScene(red);
    stepper_.frame();
    return red;
  }
  // Blue pixels among the centres of the 8 x 12 tiles of the last read-back.
  int blueTiles() {
    int blue = 0;
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 12; ++j) blue += pixelNear(i * 40 + 20, j * 40 + 20, kBlue) ? 1 : 0;
    return blue;
  }
};
}  // namespace

TEST_F(TransitionTest, MoveInFromBelowPushedOverARunningScene) {
  CountingScene* red = runRed();
  CountingScene* blue = colouredScene(kBlue);
  director()->pushScene(MoveInBTransition::transitionWithDuration(0.2f, blue));
  // Touches go off as soon as the transition is pushed, before any frame.
  EXPECT_FALSE(touchesOn());
  // One screen height below: blue is at y -480. red has not exited, because it is still drawn as
  // the outgoing scene.
  stepper_.frame();  // the switch: the transition runs, blue enters through it
  EXPECT_EQ(blue->enters, 1);
  EXPECT_EQ(blue->position(), (Point{0, -480}));
  EXPECT_EQ(red->exits, 0);

  // The action's first step applies t = 0; each later frame adds 1/60 s. Six frames on, the
  // eased boundary (ease-out rate 2: the square root of the time) is where the picture splits.
  stepper_.advance(6 * DirectorStepper::kFrame);
  // Five frames of time count, so t = (5/60)/0.2 ≈ 0.417. √t ≈ 0.645 gives y ≈ -480 × 0.355 ≈
  // -170, and a boundary near 310, with blue in the read-back rows below it and red above.
  float t = (5.0f / 60) / 0.2f;
  EXPECT_NEAR(blue->position().y, -480 * (1 - std::sqrt(t)), 0.5);
  readPixels();
  int boundary = int(480 + blue->position().y);
  EXPECT_TRUE(pixelNear(160, boundary - 3, kBlue));
  EXPECT_TRUE(pixelNear(160, boundary + 3, kRed));

  // The effect's last step, then the hand-over one frame later.
  int frames = 0;
  while (blue->position().y != 0 && frames++ < 30) stepper_.frame();
  // On the frame the effect finishes, the transition is still running: touches stay off and blue's
  // finish has not fired.
  EXPECT_TRUE(dynamic_cast<TransitionScene*>(director()->runningScene()) != nullptr);
  EXPECT_FALSE(touchesOn());
  EXPECT_EQ(blue->finishes, 0);
  // The hand-over frame. A push keeps red under blue on the stack, still visible. blue is not
  // entered a second time, and touches come back on.
  stepper_.frame();
  EXPECT_EQ(director()->runningScene(), blue);
  ASSERT_EQ(director()->scenesStack().size(), 2u);
  EXPECT_EQ(director()->scenesStack()[0].get(), red);
  EXPECT_EQ(director()->scenesStack()[1].get(), blue);
  EXPECT_EQ(red->exits, 1);
  EXPECT_TRUE(red->visible());
  EXPECT_EQ(blue->enters, 1);
  EXPECT_EQ(blue->finishes, 1);
  EXPECT_TRUE(touchesOn());
  stepper_.frame();
  readPixels();
  EXPECT_TRUE(pixelNear(160, 240, kBlue));

  // Popping back shows the outgoing scene again.
  director()->popScene();
  stepper_.frame();
  readPixels();
  EXPECT_TRUE(pixelNear(160, 240, kRed));
}

TEST_F(TransitionTest, TurnOffTilesReplacingTheRunningScene) {
  CountingScene* red = runRed();
  CountingScene* blue = colouredScene(kBlue);
  director()->replaceScene(TurnOffTilesTransition::transitionWithDuration(1.0f, blue));
  stepper_.frame();
  readPixels();
  // On the first frame of the replace, no tile has turned off yet.
  EXPECT_EQ(blueTiles(), 0);

  // The first step applies t = 0, so one extra frame makes the elapsed share 0.5: 48 of the 96
  // tiles.
  stepper_.advance(0.5 + DirectorStepper::kFrame);  // the first step applies t = 0
  ASSERT_NE(red->grid(), nullptr);
  auto* grid = static_cast<TiledGrid3D*>(red->grid());
  auto tilesOff = [grid] {
    int off = 0;
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 12; ++j) off += grid->tile(tlg(i, j)) == tlQuad3{} ? 1 : 0;
    return off;
  };
  // Float time steps may land a hair before the exact share.
  readPixels();
  EXPECT_NEAR(tilesOff(), 48, 1);
  EXPECT_EQ(blueTiles(), tilesOff());
  stepper_.advance(0.25);
  readPixels();
  // At 0.75 of the duration, three quarters of the tiles are off: 72.
  EXPECT_NEAR(tilesOff(), 72, 1);
  EXPECT_EQ(blueTiles(), tilesOff());

  // The last step: finished, grid stopped, red hidden.
  int frames = 0;
  while (red->visible() && frames++ < 30) stepper_.frame();
  EXPECT_FALSE(red->grid()->active());
  EXPECT_FALSE(red->visible());
  EXPECT_FALSE(touchesOn());
  stepper_.frame();
  EXPECT_EQ(director()->runningScene(), blue);
  // A replace drops red, leaving only blue on the stack.
  ASSERT_EQ(director()->scenesStack().size(), 1u);
  EXPECT_EQ(red->exits, 1);
  EXPECT_TRUE(touchesOn());
  readPixels();
  EXPECT_EQ(blueTiles(), 96);
}

TEST_F(TransitionTest, FadeGoesThroughOpaqueBlackHalfWay) {
  runRed();
  CountingScene* blue = colouredScene(kBlue);
  director()->replaceScene(FadeTransition::transitionWithDuration(1.0f, blue));
  stepper_.frame();
  stepper_.advance(0.25 + DirectorStepper::kFrame);
  readPixels();
  // A quarter of the way, red is faded halfway to black. Half way is pure black, and three
  // quarters is blue at half.
  EXPECT_TRUE(pixelNear(160, 240, tlc3(128, 0, 0), 12));
  stepper_.advance(0.25);
  readPixels();
  EXPECT_TRUE(pixelNear(160, 240, tlc3(0, 0, 0)));
  stepper_.advance(0.25);
  readPixels();
  EXPECT_TRUE(pixelNear(160, 240, tlc3(0, 0, 128), 12));
  int frames = 0;
  while (director()->runningScene() != blue && frames++ < 30) stepper_.frame();
  EXPECT_EQ(director()->runningScene(), blue);
  // After the hand-over, the fade's colour layer is no longer a child of the running scene.
  EXPECT_EQ(director()->runningScene()->getChildByTag(kSceneFade), nullptr);
}

TEST_F(TransitionTest, MisuseAndATransitionNeverRun) {
  CountingScene* red = runRed();
  // A null incoming scene fails an assertion. Passing the running scene itself throws a
  // NamedException instead and leaves touches on.
  EXPECT_THROW(TransitionScene::transitionWithDuration(1, nullptr), AssertionFailure);
  EXPECT_THROW(TransitionScene::transitionWithDuration(1, red), NamedException);
  EXPECT_TRUE(touchesOn());
  {
    AutoreleasePool pool;
    // Creating a transition captures the running scene as outScene and turns touches off. Draining
    // the pool destroys it unrun and turns them back on.
    TransitionScene* unused = FadeTransition::transitionWithDuration(1, colouredScene(kBlue));
    EXPECT_EQ(unused->outScene(), red);
    EXPECT_FALSE(touchesOn());
  }
  // Dropped without running, it gives the touches back.
  EXPECT_TRUE(touchesOn());
}

TEST_F(TransitionTest, EveryEffectHandsOverToTheIncomingScene) {
  using Make = std::function<TransitionScene*(Scene*)>;
  const float d = 0.25f;
  const std::vector<std::pair<std::string, Make>> makers = {
      {"MoveInL", [&](Scene* s) { return MoveInLTransition::transitionWithDuration(d, s); }},
      {"MoveInR", [&](Scene* s) { return MoveInRTransition::transitionWithDuration(d, s); }},
      {"MoveInT", [&](Scene* s) { return MoveInTTransition::transitionWithDuration(d, s); }},
      {"SlideInL", [&](Scene* s) { return SlideInLTransition::transitionWithDuration(d, s); }},
      {"SlideInR", [&](Scene* s) { return SlideInRTransition::transitionWithDuration(d, s); }},
      {"SlideInT", [&](Scene* s) { return SlideInTTransition::transitionWithDuration(d, s); }},
      {"SlideInB", [&](Scene* s) { return SlideInBTransition::transitionWithDuration(d, s); }},
      {"RotoZoom", [&](Scene* s) { return RotoZoomTransition::transitionWithDuration(d, s); }},
      {"JumpZoom", [&](Scene* s) { return JumpZoomTransition::transitionWithDuration(d, s); }},
      {"ShrinkGrow", [&](Scene* s) { return ShrinkGrowTransition::transitionWithDuration(d, s); }},
      {"FlipX", [&](Scene* s) { return FlipXTransition::transitionWithDuration(d, s, kOrientationRightOver); }},
      {"FlipY", [&](Scene* s) { return FlipYTransition::transitionWithDuration(d, s, kOrientationUpOver); }},
      {"FlipAngular", [&](Scene* s) { return FlipAngularTransition::transitionWithDuration(d, s, 0); }},
      {"ZoomFlipX", [&](Scene* s) { return ZoomFlipXTransition::transitionWithDuration(d, s, 0); }},
      {"ZoomFlipY", [&](Scene* s) { return ZoomFlipYTransition::transitionWithDuration(d, s, 1); }},
      {"ZoomFlipAngular", [&](Scene* s) { return ZoomFlipAngularTransition::transitionWithDuration(d, s, 1); }},
      {"FadeWhite", [&](Scene* s) { return FadeTransition::transitionWithDuration(d, s, tlWHITE); }},
      {"SplitCols", [&](Scene* s) { return SplitColsTransition::transitionWithDuration(d, s); }},
      {"SplitRows", [&](Scene* s) { return SplitRowsTransition::transitionWithDuration(d, s); }},
      {"FadeTR", [&](Scene* s) { return FadeTRTransition::transitionWithDuration(d, s); }},
      {"FadeBL", [&](Scene* s) { return FadeBLTransition::transitionWithDuration(d, s); }},
      {"FadeUp", [&](Scene* s) { return FadeUpTransition::transitionWithDuration(d, s); }},
      {"FadeDown", [&](Scene* s) { return FadeDownTransition::transitionWithDuration(d, s); }},
      {"PageTurn", [&](Scene* s) { return PageTurnTransition::transitionWithDuration(d, s, false); }},
      {"PageTurnBack", [&](Scene* s) { return PageTurnTransition::transitionWithDuration(d, s, true); }},
  };
  // Flipped before each use, so colours alternate starting with blue, and every incoming scene
  // differs from the one it replaces.
  bool red = true;
  runRed();
  for (const auto& [name, make] : makers) {
    red = !red;
    CountingScene* next = colouredScene(red ? kRed : kBlue);
    TransitionScene* t = make(next);
    // These effects report the outgoing scene drawn on top. All others report the incoming one.
    const std::vector<std::string> outOnTop = {"SlideInL", "SlideInT", "FadeTR", "FadeBL", "FadeUp", "FadeDown", "PageTurn"};
    EXPECT_EQ(t->inSceneOnTop(), std::find(outOnTop.begin(), outOnTop.end(), name) == outOnTop.end()) << name;
    director()->replaceScene(t);
    // Three frames beyond the duration cover the first step's t = 0, the last step and the
    // hand-over frame.
    stepper_.advance(d + 3 * DirectorStepper::kFrame);
    EXPECT_EQ(director()->runningScene(), next) << name;
    EXPECT_TRUE(touchesOn()) << name;
    stepper_.frame();
    readPixels();
    EXPECT_TRUE(pixelNear(160, 240, red ? kRed : kBlue)) << name;
    // A corner sample as well as the centre catches effects that have not uncovered the whole
    // screen.
    EXPECT_TRUE(pixelNear(20, 20, red ? kRed : kBlue)) << name;
  }
}
