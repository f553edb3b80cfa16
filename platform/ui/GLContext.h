// GLContext: an OpenGL ES 1.1 rendering context. Colour render-buffer storage is allocated from a
// GLLayer, and presenting that render buffer shows it, scaled, in the window. Contexts of one
// share group see each other's textures (a second context serves background loads).
#pragma once

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "ui/Layer.h"

enum class RenderingAPI { OpenGLES1 = 1 };

class GLSharegroup : public Object {};

class GLContext : public Object {
 public:
  ~GLContext() override;

  // Two-phase construction: `new GLContext()`, then one of these. Fails without a display.
  bool initWithAPI(RenderingAPI api);
  bool initWithAPI(RenderingAPI api, GLSharegroup* sharegroup);
  static GLContext* contextWithAPI(RenderingAPI api, GLSharegroup* sharegroup = nullptr);

  RenderingAPI API() const { return api_; }
  GLSharegroup* sharegroup() const { return sharegroup_.get(); }

  // The calling thread's current context; nullptr makes none current. Returns NO on failure.
  static bool setCurrentContext(GLContext* context);
  static GLContext* currentContext();

  // Gives the render buffer bound to `target` (GL_RENDERBUFFER_OES) storage for the layer: its
  // bounds in pixels and the colour format of its drawable properties. This context must be
  // current. Returns NO (with a log line) when the storage cannot be made. The layer's pixels are
  // a texture: a framebuffer that attaches the render buffer as its colour draws into that texture
  // (and reports it as its attachment).
  bool renderbufferStorage(unsigned target, GLLayer* fromDrawable);
  // Shows the render buffer bound to `target`, which must have got its storage from a layer,
  // scaled into the window, and counts one presented frame. Returns NO when there is nothing
  // to show.
  bool presentRenderbuffer(unsigned target);

 private:
  RenderingAPI api_ = RenderingAPI::OpenGLES1;
  Ref<GLSharegroup> sharegroup_;
  void* native_ = nullptr;  // the window system's context
};
