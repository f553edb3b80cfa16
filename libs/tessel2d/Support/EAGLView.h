// EAGLView: the full-window view every frame is drawn on. Owns the GL ES 1.1 context and the
// framebuffer whose colour render buffer takes its storage from the view's GL layer; presents
// finished frames and forwards the view's touches to its touch delegate.
#pragma once

#include <GLES/gl.h>

#include "foundation/Ref.h"
#include "tessel2d/TouchDelegateProtocol.h"
#include "ui/GLContext.h"
#include "ui/Layer.h"
#include "ui/View.h"

class EAGLView;

// Told after every surface creation (nothing sets one in the program).
class EAGLViewDelegate {
 public:
  virtual ~EAGLViewDelegate() = default;
  virtual void didResizeEAGLSurfaceForView(EAGLView* view) = 0;
};

class EAGLView : public View {
 public:
  // Autoreleased, or nullptr when the context or the surface cannot be made.
  static EAGLView* viewWithFrame(Rect frame, ColorFormat format, GLenum depthFormat, bool retainedBacking);

  ~EAGLView() override;
  bool initWithFrame(Rect frame, ColorFormat format, GLenum depthFormat, bool retainedBacking);
  bool initWithFrame(Rect frame, ColorFormat format);
  bool initWithFrame(Rect frame) override;

  // The backing layer is a GL layer.
  ViewLayer* newLayer() const override { return new GLLayer(); }

  EAGLViewDelegate* delegate() const { return delegate_; }
  void setDelegate(EAGLViewDelegate* d) { delegate_ = d; }
  EAGLTouchDelegate* touchDelegate() const { return touchDelegate_; }
  void setTouchDelegate(EAGLTouchDelegate* d) { touchDelegate_ = d; }
  bool autoresizesSurface() const { return autoresize_; }
  void setAutoresizesSurface(bool on) { autoresize_ = on; }
  // Also rebuilds the surface at once when the size changed.
  void setAutoresizesEAGLSurface(bool on);

  Size surfaceSize() const { return size_; }
  GLuint framebuffer() const { return framebuffer_; }
  GLuint renderbuffer() const { return renderbuffer_; }
  ColorFormat pixelFormat() const { return format_; }
  GLenum depthFormat() const { return depthFormat_; }
  GLContext* context() const { return context_.get(); }

  // Presents the colour render buffer. Returns NO when nothing could be shown.
  bool swapBuffers();
  void setCurrentContext();
  void clearCurrentContext();
  bool isCurrentContext() const;

  Point convertPointFromViewToSurface(Point p) const;
  Rect convertRectFromViewToSurface(Rect r) const;

  void layoutSubviews() override;

  void touchesBegan(const TouchSet& touches, Event* event) override;
  void touchesMoved(const TouchSet& touches, Event* event) override;
  void touchesEnded(const TouchSet& touches, Event* event) override;
  void touchesCancelled(const TouchSet& touches, Event* event) override;

 private:
  bool createSurface();
  void destroySurface();
  GLLayer* glLayer() const;

  ColorFormat format_ = ColorFormat::RGB565;
  GLenum depthFormat_ = 0;
  bool autoresize_ = false;
  Ref<GLContext> context_;
  GLuint framebuffer_ = 0;
  GLuint renderbuffer_ = 0;
  GLuint depthBuffer_ = 0;
  Size size_;
  bool hasBeenCurrent_ = false;
  EAGLViewDelegate* delegate_ = nullptr;         // not owned
  EAGLTouchDelegate* touchDelegate_ = nullptr;  // not owned
};
