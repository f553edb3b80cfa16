// HeadlessGL: a current OpenGL ES 1.1 context with a 320 x 480 offscreen framebuffer (RGB565 or
// RGBA8, optional depth) on SDL's offscreen driver, built on the program's own surface code, with
// pixel read-back and comparisons tolerant of RGB565 rounding.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "ui/GLES.h"
#include "ui/GLSurface.h"

struct RGBA {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const RGBA&) const = default;
};
std::ostream& operator<<(std::ostream& os, const RGBA& c);

// Whether a test that cannot get GL fails instead of skipping: scripts/test sets
// VONDREL_REQUIRE_GL=1, so a broken GL set-up cannot pass half-skipped there, while a developer's
// machine without GL still runs the rest.
bool glRequired();

// In a test body or SetUp: when `available` is false, ends the test as a failure or a skip.
#define REQUIRE_GL(available, reason)                                         \
  do {                                                                        \
    if (!(available)) {                                                       \
      if (glRequired()) GTEST_FAIL() << "no headless GL: " << (reason);       \
      else GTEST_SKIP() << "no headless GL: " << (reason);                    \
    }                                                                         \
  } while (0)

class HeadlessGL {
 public:
  // depthFormat: 0, GL_DEPTH_COMPONENT16_OES or GL_DEPTH_COMPONENT24_OES. Check ok() after.
  explicit HeadlessGL(ColorFormat color = ColorFormat::RGB565, unsigned depthFormat = 0, Size size = {320, 480});
  ~HeadlessGL();
  HeadlessGL(const HeadlessGL&) = delete;
  HeadlessGL& operator=(const HeadlessGL&) = delete;

  // Opens the offscreen display once for the whole test program (it stays open). Returns whether
  // it is open; a reason goes to `error` when not.
  static bool openDisplay(std::string* error = nullptr);

  bool ok() const { return surface_ != nullptr; }
  const std::string& error() const { return error_; }
  GLSurface* surface() const { return surface_.get(); }
  GLContext* context() const { return surface_ ? surface_->context() : nullptr; }
  ColorFormat colorFormat() const { return color_; }
  int width() const { return surface_ ? surface_->width() : 0; }
  int height() const { return surface_ ? surface_->height() : 0; }

  // Makes the context current with the framebuffer bound and the viewport on the whole surface.
  void makeCurrent();
  // Shows the frame the way the program does (counts a presented frame).
  bool present();

  // The pixel at (x, y) in GL coordinates (origin bottom-left, as the engine draws), read now.
  RGBA pixel(int x, int y);
  // The whole colour buffer, top row first.
  std::vector<uint8_t> readPixels();
  // Compares one pixel, channel by channel, within `tolerance` (default: 8 for RGB565, 1 for RGBA8).
  ::testing::AssertionResult pixelNear(int x, int y, RGBA expected, int tolerance = -1);
  int defaultTolerance() const { return color_ == ColorFormat::RGB565 ? 8 : 1; }
  // Writes the colour buffer as a PNG (for looking at a failure).
  bool writePNG(const std::string& path);

 private:
  Ref<GLSurface> surface_;
  ColorFormat color_;
  std::string error_;
};
