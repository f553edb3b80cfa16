// GL contexts on the display's share group; layer-backed colour buffers and presenting them.
#include "ui/GLContext.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "ui/Display.h"
#include "ui/GLES.h"

namespace {
thread_local GLContext* current_ = nullptr;

// A render buffer whose storage came from a layer. Its pixels live in a texture of the same size
// and format: framebuffers that attach the render buffer draw into the texture instead, so the
// frame is shown by sampling it where it was drawn, with no copy. The render buffer keeps
// storage of its own so that its size and format read back as the layer's.
struct Drawable {
  Size size;
  unsigned texture = 0;
};

// By render-buffer name (names are shared by the share group).
std::mutex drawablesMutex;
std::map<unsigned, Drawable> drawables;

GLint boundRenderbuffer() {
  GLint rb = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &rb);
  return rb;
}

// Whether the bound framebuffer's colour attachment is the object `name` of `type`.
bool colorAttachmentIs(GLenum type, unsigned name) {
  GLint bound = 0, t = 0, n = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
  if (bound == 0) return false;
  glGetFramebufferAttachmentParameterivOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &t);
  if (GLenum(t) != type) return false;
  glGetFramebufferAttachmentParameterivOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES, &n);
  return unsigned(n) == name;
}

// A texture that can be drawn into and shown: nearest sampling, since it is shown at whole-number
// scales, every point becoming a crisp square of pixels.
unsigned makeDrawableTexture(int width, int height, ColorFormat format) {
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (format == ColorFormat::RGB565)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const GLint crop[4] = {0, 0, width, height};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, crop);
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  return texture;
}
}  // namespace

namespace gles {
// A render buffer given storage some other way, or deleted, no longer shows a layer: its texture
// goes, and the bound framebuffer that drew into the texture draws into the render buffer again.
void forgetDrawables(int n, const unsigned* names) {
  std::vector<std::pair<unsigned, unsigned>> forgotten;  // render buffer, texture
  {
    std::lock_guard lock(drawablesMutex);
    for (int i = 0; i < n && names; ++i) {
      auto it = drawables.find(names[i]);
      if (it == drawables.end()) continue;
      forgotten.emplace_back(it->first, it->second.texture);
      drawables.erase(it);
    }
  }
  for (auto [rb, texture] : forgotten) {
    if (colorAttachmentIs(GL_TEXTURE, texture))
      glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, rb);
    glDeleteTextures(1, &texture);
  }
}

// Forgets every layer-backed render buffer without a GL call: their share group is gone.
void dropDrawables() {
  std::lock_guard lock(drawablesMutex);
  drawables.clear();
}

// The texture that holds a layer-backed render buffer's pixels; 0 for any other render buffer.
unsigned drawableTexture(unsigned renderbuffer) {
  std::lock_guard lock(drawablesMutex);
  auto it = drawables.find(renderbuffer);
  return it == drawables.end() ? 0 : it->second.texture;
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
    LogFault("GL: no display to create a context on");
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
    LogFault("GL: render-buffer storage needs the context current, a layer and GL_RENDERBUFFER_OES");
    return false;
  }
  GLint rb = boundRenderbuffer();
  Rect bounds = fromDrawable->bounds();
  int width = int(std::lround(bounds.size.width * fromDrawable->contentsScale()));
  int height = int(std::lround(bounds.size.height * fromDrawable->contentsScale()));
  if (rb == 0 || width <= 0 || height <= 0) {
    LogFault("GL: no render buffer bound, or the layer has no size (%dx%d)", width, height);
    return false;
  }
  gles::takeError();
  GLenum format = fromDrawable->drawableProperties().colorFormat == ColorFormat::RGB565 ? GL_RGB565_OES : GL_RGBA8_OES;
  glRenderbufferStorageOES(GL_RENDERBUFFER_OES, format, width, height);  // forgets rb
  if (unsigned e = gles::takeError()) {
    LogFault("GL: cannot allocate a %dx%d colour buffer (error 0x%04X)", width, height, e);
    return false;
  }
  ColorFormat color = fromDrawable->drawableProperties().colorFormat;
  unsigned texture = makeDrawableTexture(width, height, color);
  if (unsigned e = gles::takeError()) {
    LogFault("GL: cannot allocate a %dx%d colour texture (error 0x%04X)", width, height, e);
    glDeleteTextures(1, &texture);
    return false;
  }
  {
    std::lock_guard lock(drawablesMutex);
    drawables[unsigned(rb)] = Drawable{SizeMake(float(width), float(height)), texture};
  }
  // New storage for a render buffer the bound framebuffer already shows (a resized layer).
  if (colorAttachmentIs(GL_RENDERBUFFER_OES, unsigned(rb)))
    glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
  return true;
}

bool GLContext::presentRenderbuffer(unsigned target) {
  Display* d = Display::shared();
  if (target != GL_RENDERBUFFER_OES || !d || current_ != this) return false;
  unsigned rb = unsigned(boundRenderbuffer());
  Drawable drawable;
  {
    std::lock_guard lock(drawablesMutex);
    auto it = drawables.find(rb);
    if (it == drawables.end()) {
      LogFault("GL: the bound render buffer has no storage from a layer; nothing to present");
      return false;
    }
    drawable = it->second;
  }
  d->present(rb, drawable.texture, int(drawable.size.width), int(drawable.size.height));
  return true;
}
