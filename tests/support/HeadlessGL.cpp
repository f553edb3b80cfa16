// The shared headless GL fixture: the program's display and surface code on SDL's offscreen driver.
#include "support/HeadlessGL.h"

#include <cstdlib>
#include <ostream>

#include "ui/Display.h"

// The channels are widened to int so uint8_t values print as numbers, not characters.
std::ostream& operator<<(std::ostream& os, const RGBA& c) {
  return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Any non-empty value other than exactly "0" counts as set, so "false" or "no" still require GL.
bool glRequired() {
  const char* v = std::getenv("VONDREL_REQUIRE_GL");
  return v && *v && std::string(v) != "0";
}

bool HeadlessGL::openDisplay(std::string* error) {
  // A display opened earlier is reused, so only the first call's options (headless, scale 1) ever
  // apply.
  if (Display::shared()) return true;
  LaunchOptions options;
  options.headless = true;
  options.scale = 1;
  std::string reason;
  if (!Display::open(options, reason)) {
    if (error) *error = reason;
    return false;
  }
  return true;
}

// On failure surface_ stays null and error_ holds the reason, so ok() is false. The context is
// made current only when a surface exists.
HeadlessGL::HeadlessGL(ColorFormat color, unsigned depthFormat, Size size) : color_(color) {
  if (!openDisplay(&error_)) return;
  surface_ = GLSurface::surfaceWithSize(size, color, depthFormat, error_);
  if (surface_) makeCurrent();
}

// The current context is cleared only if it is this surface's, so a context another fixture made
// current is left alone.
HeadlessGL::~HeadlessGL() {
  if (surface_ && GLContext::currentContext() == surface_->context()) GLContext::setCurrentContext(nullptr);
  surface_ = nullptr;
}

void HeadlessGL::makeCurrent() {
  if (!surface_) return;
  surface_->makeCurrent();
  glViewport(0, 0, surface_->width(), surface_->height());
}

bool HeadlessGL::present() { return surface_ && surface_->present(); }

std::vector<uint8_t> HeadlessGL::readPixels() {
  std::vector<uint8_t> rgba;
  if (surface_) surface_->readPixels(rgba);
  return rgba;
}

RGBA HeadlessGL::pixel(int x, int y) {
  std::vector<uint8_t> rgba = readPixels();
  int w = width(), h = height();
  // Out-of-range coordinates or a short buffer give (0, 0, 0, 0): transparent, unlike RGBA's
  // default opaque alpha of 255.
  if (x < 0 || y < 0 || x >= w || y >= h || rgba.size() < size_t(w) * h * 4) return RGBA{0, 0, 0, 0};
  // The buffer is top row first and GL's origin is bottom-left, so GL row y is buffer row h - 1 -
  // y. For example, h = 480 and y = 0 reads row 479.
  const uint8_t* p = rgba.data() + (size_t(h - 1 - y) * w + x) * 4;
  return RGBA{p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult HeadlessGL::pixelNear(int x, int y, RGBA expected, int tolerance) {
  // Any negative tolerance, not only the default -1, selects the per-format default.
  if (tolerance < 0) tolerance = defaultTolerance();
  RGBA got = pixel(x, y);
  auto near = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
  // Alpha is skipped for RGB565, since that buffer has no alpha to compare.
  if (near(got.r, expected.r) && near(got.g, expected.g) && near(got.b, expected.b) &&
      (color_ == ColorFormat::RGB565 || near(got.a, expected.a)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got << ", expected " << expected
                                       << " within " << tolerance;
}

bool HeadlessGL::writePNG(const std::string& path) {
  std::vector<uint8_t> rgba = readPixels();
  // An empty read-back returns false without writing any file.
  return !rgba.empty() && ::writePNG(path, rgba.data(), width(), height());
}
