// A second context for background loads: made on the main thread, current on another thread
// without taking the window, and its textures are seen by the drawing context.
#include <gtest/gtest.h>

#include <thread>

#include "support/HeadlessGL.h"

TEST(SharedContext, TextureMadeOnALoaderThreadDrawsInTheMainContext) {
  HeadlessGL gl;
  REQUIRE_GL(gl.ok(), gl.error());
  // The loader shares the drawing context's sharegroup, so a texture name it creates also names
  // the same texture in the drawing context; the check that follows confirms that creating it left
  // the drawing context current.
  Ref<GLContext> loader(GLContext::contextWithAPI(RenderingAPI::OpenGLES1, gl.context()->sharegroup()));
  ASSERT_TRUE(loader);
  EXPECT_EQ(GLContext::currentContext(), gl.context());  // making one leaves the current alone

  GLuint texture = 0;
  bool loaded = false;
  // The thread captures `texture` and `loaded` by reference, and `join()` finishes before either
  // is read. If the loader cannot be made current, `loaded` stays false and the assertion below
  // stops the test.
  std::thread([&] {
    if (!GLContext::setCurrentContext(loader)) return;
    const uint8_t blue[4 * 4] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue);
    // `glFinish` waits for the upload to complete before the flag is set. `glGetError` then
    // catches any error raised by the generate, bind, parameter or upload calls.
    glFinish();
    loaded = glGetError() == GL_NO_ERROR;
    GLContext::setCurrentContext(nullptr);
  }).join();
  ASSERT_TRUE(loaded);

  // The main thread draws with the drawing context, which is bound again here before any drawing
  // call.
  gl.makeCurrent();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // With identity matrices the quad from -1 to 1 covers the whole viewport. The 2x2 texture is
  // solid blue with nearest filtering, so the centre pixel (160, 240) must read blue.
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLfloat v[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  const GLfloat t[] = {0, 0, 1, 0, 0, 1, 1, 1};
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, v);
  glTexCoordPointer(2, GL_FLOAT, 0, t);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
  EXPECT_TRUE(gl.pixelNear(160, 240, {0, 0, 255, 255}));
  glDeleteTextures(1, &texture);
}
