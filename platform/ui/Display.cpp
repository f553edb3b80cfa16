// The SDL window, the process's GL share group, and presenting: the engine's 320 x 480 frame is
// drawn into a texture, which is drawn scaled into the window by the drawing context itself.
#include "ui/Display.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "ui/Application.h"
#include "ui/GLES.h"
#include "ui/Window.h"

namespace {
// Kept open for the process: reopening the window system is slow, and closing it unloads the GL
// driver. Display::close ends it.
constinit SharedInstance<Display> shared_{shared::kProcess};
std::thread::id mainThread;

// The largest integer scale at which 320 x 480 points fit the desktop's usable area.
int fittingScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
  return std::max(1, std::min(usable.w / 320, usable.h / 480));
}
}  // namespace

Display* Display::shared() { return shared_.peek(); }

Display* Display::open(const LaunchOptions& options, std::string& error) {
  return shared_.get([&]() -> Display* {
    auto* d = new Display();
    if (!d->init(options, error)) {
      delete d;
      return nullptr;
    }
    return d;
  });
}

void Display::close() {
  shared_.reset();
}

bool Display::init(const LaunchOptions& options, std::string& error) {
  mainThread = std::this_thread::get_id();
  headless_ = options.headless;
  frameLimit_ = options.frames;
  screenshotAt_ = options.screenshotAt;
  screenshotPath_ = options.screenshotPath;

  // The application handles SIGINT and SIGTERM itself; touches and mouse stay apart.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const char* noDisplay = "no display found; run with --headless to play without one";
  if (headless_) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    // Asking SDL would fall back to its invisible driver (and print the probes' complaints).
    error = noDisplay;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = headless_ ? std::string("cannot start the offscreen video driver: ") + SDL_GetError()
                      : std::string("cannot open the display: ") + SDL_GetError() + "; run with --headless to play without one";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!headless_ && driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = noDisplay;
    return false;
  }
  // Controllers feed the accelerometer; a machine without the subsystem simply has none.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);

  scale_ = options.scale > 0 ? options.scale : headless_ ? 1 : fittingScale();

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  // One extra hold on the GL driver, never given back: closing the display must not unload it,
  // since the leak checker can only name what the driver keeps while the library is mapped.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = std::string("cannot load OpenGL ES: ") + SDL_GetError();
    return false;
  }

  window_ = SDL_CreateWindow("Vondrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale_, 480 * scale_,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  rootContext_ = SDL_GL_CreateContext(window_);
  if (!rootContext_) {
    error = std::string("no OpenGL ES 1.1 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, rootContext_);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::string(version).find("ES-CM 1.1") == std::string::npos) {
    error = std::string("no OpenGL ES 1.1 context (got ") + (version ? version : "nothing") + ")";
    return false;
  }
  // Frames are drawn into a texture of the screen's size and shown with a draw-texture call.
  for (const char* needed : {"GL_OES_framebuffer_object", "GL_OES_texture_npot", "GL_OES_draw_texture"}) {
    if (!gles::hasExtension(needed)) {
      error = std::string("the OpenGL ES driver lacks ") + needed;
      return false;
    }
  }
  // Swap without waiting for the display: the frame timer sets the pace.
  SDL_GL_SetSwapInterval(0);
  return true;
}

namespace gles {
void dropDrawables();
}

Display::~Display() {
  // Every GL object of the share group goes with the display.
  gles::dropDrawables();
  if (rootContext_) {
    SDL_GL_MakeCurrent(window_, rootContext_);
    if (readFbo_) glDeleteFramebuffersOES(1, &readFbo_);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(rootContext_);
  }
  if (loaderWindow_) SDL_DestroyWindow(loaderWindow_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

uint32_t Display::windowID() const { return SDL_GetWindowID(window_); }

void Display::show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

bool Display::makeCurrent(void* context) {
  bool main = std::this_thread::get_id() == mainThread;
  SDL_Window* surface = main ? window_ : loaderWindow_;
  if (!context) return SDL_GL_MakeCurrent(surface ? surface : window_, nullptr) == 0;
  if (!surface) {
    LogFault("GL: no surface for a context on this thread");
    return false;
  }
  if (SDL_GL_MakeCurrent(surface, context) != 0) {
    LogFault("GL: cannot make a context current: %s", SDL_GetError());
    return false;
  }
  return true;
}

void* Display::currentContext() const { return SDL_GL_GetCurrentContext(); }

void* Display::createContext() {
  bool main = std::this_thread::get_id() == mainThread;
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_Window* surface = window_;
  if (main) {
    // The share group is joined through whichever context is current: make it the first one.
    SDL_GL_MakeCurrent(window_, rootContext_);
    // Contexts of other threads need a surface of their own, made here on the main thread.
    if (!loaderWindow_)
      loaderWindow_ = SDL_CreateWindow("Vondrel loader", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  } else if (!previous) {
    LogFault("GL: a context made off the main thread needs a current context to share with");
    return nullptr;
  } else {
    surface = loaderWindow_ ? loaderWindow_ : previousWindow;
  }
  SDL_GLContext c = SDL_GL_CreateContext(surface);
  if (!c) LogFault("GL: cannot create an OpenGL ES 1.1 context: %s", SDL_GetError());
  if (previous)
    SDL_GL_MakeCurrent(previousWindow, previous);
  else
    SDL_GL_MakeCurrent(surface, nullptr);
  return c;
}

void Display::destroyContext(void* context) {
  if (!context) return;
  if (SDL_GL_GetCurrentContext() == context) SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context);
}

// Binds the read-back framebuffer on `renderbuffer`. The attachment is made anew every time:
// a deleted render buffer's name may come back for a new one.
static bool bindSource(unsigned fbo, unsigned renderbuffer) {
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo);
  glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, renderbuffer);
  GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    LogFault("GL: cannot read the colour buffer (framebuffer status 0x%04X)", static_cast<unsigned>(status));
    return false;
  }
  return true;
}

