// The widget fixture: a running scene with one touch layer, over the screen fixture.
#include "widgets/WidgetTest.h"

#include "foundation/Bundle.h"
#include "tessel2d/Director.h"
#include "tessel2d/TextureMgr.h"

// The bundle is reset to an empty resource root before any art loads, and one frame runs so the
// scene is live when the test starts.
void WidgetTest::SetUp() {
  GameTest::SetUp();
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  scene_ = Scene::node();
  layer_ = HostLayer::node();
  layer_->setIsTouchEnabled(true);
  scene_->addChild(layer_);
  Director::sharedDirector()->runWithScene(scene_);
  frame();
}

void WidgetTest::TearDown() {
  GameTest::TearDown();
  TextureMgr::sharedTextureMgr()->removeAllTextures();
}

// Returns the slice after effectsSeen_: with 2 seen of 5 it gives the last 3; a list shorter than
// seen gives an empty slice through the min.
std::vector<std::string> WidgetTest::newEffects() {
  std::vector<std::string> all = effectsPlayed();
  std::vector<std::string> fresh(all.begin() + long(std::min(effectsSeen_, all.size())), all.end());
  effectsSeen_ = all.size();
  return fresh;
}

TouchSet WidgetTest::touchAt(Point gl) {
  // Flips y into the touch's point: engine y 60 becomes 420.
  return TouchSet{Touch::touchBegan(nullptr, nullptr, Point{gl.x, 480 - gl.y}, 1, 0)};
}
