// The widget fixture: scene, touches through the dispatcher, sounds and screenshots.
#include "WidgetTest.h"

#include <filesystem>

#include "audio/SoundPlayer.h"
#include "foundation/Bundle.h"
#include "support/ImageFiles.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TextureMgr.h"
#include "tessel2d/TouchDispatcher.h"

void WidgetTest::SetUp() {
  EngineGLTest::SetUp();
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  SoundPlayer::setSharedPlayer(&sounds_);
  scene_ = Scene::node();
  layer_ = Layer::node();
  layer_->setIsTouchEnabled(true);
  scene_->addChild(layer_);
  Director::sharedDirector()->runWithScene(scene_);
  stepper_.frame();
}

void WidgetTest::TearDown() {
  if (touch_) up(Point{-1000, -1000});
  EngineGLTest::TearDown();
  TextureMgr::sharedTextureMgr()->removeAllTextures();
  SoundPlayer::setSharedPlayer(nullptr);
}

namespace {
Point viewPoint(Point gl) { return Point{gl.x, 480 - gl.y}; }
}  // namespace

void WidgetTest::down(Point gl) {
  touch_ = Ref<Touch>(Touch::touchBegan(nullptr, nullptr, viewPoint(gl), 1, clock_.now()));
  TouchDispatcher::sharedDispatcher()->touchesBegan(TouchSet{touch_.get()}, nullptr);
}

void WidgetTest::move(Point gl) {
  touch_->update(TouchPhase::Moved, viewPoint(gl), clock_.now());
  TouchDispatcher::sharedDispatcher()->touchesMoved(TouchSet{touch_.get()}, nullptr);
}

void WidgetTest::up(Point gl) {
  Ref<Touch> touch = std::move(touch_);
  touch->update(TouchPhase::Ended, viewPoint(gl), clock_.now());
  TouchDispatcher::sharedDispatcher()->touchesEnded(TouchSet{touch.get()}, nullptr);
}

void WidgetTest::tap(Point gl) {
  down(gl);
  up(gl);
}

std::vector<std::string> WidgetTest::playedSounds() {
  std::vector<std::string> played;
  const std::string prefix = "playEffect ";
  for (; soundsSeen_ < sounds_.calls.size(); ++soundsSeen_) {
    const std::string& call = sounds_.calls[soundsSeen_];
    if (call.rfind(prefix, 0) == 0) played.push_back(call.substr(prefix.size()));
  }
  return played;
}

void WidgetTest::saveScreenshot(const std::string& name) {
  stepper_.frame();
  std::vector<uint8_t> pixels = readPixels();
  ASSERT_EQ(pixels.size(), size_t(320 * 480 * 4));
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  std::filesystem::create_directories(VONDREL_SCREENS_DIR);
  testimg::writeFile(std::string(VONDREL_SCREENS_DIR) + "/" + name + ".png", testimg::png(320, 480, pixels));
}
