// The frame's timing: the GL calls the engine makes are bound to these definitions in the program
// that links this file, which time them and forward to the driver's own.
#include "FrameTiming.h"

#include <GLES/gl.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "foundation/AutoreleasePool.h"
#include "foundation/Clock.h"
#include "foundation/Ref.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/Support/EAGLView.h"

namespace {

using Steady = std::chrono::steady_clock;

// Running total of seconds spent inside the wrappers below. It only grows, and timedFrame reads it
// as differences between two snapshots.
double gGLSeconds = 0;

// Started as each wrapper enters. Its destructor runs after the forwarded call returns, so the
// driver's time is added even for calls that return void.
struct GLTimer {
  Steady::time_point t0 = Steady::now();
  ~GLTimer() { gGLSeconds += std::chrono::duration<double>(Steady::now() - t0).count(); }
};

// RTLD_NEXT finds the next definition of the name after this object in the lookup order, which is
// the driver's. Without one there is nothing to forward to, so the program stops rather than call
// a null pointer.
template <class F>
F real(const char* name) {
  void* p = dlsym(RTLD_NEXT, name);
  if (!p) {
    std::fprintf(stderr, "bench: no %s in the GL library\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(p);
}

// Defines an extern "C" function with the GL name and signature, so the engine's calls bind here.
// `params` serves both as the parameter list and inside the pointer type. `fn` is looked up once,
// on the first call.
#define TIMED_GL(ret, name, params, args)                                   \
  extern "C" ret GL_APIENTRY name params {                                  \
    static auto fn = real<ret(GL_APIENTRY*) params>(#name);                 \
    GLTimer timer;                                                          \
    return fn args;                                                         \
  }

double since(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

}  // namespace

// Only the calls listed here are timed and counted. glFinish, among others, is not wrapped here.
TIMED_GL(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
TIMED_GL(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices))
TIMED_GL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
TIMED_GL(void, glTexImage2D,
         (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,
          GLenum type, const void* pixels),
         (target, level, internalformat, width, height, border, format, type, pixels))
TIMED_GL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
TIMED_GL(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
TIMED_GL(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer))
TIMED_GL(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer))
TIMED_GL(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer))
TIMED_GL(void, glEnableClientState, (GLenum array), (array))
TIMED_GL(void, glDisableClientState, (GLenum array), (array))
TIMED_GL(void, glEnable, (GLenum cap), (cap))
TIMED_GL(void, glDisable, (GLenum cap), (cap))
TIMED_GL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
TIMED_GL(void, glPushMatrix, (void), ())
TIMED_GL(void, glPopMatrix, (void), ())
TIMED_GL(void, glLoadIdentity, (void), ())
TIMED_GL(void, glMatrixMode, (GLenum mode), (mode))
TIMED_GL(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
TIMED_GL(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))
TIMED_GL(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
TIMED_GL(void, glMultMatrixf, (const GLfloat* m), (m))
TIMED_GL(void, glColor4ub, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha), (red, green, blue, alpha))
TIMED_GL(void, glClear, (GLbitfield mask), (mask))
TIMED_GL(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
TIMED_GL(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage))
TIMED_GL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
TIMED_GL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
TIMED_GL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
TIMED_GL(void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
TIMED_GL(void, glPointSize, (GLfloat size), (size))

namespace frametiming {

// The same running total, for readers outside this file.
double glSeconds() { return gGLSeconds; }

// The clock moves first, so the director's delta time for this frame is 1/60 s.
void timedFrame(VirtualClock& clock, Times* times) {
  clock.advance(1.0 / 60);
  AutoreleasePool pool;
  Director* d = Director::sharedDirector();
  // Holds the director for the whole frame, across any scene change the tick makes.
  Ref<Director> keep(d);
  // Each GL figure below is a difference from this snapshot.
  const double gl0 = gGLSeconds;
  Steady::time_point t0 = Steady::now();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  d->calculateDeltaTime();
  if (!d->isPaused()) Scheduler::sharedScheduler()->tick(d->dt());
  if (d->nextScene()) d->setNextScene();
  const double update = since(t0);
  // GL time inside the update phase, to be taken out of its wall time.
  const double glUpdate = gGLSeconds - gl0;

  Steady::time_point t1 = Steady::now();
  glPushMatrix();
  d->applyLandscape();
  if (Scene* s = d->runningScene()) s->visit();
  glPopMatrix();
  const double draw = since(t1);
  // GL time since gl0 less the update's share leaves the draw phase's share.
  const double glDraw = gGLSeconds - gl0 - glUpdate;

  Steady::time_point t2 = Steady::now();
  if (EAGLView* view = d->openGLView()) view->swapBuffers();
  // The frame is done when the renderer's threads are.
  glFinish();
  // Includes glFinish, so work the renderer had still queued is charged to present.
  const double present = since(t2);
  // With no `times` the frame has run in full; nothing is recorded.
  if (!times) return;
  // Wall time less GL time for both phases. For example, update 3 ms with 1 ms in GL and draw 5 ms
  // with 4 ms in GL give cpu 2 + 1 = 3 ms.
  const double cpu = update - glUpdate + draw - glDraw;
  times->update += update - glUpdate;
  times->draw += draw - glDraw;
  times->gl += glUpdate + glDraw;
  times->present += present;
  // From the start of the update through the present, GL included.
  times->whole += since(t0);
  times->worstCpu = std::max(times->worstCpu, cpu);
  times->frames++;
}

}  // namespace frametiming
