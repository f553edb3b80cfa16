// The GL fixture: headless display, window, attached director, read-back.
#include "support/engine/EngineGLTest.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/HeadlessGL.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/Display.h"
#include "ui/Screen.h"
#include "ui/Window.h"

bool ensureHeadlessDisplay(std::string* error) { return HeadlessGL::openDisplay(error); }

// Collects the loaded shared objects whose path contains "_dri.so" or "libgallium".
void keepGLDriverLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        // The name can be null or empty, as for the main program.
        std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("_dri.so") != std::string::npos || name.find("libgallium") != std::string::npos) {
          static_cast<std::vector<std::string>*>(data)->push_back(name);
        }
        return 0;
      },
      &drivers);
  // An extra reference that is never dropped; RTLD_NODELETE keeps it mapped through dlclose.
  for (const std::string& name : drivers) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The order matters. The base setup comes first, then REQUIRE_GL ends the test when no display
// opens. The window and touches are set up before the director attaches, and drivers are pinned
// last, once attaching has loaded them.
void EngineGLTest::SetUp() {
  EngineTest::SetUp();
  std::string error;
  REQUIRE_GL(ensureHeadlessDisplay(&error), error);
  window_ = Window::windowWithFrame(Screen::mainScreen()->bounds());
  window_->makeKeyAndVisible();
  touches_.setWindow(window_.get());
  Director* director = Director::sharedDirector();
  // Asks for one frame every sixtieth of a second.
  director->setAnimationInterval(1.0 / 60);
  ASSERT_TRUE(director->attachInWindow(window_.get()));
  keepGLDriverLoaded();
}

void EngineGLTest::TearDown() {
  // Touches still down are cancelled at the test clock's time before the base teardown, and the
  // window is released last.
  if (window_) window_->cancelAllTouches(clock_.now());
  EngineTest::TearDown();
  window_ = nullptr;
}

std::vector<uint8_t> EngineGLTest::readPixels() {
  beforeReadBack();
  pixels_.clear();
  // Records which frame the pixels belong to, so pixelAt() can tell when the cache is stale.
  pixelsFrame_ = stepper_.framesRun();
  EAGLView* view = Director::sharedDirector()->openGLView();
  Display* display = Display::shared();
  // Returns empty pixels without a GL view or an open display.
  if (!view || !display) return pixels_;
  Size s = view->surfaceSize();
  // A failed read-back leaves the cache empty rather than partly filled.
  if (!display->readRenderbuffer(view->renderbuffer(), int(s.width), int(s.height), pixels_)) pixels_.clear();
  return pixels_;
}

tlColor4B EngineGLTest::pixelAt(int x, int y) {
  // Reads back again only when nothing is cached or frames have run since the last read.
  if (pixels_.empty() || pixelsFrame_ != stepper_.framesRun()) readPixels();
  EAGLView* view = Director::sharedDirector()->openGLView();
  int w = int(view->surfaceSize().width), h = int(view->surfaceSize().height);
  // Out-of-range coordinates or a short buffer give a default tlColor4B.
  if (x < 0 || y < 0 || x >= w || y >= h || pixels_.size() < size_t(w * h * 4)) return tlColor4B{};
  // Flips GL's bottom-left row y into the top-first buffer row h - 1 - y.
  size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
  return tlColor4B{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

::testing::AssertionResult EngineGLTest::pixelNear(int x, int y, tlColor3B expected, int tolerance) {
  // Compares only red, green and blue, and tolerance is used exactly as given.
  tlColor4B p = pixelAt(x, y);
  if (std::abs(p.r - expected.r) <= tolerance && std::abs(p.g - expected.g) <= tolerance &&
      std::abs(p.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p.r) << ", " << int(p.g)
                                       << ", " << int(p.b) << "), expected (" << int(expected.r) << ", "
                                       << int(expected.g) << ", " << int(expected.b) << ") within " << tolerance;
}
