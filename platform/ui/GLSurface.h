// GLSurface: a GL context with its offscreen framebuffer, whose colour render buffer gets its
// storage from a GL layer (RGB565 or RGBA8) with an optional depth buffer, checked for
// completeness. Shows frames through the context's present; reads pixels back.
#pragma once

#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "ui/GLContext.h"
#include "ui/Layer.h"

class GLSurface : public Object {
 public:
  ~GLSurface() override;

  // depthFormat: 0 for none, else GL_DEPTH_COMPONENT16_OES or GL_DEPTH_COMPONENT24_OES.
  // Leaves the context current and the framebuffer bound. On failure returns NO with a reason.
  bool initWithSize(Size size, ColorFormat color, unsigned depthFormat, std::string& error);
  static GLSurface* surfaceWithSize(Size size, ColorFormat color, unsigned depthFormat, std::string& error);

  GLContext* context() const { return context_.get(); }
  GLLayer* layer() const { return layer_.get(); }
  unsigned framebuffer() const { return framebuffer_; }
  unsigned colorRenderbuffer() const { return colorbuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Makes the context current and binds the framebuffer.
  bool makeCurrent();
  // Shows the colour buffer in the window.
  bool present();
  // The colour buffer as RGBA rows, top row first.
  bool readPixels(std::vector<uint8_t>& rgba);

 private:
  void destroy();

  Ref<GLContext> context_;
  Ref<GLLayer> layer_;
  unsigned framebuffer_ = 0;
  unsigned colorbuffer_ = 0;
  unsigned depthbuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
};
