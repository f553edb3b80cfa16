// The GL view's surface: framebuffer and render buffers made from the layer, presenting, and
// touch forwarding.
#include "tessel2d/Support/EAGLView.h"

#include <cmath>

#include "foundation/Log.h"
#include "ui/GLES.h"

// Builds and initialises a view. On a failed init the Ref releases the half-built view as it goes
// out of scope; on success detach hands its reference over to the autorelease.
EAGLView* EAGLView::viewWithFrame(Rect frame, ColorFormat format, GLenum depthFormat, bool retainedBacking) {
  Ref<EAGLView> v = Ref<EAGLView>::adopt(new EAGLView());
  if (!v->initWithFrame(frame, format, depthFormat, retainedBacking)) return nullptr;
  return autoreleased(v.detach());
}

// context_ is null only when init stopped before a surface existed, so destroySurface never runs
// with no context to make current.
EAGLView::~EAGLView() {
  if (context_) destroySurface();
}

// The drawable properties are set on the layer before createSurface, whose renderbufferStorage
// call takes the colour buffer's storage from this layer.
bool EAGLView::initWithFrame(Rect frame, ColorFormat format, GLenum depthFormat, bool retainedBacking) {
  if (!View::initWithFrame(frame)) return false;
  setOpaque(true);
  DrawableProperties props;
  props.retainedBacking = retainedBacking;
  props.colorFormat = format;
  glLayer()->setDrawableProperties(props);
  format_ = format;
  depthFormat_ = depthFormat;

  Ref<GLContext> context = Ref<GLContext>::adopt(new GLContext());
  // A context that cannot start leaves context_ null, so the destructor skips surface teardown.
  if (!context->initWithAPI(RenderingAPI::OpenGLES1)) return false;
  context_ = context;
  // context_ must be set first, because createSurface begins by making context_ current.
  if (!createSurface()) {
    context_ = nullptr;
    return false;
  }
  return true;
}

// A depth format of 0 means createSurface attaches no depth buffer.
bool EAGLView::initWithFrame(Rect frame, ColorFormat format) { return initWithFrame(frame, format, 0, false); }

// The default colour format is RGB565.
bool EAGLView::initWithFrame(Rect frame) { return initWithFrame(frame, ColorFormat::RGB565); }

GLLayer* EAGLView::glLayer() const { return static_cast<GLLayer*>(layer()); }

// Unlike setAutoresizesSurface, turning this on runs layoutSubviews at once, so a size change
// since the last surface rebuilds now. Turning it off rebuilds nothing.
void EAGLView::setAutoresizesEAGLSurface(bool on) {
  autoresize_ = on;
  if (on) layoutSubviews();
}

// Rounded bounds are compared with size_, which createSurface stores from rounded layer bounds.
// For example, bounds of 320.4 x 480 round to 320 x 480, which matches a 320 x 480 surface, so
// nothing is rebuilt.
void EAGLView::layoutSubviews() {
  Rect b = bounds();
  Size rounded{std::round(b.size.width), std::round(b.size.height)};
  if (autoresize_ && !(rounded == size_)) {
    destroySurface();
    createSurface();
  }
}

bool EAGLView::createSurface() {
  // The context is left current after this returns, on success and on failure alike.
  if (!GLContext::setCurrentContext(context_.get())) return false;

  Rect b = glLayer()->bounds();
  // The caller's bindings are saved so that the renderbuffer binding, and on later rebuilds the
  // framebuffer binding, can be put back.
  GLint oldRenderbuffer = 0, oldFramebuffer = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &oldRenderbuffer);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFramebuffer);

  glGenRenderbuffersOES(1, &renderbuffer_);
  glBindRenderbufferOES(GL_RENDERBUFFER_OES, renderbuffer_);
  // The colour buffer's size comes from the layer. On failure the new buffer is deleted and the
  // old binding restored before returning.
  if (!context_->renderbufferStorage(GL_RENDERBUFFER_OES, glLayer())) {
    glDeleteRenderbuffersOES(1, &renderbuffer_);
    renderbuffer_ = 0;
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, static_cast<GLuint>(oldRenderbuffer));
    return false;
  }
  // The depth buffer is given the same rounded size as the layer, so it matches the colour buffer.
  GLsizei width = static_cast<GLsizei>(std::round(b.size.width));
  GLsizei height = static_cast<GLsizei>(std::round(b.size.height));

  glGenFramebuffersOES(1, &framebuffer_);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer_);
  glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, renderbuffer_);
  if (depthFormat_ != 0) {
    glGenRenderbuffersOES(1, &depthBuffer_);
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, depthBuffer_);
    glRenderbufferStorageOES(GL_RENDERBUFFER_OES, depthFormat_, width, height);
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depthBuffer_);
  }

  // A framebuffer the driver cannot complete would draw nothing: that is a failure to report,
  // not a surface to carry on with.
  GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
  // destroySurface deletes whatever objects were made. Because context_ is current at this point,
  // it also leaves no context current.
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    LogFault("EAGLView: framebuffer incomplete (status 0x%04X)", status);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFramebuffer));
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, static_cast<GLuint>(oldRenderbuffer));
    destroySurface();
    return false;
  }

  // size_ is the surface size in pixels, used by the point and rect conversions and by
  // layoutSubviews.
  size_ = Size{static_cast<float>(width), static_cast<float>(height)};
  // The first surface sets the viewport and scissor and stays bound. Later rebuilds leave the
  // viewport alone and re-bind the framebuffer that was bound before.
  if (!hasBeenCurrent_) {
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    hasBeenCurrent_ = true;
  } else {
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFramebuffer));
  }
  glBindRenderbufferOES(GL_RENDERBUFFER_OES, static_cast<GLuint>(oldRenderbuffer));

  // A GL error here is only logged; the surface still counts as created.
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) LogFault("OpenGL error 0x%04X in %s", error, "-[EAGLView _createSurface]");

  // The delegate hears only of successful creations.
  if (delegate_) delegate_->didResizeEAGLSurfaceForView(this);
  return true;
}

