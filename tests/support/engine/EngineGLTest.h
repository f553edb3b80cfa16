// Engine fixture with real drawing: a headless display, a 320 x 480 window with the director's
// GL view attached (RGB565, as the game runs), frame stepping, touch injection through the
// window, and pixel read-back of the director's colour buffer with a tolerance for RGB565.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Ref.h"
#include "support/engine/EngineTest.h"
#include "support/engine/TouchInjector.h"
#include "tessel2d/Types.h"

class Window;

class EngineGLTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  Window* window() const { return window_.get(); }
  // The director's colour buffer as RGBA rows, top row first (empty when it cannot be read).
  std::vector<uint8_t> readPixels();
  // The pixel at an engine point (origin bottom-left) of the last read-back, read again once a
  // frame has run since: a check never looks at an older frame.
  tlColor4B pixelAt(int x, int y);
  // Whether the pixel at an engine point is within `tolerance` of the colour on each channel
  // (RGB565 keeps 5 or 6 bits per channel, so exact values do not survive).
  ::testing::AssertionResult pixelNear(int x, int y, tlColor3B expected, int tolerance = 8);

  Ref<Window> window_;
  TouchInjector touches_{nullptr, &clock_};

  // Called before every read-back: a fixture that leaves frames unrasterised draws this one now.
  virtual void beforeReadBack() {}
  // The next pixel check reads the buffer again, even within the same frame.
  void forgetReadBack() { pixelsFrame_ = -1; }

 private:
  std::vector<uint8_t> pixels_;
  int pixelsFrame_ = -1;  // the stepper's frame count at the read-back
};

// Opens the headless display once for the whole test program (the shell's HeadlessGL keeps it
// open). Returns false with a message when it cannot be opened.
bool ensureHeadlessDisplay(std::string* error = nullptr);

// Keeps the GL driver loaded until the process ends, even when the display closes. Closing the
// display unloads the driver, and the leak checker can then no longer tell that the memory the
// driver keeps until exit is the driver's (it would blame the test). Call once a GL context exists.
void keepGLDriverLoaded();