static void readBound(int width, int height, std::vector<uint8_t>& rgba) {
  rgba.assign(size_t(width) * height * 4, 0);
  std::vector<uint8_t> rows(rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one.
  size_t stride = size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + size_t(height - 1 - y) * stride, stride, rgba.data() + size_t(y) * stride);
}

namespace {
// What presenting changes in the drawing context, taken before and put back after, so the
// engine finds its state as it left it.
class PresentState {
 public:
  PresentState() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    if (activeTexture_ != GL_TEXTURE0) glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode_);
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_);
    for (size_t i = 0; i < std::size(kCaps); ++i) enabled_[i] = glIsEnabled(kCaps[i]);
  }
  ~PresentState() {
    for (size_t i = 0; i < std::size(kCaps); ++i) {
      if (enabled_[i] != (kCaps[i] == GL_TEXTURE_2D)) enabled_[i] ? glEnable(kCaps[i]) : glDisable(kCaps[i]);
    }
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode_);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture_));
    if (activeTexture_ != GL_TEXTURE0) glActiveTexture(GLenum(activeTexture_));
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(framebuffer_));
  }
  // Only the texture, unchanged, reaches the window.
  void setForCopy(unsigned texture) {
    for (size_t i = 0; i < std::size(kCaps); ++i) {
      if (enabled_[i] != (kCaps[i] == GL_TEXTURE_2D)) enabled_[i] ? glDisable(kCaps[i]) : glEnable(kCaps[i]);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, texture);
  }

 private:
  // The texture enabled, everything else that acts on fragments disabled.
  static constexpr GLenum kCaps[] = {GL_TEXTURE_2D, GL_BLEND,        GL_ALPHA_TEST,     GL_DEPTH_TEST,
                                     GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_COLOR_LOGIC_OP, GL_FOG};
  GLint framebuffer_ = 0, activeTexture_ = 0, texture_ = 0, envMode_ = 0;
  GLboolean colorMask_[4] = {};
  GLboolean enabled_[std::size(kCaps)] = {};
};
}  // namespace

void Display::present(unsigned renderbuffer, unsigned texture, int width, int height) {
  // Overlay views belong to the frame, drawn into it while its framebuffer is still bound, so
  // screenshots and read-backs show them.
  if (Window* w = Window::keyWindow()) w->drawOverlays(width, height);
  if (frames_ == screenshotAt_ && !screenshotPath_.empty()) {
    std::vector<uint8_t> rgba;
    if (readRenderbuffer(renderbuffer, width, height, rgba)) {
      screenshotWritten_ = writePNG(screenshotPath_, rgba.data(), width, height);
      if (screenshotWritten_) LogInfo("Screenshot of frame %d written to %s", frames_, screenshotPath_);
    }
  }
  {
    PresentState state;
    state.setForCopy(texture);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    glDrawTexiOES(0, 0, 0, dw, dh);
  }
  SDL_GL_SwapWindow(window_);
  ++frames_;
  if (frameLimit_ >= 0 && frames_ >= frameLimit_) Application::sharedApplication()->terminate();
}

bool Display::readRenderbuffer(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgba) {
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  // Another context reads what this one drew: it must be finished, not only sent.
  if (previous) glFinish();
  SDL_GL_MakeCurrent(window_, rootContext_);
  if (!readFbo_) glGenFramebuffersOES(1, &readFbo_);
  bool ok = readFbo_ && bindSource(readFbo_, renderbuffer);
  if (ok) readBound(width, height, rgba);
  if (previous) SDL_GL_MakeCurrent(previousWindow, previous);
  return ok;
}

namespace {
void pngError(png_structp png, png_const_charp message) {
  LogFault("PNG: %s", message ? message : "write error");
  longjmp(png_jmpbuf(png), 1);
}
void pngWarning(png_structp, png_const_charp) {}
}  // namespace

bool writePNG(const std::string& path, const uint8_t* rgba, int width, int height) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    LogFault("Cannot write %s", path);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(rgba + size_t(y) * width * 4);
  volatile bool ok = false;
  if (png && info) {
    if (setjmp(png_jmpbuf(png)) == 0) {
      png_init_io(png, f);
      png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_write_info(png, info);
      png_write_image(png, rows.data());
      png_write_end(png, nullptr);
      ok = true;
    }
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  bool written = ok;
  if (std::fclose(f) != 0) written = false;
  if (!written) LogFault("Cannot write %s", path);
  return written;
}
