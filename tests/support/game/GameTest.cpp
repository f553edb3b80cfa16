// The screen fixture: folders, sounds, events, frames, fingers and screenshots.
#include "support/game/GameTest.h"

#include <GLES/gl.h>

#include <filesystem>

#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "foundation/UserDefaults.h"
#include "support/SoundCalls.h"
#include "support/engine/TouchInjector.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/Application.h"
#include "ui/Display.h"
#include "ui/LaunchOptions.h"
#include "ui/Window.h"

#ifndef VONDREL_SCREENS_DIR
#error "the test build names the folder the screenshots go to"
#endif
#ifndef VONDREL_REFERENCE_SCREENS_DIR
#error "the test build names the folder of the reviewed reference pictures"
#endif

// The folders and the player hold until the reset that ends the test.
void GameTest::SetUp() {
  EngineGLTest::SetUp();
  // Listens from the first thing a fixture builds to the last thing the reset winds down.
  log_ = std::make_unique<LogCapture>();
  // Before anything can load the store or write a document.
  UserDefaults::setStorageFolder(folder_.folder("data"));
  Bundle::setDocumentsFolder(folder_.folder("Documents"));
  SoundPlayer::setSharedPlayer(&sounds_);
  events_ = std::make_unique<EventRecorder>();
  lifetimes_.install();
  lifetimes_.setKeptOnPurpose(&EventRecorder::referencesTo);
  // The test's own steps between two frames are a pass of the run loop too: what they
  // autoreleased goes before the next frame, as the program's pool drains after every pass.
  stepper_.setBeforeFrame([this] {
    if (AutoreleasePool* pool = AutoreleasePool::current()) pool->drain();
    leaveUnrasterised(true);
  });
  stepper_.setAfterFrame([this] {
    leaveUnrasterised(false);
    touchedSinceFrame_ = false;
    for (const LifetimeWatch::Kept& k : lifetimes_.tick())
      ADD_FAILURE() << k.text() << ", is still alive " << k.ticks << " frames later";
  });
}

void GameTest::TearDown() {
  // The recorder observes the notification centre, which the reset ends.
  events_.reset();
  // What the test autoreleased goes first; then nothing let go may be left.
  if (AutoreleasePool* pool = AutoreleasePool::current()) pool->drain();
  for (const LifetimeWatch::Kept& k : lifetimes_.stillAlive())
    ADD_FAILURE() << k.text() << ", is still alive at the end of the test";
  stepper_.setBeforeFrame(nullptr);
  stepper_.setAfterFrame(nullptr);
  EngineGLTest::TearDown();
  checkFaults();
  log_.reset();
}

void GameTest::checkFaults() {
  if (!log_) return;
  std::vector<bool> seen(expectedFaults_.size(), false);
  for (const std::string& line : log_->faults()) {
    bool expected = false;
    for (size_t i = 0; i < expectedFaults_.size(); ++i) {
      if (line.find(expectedFaults_[i]) == std::string::npos) continue;
      expected = seen[i] = true;
    }
    if (!expected) ADD_FAILURE() << "fault logged that the test did not expect: " << line;
  }
  for (size_t i = 0; i < expectedFaults_.size(); ++i)
    if (!seen[i]) ADD_FAILURE() << "expected a fault containing \"" << expectedFaults_[i] << "\", and none was logged";
  log_->clear();
  expectedFaults_.clear();
}

void GameTest::frame(double dt) { stepper_.frame(dt); }

namespace {
// The director's view while its context is the current one (no other context is touched).
EAGLView* currentView() {
  EAGLView* view = Director::hasSharedDirector() ? Director::sharedDirector()->openGLView() : nullptr;
  return view && view->isCurrentContext() ? view : nullptr;
}
}  // namespace

void GameTest::leaveUnrasterised(bool unrasterised) {
  EAGLView* view = currentView();
  if (!view) return;
  if (unrasterised) {
    // The game never scissors; the overlays that do restore the box and the switch they found.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
  } else {
    glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, GLsizei(view->surfaceSize().width), GLsizei(view->surfaceSize().height));
    unrasterised_ = true;
  }
}

void GameTest::drawAgain() {
  EAGLView* view = currentView();
  if (!view) return;
  Director* director = Director::sharedDirector();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  director->applyLandscape();
  if (Scene* scene = director->runningScene()) scene->visit();
  glPopMatrix();
  // Presenting draws the overlay views into the frame, as every frame's end does.
  view->swapBuffers();
  unrasterised_ = false;
}

