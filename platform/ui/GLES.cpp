// The OES extension functions of OpenGL ES 1.1, loaded from the driver on first use through SDL
// (the system's GLES library does not export them). A missing one logs once and does nothing.
#include "ui/GLES.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "foundation/Log.h"

namespace {
// Asks SDL for the driver's entry point. Each caller keeps the result in a function-local static,
// so the lookup, and the log line for a missing function, happen once per function.
void* load(const char* name, void* self) {
  void* p = SDL_GL_GetProcAddress(name);
  // Never hand back our own forwarder: calling it would recurse.
  if (p == self) p = nullptr;
  // A null result turns the forwarder into a no-op that returns a zero value. Callers must cope
  // with that quietly.
  if (!p) LogFault("GL: the driver has no %s", name);
  return p;
}
}  // namespace

// Defines an exported C function with the extension's own name and signature. The static is
// initialised on the first call, and only once even if threads race for it. `R()` gives 0, false
// or nullptr. `return fn args` also compiles for void, since a void expression may be returned.
#define GLES_FORWARD(ret, name, params, args)                                      \
  extern "C" ret GL_APIENTRY name params {                                        \
    using R = ret;                                                                \
    using Fn = R(GL_APIENTRY*) params;                                            \
    static Fn fn = reinterpret_cast<Fn>(load(#name, reinterpret_cast<void*>(&name))); \
    if (!fn) return R();                                                          \
    return fn args;                                                               \
  }

// Each line makes one forwarder: the third argument is the parameter list and the fourth the same
// names as a call's argument list, so the two must agree.
GLES_FORWARD(GLboolean, glIsRenderbufferOES, (GLuint renderbuffer), (renderbuffer))
GLES_FORWARD(void, glBindRenderbufferOES, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
GLES_FORWARD(void, glGenRenderbuffersOES, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))
GLES_FORWARD(void, glGetRenderbufferParameterivOES, (GLenum target, GLenum pname, GLint* params), (target, pname, params))
GLES_FORWARD(GLboolean, glIsFramebufferOES, (GLuint framebuffer), (framebuffer))
GLES_FORWARD(void, glBindFramebufferOES, (GLenum target, GLuint framebuffer), (target, framebuffer))
GLES_FORWARD(void, glDeleteFramebuffersOES, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
GLES_FORWARD(void, glGenFramebuffersOES, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
GLES_FORWARD(GLenum, glCheckFramebufferStatusOES, (GLenum target), (target))
GLES_FORWARD(void, glFramebufferTexture2DOES, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),
             (target, attachment, textarget, texture, level))
GLES_FORWARD(void, glGetFramebufferAttachmentParameterivOES, (GLenum target, GLenum attachment, GLenum pname, GLint* params),
             (target, attachment, pname, params))
GLES_FORWARD(void, glGenerateMipmapOES, (GLenum target), (target))

GLES_FORWARD(void, glDrawTexsOES, (GLshort x, GLshort y, GLshort z, GLshort width, GLshort height), (x, y, z, width, height))
GLES_FORWARD(void, glDrawTexiOES, (GLint x, GLint y, GLint z, GLint width, GLint height), (x, y, z, width, height))
GLES_FORWARD(void, glDrawTexxOES, (GLfixed x, GLfixed y, GLfixed z, GLfixed width, GLfixed height), (x, y, z, width, height))
GLES_FORWARD(void, glDrawTexfOES, (GLfloat x, GLfloat y, GLfloat z, GLfloat width, GLfloat height), (x, y, z, width, height))
GLES_FORWARD(void, glDrawTexsvOES, (const GLshort* coords), (coords))
GLES_FORWARD(void, glDrawTexivOES, (const GLint* coords), (coords))
GLES_FORWARD(void, glDrawTexxvOES, (const GLfixed* coords), (coords))
GLES_FORWARD(void, glDrawTexfvOES, (const GLfloat* coords), (coords))

GLES_FORWARD(void*, glMapBufferOES, (GLenum target, GLenum access), (target, access))
GLES_FORWARD(GLboolean, glUnmapBufferOES, (GLenum target), (target))
GLES_FORWARD(void, glGetBufferPointervOES, (GLenum target, GLenum pname, void** params), (target, pname, params))

// Point sprites sized per vertex (the particle point renderer).
GLES_FORWARD(void, glPointSizePointerOES, (GLenum type, GLsizei stride, const void* pointer), (type, stride, pointer))

GLES_FORWARD(void, glBlendEquationOES, (GLenum mode), (mode))
GLES_FORWARD(void, glBlendEquationSeparateOES, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha))
GLES_FORWARD(void, glBlendFuncSeparateOES, (GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha),
             (srcRGB, dstRGB, srcAlpha, dstAlpha))

namespace gles {
// Defined in GLContext.cpp; they keep the map from render-buffer name to the texture that holds a
// layer's pixels.
void forgetDrawables(int n, const unsigned* names);
unsigned drawableTexture(unsigned renderbuffer);
}

// These three also keep the record of layer-backed render buffers right.
extern "C" void GL_APIENTRY glDeleteRenderbuffersOES(GLsizei n, const GLuint* renderbuffers) {
  using Fn = void(GL_APIENTRY*)(GLsizei, const GLuint*);
  static Fn fn = reinterpret_cast<Fn>(load("glDeleteRenderbuffersOES", reinterpret_cast<void*>(&glDeleteRenderbuffersOES)));
  // The record is dropped before the driver deletes the names. This lets forgetDrawables still see
  // the render buffer in the framebuffer, reattach it and delete its texture.
  gles::forgetDrawables(n, renderbuffers);
  if (fn) fn(n, renderbuffers);
}

extern "C" void GL_APIENTRY glRenderbufferStorageOES(GLenum target, GLenum internalformat, GLsizei width, GLsizei height) {
  using Fn = void(GL_APIENTRY*)(GLenum, GLenum, GLsizei, GLsizei);
  static Fn fn = reinterpret_cast<Fn>(load("glRenderbufferStorageOES", reinterpret_cast<void*>(&glRenderbufferStorageOES)));
  // Storage always goes to the render buffer bound now, so that name's layer record and texture
  // are dropped first. GLContext::renderbufferStorage registers its new texture only after this
  // call returns.
  GLint bound = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &bound);
  unsigned name = unsigned(bound);
  gles::forgetDrawables(1, &name);
  if (fn) fn(target, internalformat, width, height);
}

// A layer-backed render buffer attached as colour draws into the texture that holds its pixels.
extern "C" void GL_APIENTRY glFramebufferRenderbufferOES(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                                         GLuint renderbuffer) {
  using Fn = void(GL_APIENTRY*)(GLenum, GLenum, GLenum, GLuint);
  static Fn fn =
      reinterpret_cast<Fn>(load("glFramebufferRenderbufferOES", reinterpret_cast<void*>(&glFramebufferRenderbufferOES)));
  // Only colour attachments are redirected; depth buffers and render buffers without a layer go
  // straight to the driver.
  if (attachment == GL_COLOR_ATTACHMENT0_OES && renderbuffertarget == GL_RENDERBUFFER_OES) {
    if (unsigned texture = gles::drawableTexture(renderbuffer)) {
      // The texture takes the render buffer's place and the driver's call is skipped, so the
      // framebuffer draws where present later samples.
      glFramebufferTexture2DOES(target, attachment, GL_TEXTURE_2D, texture, 0);
      return;
    }
  }
  if (fn) fn(target, attachment, renderbuffertarget, renderbuffer);
}

namespace gles {
// Needs a current context: without one glGetString gives null and the answer is false.
bool hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all || !name || !*name) return false;
  size_t n = std::strlen(name);
  // Matches whole space-separated names only. For "GL_A" in "GL_AB GL_A", the first hit fails the
  // end check because the next character is 'B'. The search resumes n characters on, and the
  // second hit passes.
  for (const char* p = all; (p = std::strstr(p, name)); p += n) {
    bool start = p == all || p[-1] == ' ';
    bool end = p[n] == ' ' || p[n] == '\0';
    if (start && end) return true;
  }
  return false;
}

unsigned takeError() {
  GLenum first = glGetError();
  // Each glGetError call clears one flag. Up to 16 more are drained so a later check sees only new
  // errors, and the first one is returned (0 when there was none).
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  return first;
}
}  // namespace gles
