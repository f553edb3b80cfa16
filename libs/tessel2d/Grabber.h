// Grabber: an off-screen framebuffer bound to a texture, so a node can be drawn into the texture
// instead of the screen and drawn back later as a mesh.
#pragma once

#include <GLES/gl.h>

#include "foundation/Object.h"

class Texture2D;

class Grabber : public Object {
 public:
  Grabber() = default;
  ~Grabber() override;
  // Makes the framebuffer object.
  bool init();

  // Attaches the texture as the framebuffer's colour buffer. Raises "Frame Grabber" when the
  // driver refuses it.
  void grab(Texture2D* texture);
  // Drawing goes into the texture, cleared to transparent black, until afterRender.
  void beforeRender(Texture2D* texture);
  void afterRender(Texture2D* texture);

  GLuint fbo() const { return fbo_; }

 private:
  GLuint fbo_ = 0;
  GLint oldFBO_ = 0;
};