// Deleting needs context_ current. Afterwards, if context_ was already current the current context
// is cleared; otherwise the previous context is restored. Names are zeroed, so a second call
// deletes nothing.
void EAGLView::destroySurface() {
  GLContext* old = GLContext::currentContext();
  if (old != context_.get()) GLContext::setCurrentContext(context_.get());
  if (depthBuffer_) {
    glDeleteRenderbuffersOES(1, &depthBuffer_);
    depthBuffer_ = 0;
  }
  if (renderbuffer_) {
    glDeleteRenderbuffersOES(1, &renderbuffer_);
    renderbuffer_ = 0;
  }
  if (framebuffer_) {
    glDeleteFramebuffersOES(1, &framebuffer_);
    framebuffer_ = 0;
  }
  if (old == context_.get()) {
    GLContext::setCurrentContext(nullptr);
  } else {
    GLContext::setCurrentContext(old);
  }
}

// Our context is made current only for the present. The colour buffer is bound because
// presentRenderbuffer is given only a target, not a name. The previous context is restored only
// when it was a different one.
bool EAGLView::swapBuffers() {
  GLContext* old = GLContext::currentContext();
  if (old != context_.get()) GLContext::setCurrentContext(context_.get());
  glBindRenderbufferOES(GL_RENDERBUFFER_OES, renderbuffer_);
  bool shown = context_->presentRenderbuffer(GL_RENDERBUFFER_OES);
  if (old != context_.get()) GLContext::setCurrentContext(old);
  return shown;
}

void EAGLView::setCurrentContext() { GLContext::setCurrentContext(context_.get()); }

void EAGLView::clearCurrentContext() { GLContext::setCurrentContext(nullptr); }

bool EAGLView::isCurrentContext() const { return GLContext::currentContext() == context_.get(); }

// Scales the offset from the bounds origin by surface pixels per view unit. For example, with
// bounds of 160 x 240 and a surface of 320 x 480, point (80, 120) becomes (160, 240).
Point EAGLView::convertPointFromViewToSurface(Point p) const {
  Rect b = bounds();
  return Point{(p.x - b.origin.x) / b.size.width * size_.width, (p.y - b.origin.y) / b.size.height * size_.height};
}

// The origin goes through the point conversion; the size is scaled alone, without the origin
// offset.
Rect EAGLView::convertRectFromViewToSurface(Rect r) const {
  Rect b = bounds();
  Point o = convertPointFromViewToSurface(r.origin);
  return Rect{o, Size{r.size.width / b.size.width * size_.width, r.size.height / b.size.height * size_.height}};
}

// Touches are dropped when no touch delegate is set.
void EAGLView::touchesBegan(const TouchSet& touches, Event* event) {
  if (touchDelegate_) touchDelegate_->touchesBegan(touches, event);
}
void EAGLView::touchesMoved(const TouchSet& touches, Event* event) {
  if (touchDelegate_) touchDelegate_->touchesMoved(touches, event);
}
void EAGLView::touchesEnded(const TouchSet& touches, Event* event) {
  if (touchDelegate_) touchDelegate_->touchesEnded(touches, event);
}
void EAGLView::touchesCancelled(const TouchSet& touches, Event* event) {
  if (touchDelegate_) touchDelegate_->touchesCancelled(touches, event);
}
