// GL contexts on the display's share group; layer-backed colour buffers and presenting them.
#include "ui/GLContext.h"

#include <cmath>
#include <map>
#include <mutex>

#include "foundation/Log.h"
#include "ui/Display.h"
#include "ui/GLES.h"

namespace {
thread_local GLContext* current_ = nullptr;

// Render buffers whose storage came from a layer, by name (names are shared by the share group).
std::mutex drawablesMutex;
std::map<unsigned, Size> drawables;

GLint boundRenderbuffer() {
  GLint rb = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &rb);
  return rb;
}
}  // namespace

namespace gles {
// A render buffer given storage some other way, or deleted, no longer shows a layer.
void forgetDrawables(int n, const unsigned* names) {
  std::lock_guard lock(drawablesMutex);
  for (int i = 0; i < n && names; ++i) drawables.erase(names[i]);
}
}  // namespace gles

GLContext::~GLContext() {
  if (current_ == this) current_ = nullptr;
  if (native_) {
    if (Display* d = Display::shared()) d->destroyContext(native_);
  }
}

bool GLContext::initWithAPI(RenderingAPI api) { return initWithAPI(api, nullptr); }

bool GLContext::initWithAPI(RenderingAPI api, GLSharegroup* sharegroup) {
  if (api != RenderingAPI::OpenGLES1) return false;
  Display* d = Display::shared();
  if (!d) {
    Log("GL: no display to create a context on");
    return false;
  }
  native_ = d->createContext();
  if (!native_) return false;
  api_ = api;
  // Every context of the process shares one group; the object only names it.
  if (sharegroup)
    sharegroup_ = sharegroup;
  else
    sharegroup_ = Ref<GLSharegroup>::adopt(new GLSharegroup());
  return true;
}

GLContext* GLContext::contextWithAPI(RenderingAPI api, GLSharegroup* sharegroup) {
  return construct<GLContext>([&](GLContext* c) { return c->initWithAPI(api, sharegroup); });
}

bool GLContext::setCurrentContext(GLContext* context) {
  Display* d = Display::shared();
  if (!d) return context == nullptr;
  if (!d->makeCurrent(context ? context->native_ : nullptr)) return false;
  current_ = context;
  return true;
}

GLContext* GLContext::currentContext() { return current_; }

bool GLContext::renderbufferStorage(unsigned target, GLLayer* fromDrawable) {
  if (target != GL_RENDERBUFFER_OES || !fromDrawable || current_ != this) {
    Log("GL: render-buffer storage needs the context current, a layer and GL_RENDERBUFFER_OES");
    return false;
  }
  GLint rb = boundRenderbuffer();
  Rect bounds = fromDrawable->bounds();
  int width = int(std::lround(bounds.size.width * fromDrawable->contentsScale()));
  int height = int(std::lround(bounds.size.height * fromDrawable->contentsScale()));
  if (rb == 0 || width <= 0 || height <= 0) {
    Log("GL: no render buffer bound, or the layer has no size (%dx%d)", width, height);
    return false;
  }
  gles::takeError();
  GLenum format = fromDrawable->drawableProperties().colorFormat == ColorFormat::RGB565 ? GL_RGB565_OES : GL_RGBA8_OES;
  glRenderbufferStorageOES(GL_RENDERBUFFER_OES, format, width, height);  // forgets rb
  if (unsigned e = gles::takeError()) {
    Log("GL: cannot allocate a %dx%d colour buffer (error 0x%04X)", width, height, e);
    return false;
  }
  std::lock_guard lock(drawablesMutex);
  drawables[unsigned(rb)] = SizeMake(float(width), float(height));
  return true;
}

bool GLContext::presentRenderbuffer(unsigned target) {
  Display* d = Display::shared();
  if (target != GL_RENDERBUFFER_OES || !d || current_ != this) return false;
  unsigned rb = unsigned(boundRenderbuffer());
  Size size;
  {
    std::lock_guard lock(drawablesMutex);
    auto it = drawables.find(rb);
    if (it == drawables.end()) {
      Log("GL: the bound render buffer has no storage from a layer; nothing to present");
      return false;
    }
    size = it->second;
  }
  return d->present(native_, rb, int(size.width), int(size.height));
}
