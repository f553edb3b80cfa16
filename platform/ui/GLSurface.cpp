// An offscreen framebuffer on a layer-backed colour render buffer.
#include "ui/GLSurface.h"

#include "foundation/Format.h"
#include "ui/Display.h"
#include "ui/GLES.h"

// destroy does nothing once the display is closed, so the GL names are then left as they are.
GLSurface::~GLSurface() { destroy(); }

GLSurface* GLSurface::surfaceWithSize(Size size, ColorFormat color, unsigned depthFormat, std::string& error) {
  return construct<GLSurface>([&](GLSurface* s) { return s->initWithSize(size, color, depthFormat, error); });
}

// A failed step returns at once and leaves what was built to the destructor, which deletes only
// the names that are non-zero.
bool GLSurface::initWithSize(Size size, ColorFormat color, unsigned depthFormat, std::string& error) {
  context_ = Ref<GLContext>::adopt(new GLContext());
  if (!context_->initWithAPI(RenderingAPI::OpenGLES1)) {
    error = "cannot create an OpenGL ES 1.1 context";
    context_ = nullptr;
    return false;
  }
  // Every GL call below acts on this context, and renderbufferStorage refuses unless it is
  // current.
  if (!GLContext::setCurrentContext(context_)) {
    error = "cannot make the OpenGL ES context current";
    return false;
  }
  layer_ = Ref<GLLayer>::adopt(new GLLayer());
  layer_->setBounds(Rect{PointZero, size});
  layer_->setDrawableProperties(DrawableProperties{false, color});

  glGenRenderbuffersOES(1, &colorbuffer_);
  glBindRenderbufferOES(GL_RENDERBUFFER_OES, colorbuffer_);
  if (!context_->renderbufferStorage(GL_RENDERBUFFER_OES, layer_)) {
    error = "cannot allocate the colour buffer";
    return false;
  }
  // The size is read back from the render buffer rather than taken from `size`, because
  // renderbufferStorage rounds the layer's bounds times its contents scale.
  glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &width_);
  glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &height_);
  glGenFramebuffersOES(1, &framebuffer_);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer_);
  // Goes through the wrapper in GLES.cpp, so the colour attachment becomes the layer's texture.
  glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colorbuffer_);
  if (depthFormat) {
    glGenRenderbuffersOES(1, &depthbuffer_);
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, depthbuffer_);
    // The depth buffer takes the colour buffer's pixel size so the framebuffer can be complete.
    glRenderbufferStorageOES(GL_RENDERBUFFER_OES, depthFormat, width_, height_);
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depthbuffer_);
    // The colour buffer is bound again so that present and later queries find it.
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, colorbuffer_);
  }
  GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    error = Format("the framebuffer is incomplete (status 0x%04X)", unsigned(status));
    return false;
  }
  glViewport(0, 0, width_, height_);
  // Clears any error flags left by setup so that a caller's first check sees only its own errors.
  gles::takeError();
  return true;
}

void GLSurface::destroy() {
  if (!context_ || !Display::shared()) return;
  GLContext* previous = GLContext::currentContext();
  // The deletes act on the current context's objects, so the surface's context is made current
  // first.
  GLContext::setCurrentContext(context_);
  if (depthbuffer_) glDeleteRenderbuffersOES(1, &depthbuffer_);
  // Deleting through the wrapper also deletes the texture that held the layer's pixels.
  if (colorbuffer_) glDeleteRenderbuffersOES(1, &colorbuffer_);
  if (framebuffer_) glDeleteFramebuffersOES(1, &framebuffer_);
  depthbuffer_ = colorbuffer_ = framebuffer_ = 0;
  // When the surface's context was the current one, the thread is left with none current.
  GLContext::setCurrentContext(previous == context_.get() ? nullptr : previous);
}

bool GLSurface::makeCurrent() {
  if (!context_ || !GLContext::setCurrentContext(context_)) return false;
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer_);
  return true;
}

bool GLSurface::present() {
  if (!makeCurrent()) return false;
  // presentRenderbuffer shows whatever render buffer is bound, so the colour buffer is bound here
  // first.
  glBindRenderbufferOES(GL_RENDERBUFFER_OES, colorbuffer_);
  return context_->presentRenderbuffer(GL_RENDERBUFFER_OES);
}

bool GLSurface::readPixels(std::vector<uint8_t>& rgba) {
  Display* d = Display::shared();
  if (!d || !makeCurrent()) return false;
  return d->readRenderbuffer(colorbuffer_, width_, height_, rgba);
}