void GameTest::beforeReadBack() {
  if (touchedSinceFrame_) {
    ADD_FAILURE() << "the screen was read right after a touch: no frame has drawn what the touch did yet; "
                     "step a frame (frame()) before reading";
  }
  if (unrasterised_) drawAgain();
}

void GameTest::touched() {
  touchedSinceFrame_ = true;
  forgetReadBack();
}

void GameTest::step(double seconds) { stepper_.advance(seconds); }

namespace {
// Touches go where the platform sends them: to the key window, whichever window that is.
TouchInjector fingerOn(const VirtualClock* clock) { return TouchInjector(Window::keyWindow(), clock); }
}  // namespace

// Each touch is one event of the run loop, with the pool the loop drains after it: what a handler
// autoreleases (a scene it replaced, a layer it removed) goes with the event, not with the test.
bool GameTest::press(Point p, uint64_t finger) {
  if (!Window::keyWindow()) return false;
  AutoreleasePool pool;
  touched();
  return fingerOn(&clock_).down(TouchInjector::fromGL(p), finger);
}

bool GameTest::moveTo(Point p, uint64_t finger) {
  if (!Window::keyWindow()) return false;
  AutoreleasePool pool;
  touched();
  return fingerOn(&clock_).move(TouchInjector::fromGL(p), finger);
}

bool GameTest::release(Point p, uint64_t finger) {
  if (!Window::keyWindow()) return false;
  AutoreleasePool pool;
  touched();
  return fingerOn(&clock_).up(TouchInjector::fromGL(p), finger);
}

void GameTest::tap(Point p, uint64_t finger) {
  press(p, finger);
  release(p, finger);
}

void GameTest::drag(Point from, Point to, int steps, uint64_t finger) {
  press(from, finger);
  frame();
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / float(steps);
    moveTo(Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, finger);
    frame();
  }
  release(to, finger);
}

void GameTest::expectScreen(const std::string& name) {
  EAGLView* view = Director::hasSharedDirector() ? Director::sharedDirector()->openGLView() : nullptr;
  std::vector<uint8_t> rgba = readPixels();
  if (!view || rgba.empty()) {
    ADD_FAILURE() << "no frame to compare as " << name;
    return;
  }
  Size size = view->surfaceSize();
  ::testing::AssertionResult matches = screens::matchesReference(name, rgba, int(size.width), int(size.height),
                                                                 VONDREL_REFERENCE_SCREENS_DIR, VONDREL_SCREENS_DIR);
  if (!matches) ADD_FAILURE() << matches.message();
}

::testing::AssertionResult GameTest::screenMatches(const std::string& name) {
  EAGLView* view = Director::hasSharedDirector() ? Director::sharedDirector()->openGLView() : nullptr;
  std::vector<uint8_t> rgba = readPixels();
  if (!view || rgba.empty()) return ::testing::AssertionFailure() << "no frame to compare as " << name;
  Size size = view->surfaceSize();
  return screens::sameAsReference(name, rgba, int(size.width), int(size.height), VONDREL_REFERENCE_SCREENS_DIR);
}

std::string GameTest::saveScreenshot(const std::string& name) {
  EAGLView* view = Director::hasSharedDirector() ? Director::sharedDirector()->openGLView() : nullptr;
  std::vector<uint8_t> rgba = readPixels();
  if (!view || rgba.empty()) {
    ADD_FAILURE() << "no frame to save as " << name;
    return "";
  }
  std::error_code ec;
  std::filesystem::create_directories(VONDREL_SCREENS_DIR, ec);
  std::string path = std::string(VONDREL_SCREENS_DIR) + "/" + name + ".png";
  Size size = view->surfaceSize();
  if (!writePNG(path, rgba.data(), int(size.width), int(size.height))) {
    ADD_FAILURE() << "cannot write " << path;
    return "";
  }
  return path;
}

std::vector<std::string> GameTest::effectsPlayed() const {
  return soundCalls(sounds_, "playEffect");
}

EventRecorder& GameTest::recordEvents(const std::vector<std::string>& names) {
  for (const std::string& name : names) events_->observe(name);
  return *events_;
}

::testing::AssertionResult GameTest::launch(ApplicationDelegate* delegate) {
  Director::purgeSharedDirector();
  LaunchOptions options;
  options.headless = true;
  std::string error;
  {
    // As the program does: what launching autoreleases goes before anything else runs.
    AutoreleasePool pool;
    if (!Application::sharedApplication()->launch(delegate, options, error)) {
      return ::testing::AssertionFailure() << "launch failed: " << error;
    }
  }
  keepGLDriverLoaded();
  return ::testing::AssertionSuccess();
}

void GameTest::terminate() { Application::resetShared(); }
