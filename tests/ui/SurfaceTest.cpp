// The headless surface: frames drawn through the program's own surface code read back correctly
// in both colour formats, and a presented frame is counted and can be written as a PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/HeadlessGL.h"
#include "support/TempFolder.h"
#include "ui/Display.h"

namespace {
// Draws two triangles as a strip in the current `glColor`. The corners are ordered (x,y), (x+w,y),
// (x,y+h), (x+w,y+h).
void drawRect(float x, float y, float w, float h) {
  const GLfloat v[] = {x, y, x + w, y, x, y + h, x + w, y + h};
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, v);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// Makes one unit one pixel on the 320x480 surface, with the origin at the bottom left.
void orthoScreen() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrthof(0, 320, 0, 480, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// A `depth` of 0 asks for no depth buffer; any other value is a depth renderbuffer format.
struct Format {
  ColorFormat color;
  unsigned depth;
};
}  // namespace

TEST(HeadlessSurface, DrawsAndReadsBackInEachFormat) {
  for (Format f : {Format{ColorFormat::RGB565, 0u}, Format{ColorFormat::RGBA8, unsigned(GL_DEPTH_COMPONENT16_OES)}}) {
    SCOPED_TRACE(f.color == ColorFormat::RGB565 ? "RGB565" : "RGBA8 with depth");
    HeadlessGL gl(f.color, f.depth);
    REQUIRE_GL(gl.ok(), gl.error());
    EXPECT_EQ(gl.width(), 320);
    EXPECT_EQ(gl.height(), 480);
    orthoScreen();
    glClearColor(1, 0, 0, 1);
    // The depth bit is cleared only when a depth buffer was requested.
    glClear(GL_COLOR_BUFFER_BIT | (f.depth ? GL_DEPTH_BUFFER_BIT : 0));
    glColor4f(0, 1, 0, 1);
    drawRect(10, 20, 100, 50);  // bottom-left origin, like the engine
    glColor4f(0.5f, 0.25f, 1.0f, 1);
    drawRect(300, 460, 20, 20);
    EXPECT_TRUE(gl.pixelNear(0, 0, {255, 0, 0, 255}));
    // The rectangle at (10, 20) of size 100x50 covers pixels x 10..109 and y 20..69. So (109, 69)
    // is its last pixel and (110, 70) is background.
    EXPECT_TRUE(gl.pixelNear(10, 20, {0, 255, 0, 255}));
    EXPECT_TRUE(gl.pixelNear(109, 69, {0, 255, 0, 255}));
    EXPECT_TRUE(gl.pixelNear(110, 70, {255, 0, 0, 255}));
    // 0.5 and 0.25 of 255 are 127.5 and 63.75, neither of which RGB565 stores exactly, so the
    // expected 128 and 64 are checked with `pixelNear`.
    EXPECT_TRUE(gl.pixelNear(319, 479, {128, 64, 255, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
}

TEST(HeadlessSurface, PresentCountsFramesAndRefusesAForeignBuffer) {
  HeadlessGL gl;
  REQUIRE_GL(gl.ok(), gl.error());
  // The count is compared with its value before presenting, because the shared display may already
  // have presented frames for earlier tests.
  long before = Display::shared()->presentedFrames();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(gl.present());
  EXPECT_EQ(Display::shared()->presentedFrames(), before + 1);
  // Presenting leaves the engine's context and framebuffer as they were.
  EXPECT_EQ(GLContext::currentContext(), gl.context());
  // The cleared blue is still readable after presenting.
  EXPECT_TRUE(gl.pixelNear(5, 5, {0, 0, 255, 255}));

  // A render buffer whose storage did not come from a layer has nothing to show.
  GLuint rb = 0;
  // This renderbuffer has plain storage from `glRenderbufferStorageOES`. Presenting it must return
  // false and leave the frame count at one more than before.
  glGenRenderbuffersOES(1, &rb);
  glBindRenderbufferOES(GL_RENDERBUFFER_OES, rb);
  glRenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_RGB565_OES, 8, 8);
  EXPECT_FALSE(gl.context()->presentRenderbuffer(GL_RENDERBUFFER_OES));
  glDeleteRenderbuffersOES(1, &rb);
  EXPECT_EQ(Display::shared()->presentedFrames(), before + 1);
}

TEST(HeadlessSurface, LayerWithoutSizeGetsNoStorage) {
  std::string why;
  // Only the display is opened here. Asking for a surface of size 0x0 must return null and set an
  // error message.
  REQUIRE_GL(HeadlessGL::openDisplay(&why), why);
  std::string error;
  Ref<GLSurface> surface(GLSurface::surfaceWithSize({0, 0}, ColorFormat::RGB565, 0, error));
  EXPECT_FALSE(surface);
  EXPECT_FALSE(error.empty());
  // No context is left current for the tests that follow.
  GLContext::setCurrentContext(nullptr);
}

TEST(HeadlessSurface, PngWriterWritesTheFrame) {
  HeadlessGL gl;
  REQUIRE_GL(gl.ok(), gl.error());
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  TempFolder folder("vondrel-shot");
  std::string path = folder.file("shot.png");
  ASSERT_TRUE(gl.writePNG(path));
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // Byte 0 of the PNG signature is 0x89, so "PNG" is read from bytes 1..3. The IHDR chunk stores
  // width and height big-endian at offsets 16 and 20.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
  auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  EXPECT_EQ(be32(16), 320);
  EXPECT_EQ(be32(20), 480);
  // The standalone `writePNG` gets 16 bytes, one 2x2 RGBA image, and must report failure for a
  // path in a folder that does not exist.
  EXPECT_FALSE(writePNG("/nonexistent-folder/x.png", std::vector<uint8_t>(16).data(), 2, 2));
}
