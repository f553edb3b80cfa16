// The grabber's framebuffer: made once, bound around a node's drawing, the previous binding
// always put back.
#include "tessel2d/Grabber.h"

#include "foundation/Assert.h"
#include "tessel2d/Support/Texture2D.h"
#include "ui/GLES.h"

Grabber::~Grabber() {
  // A zero name means no framebuffer was made, so nothing is deleted.
  if (fbo_) glDeleteFramebuffersOES(1, &fbo_);
}

bool Grabber::init() {
  glGenFramebuffersOES(1, &fbo_);
  return true;
}

void Grabber::grab(Texture2D* texture) {
  // The framebuffer is bound only long enough to attach and check. The old binding is put back
  // before the exception, so a failed attach leaves the binding unchanged.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO_);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo_);
  glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture->name(), 0);
  GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFBO_));
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    raiseException("Frame Grabber", "Could not attach texture to framebuffer");
  }
}

void Grabber::beforeRender(Texture2D*) {
  // Each call overwrites oldFBO_, so every beforeRender must be followed by its afterRender before
  // this grabber is bound again.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO_);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo_);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Grabber::afterRender(Texture2D*) { glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFBO_)); }
