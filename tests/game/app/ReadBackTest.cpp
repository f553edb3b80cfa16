// The screen fixture's read-back: the screen read right after a touch, before a frame has drawn
// what the touch did, fails the test; read after a frame, it shows the touch's outcome.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/game/GameTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"

namespace {

constexpr tlColor3B kUntouched{40, 40, 90};
constexpr tlColor3B kTouched{240, 200, 40};

// The whole screen, turning yellow when a finger comes down on it.
struct TouchedLayer : ColorLayer {
  static TouchedLayer* node() = delete;
  bool tlTouchesBegan(const TouchSet&, Event*) override {
    setColor(kTouched);
    return true;
  }
};

class ReadBackTest : public GameTest {};

}  // namespace

TEST_F(ReadBackTest, AReadRightAfterATouchFailsAndOneAfterAFrameShowsIt) {
  Scene* scene = Scene::node();
  auto* layer = ColorLayer::layerWithColor<TouchedLayer>(tlc4(kUntouched.r, kUntouched.g, kUntouched.b, 255), 320, 480);
  layer->setIsTouchEnabled(true);
  scene->addChild(layer);
  Director::sharedDirector()->runWithScene(scene);

  struct Case {
    const char* what;
    std::function<void()> read;
  };
  const Case cases[] = {
      {"readPixels", [&] { readPixels(); }},
      // The pixels read before the touch would still answer within the same frame.
      {"pixelAt", [&] { pixelAt(160, 240); }},
      {"saveScreenshot", [&] { saveScreenshot("read-back-after-touch"); }},
      {"screenMatches", [&] { (void)screenMatches("read-back-after-touch"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer->setColor(kUntouched);
    frame();
    ASSERT_TRUE(pixelNear(160, 240, kUntouched));
    tap(Point(160, 240));
    EXPECT_NONFATAL_FAILURE(c.read(), "step a frame");
    frame();
    EXPECT_TRUE(pixelNear(160, 240, kTouched));
  }
}
