// Presenting a frame: what is read back (tests, screenshots) is the same before and after, the
// window shows the frame scaled, and the drawing context's state is left as it was found.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "foundation/AutoreleasePool.h"
#include "graphics/Image.h"
#include "support/HeadlessGL.h"
#include "support/TempFolder.h"
#include "ui/Display.h"

namespace {
// A display at `scale` that writes its first presented frame to `screenshot`.
bool reopenDisplay(int scale, const std::string& screenshot, std::string& error) {
  Display::close();
  LaunchOptions options;
  options.headless = true;
  options.scale = scale;
  options.screenshotAt = 0;
  options.screenshotPath = screenshot;
  return Display::open(options, error) != nullptr;
}

void fillRect(float x, float y, float w, float h, float r, float g, float b) {
  const GLfloat v[] = {x, y, x + w, y, x, y + h, x + w, y + h};
  glColor4f(r, g, b, 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, v);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// Bands of colours that do not survive RGB565 exactly, and a few single-pixel marks at the edges.
void drawFrame() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrthof(0, 320, 0, 480, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0.1f, 0.2f, 0.3f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  for (int i = 0; i < 16; ++i) fillRect(float(i * 20), 40, 20, 400, float(i) / 15, 1 - float(i) / 15, 0.37f);
  fillRect(0, 0, 1, 1, 1, 0, 0);
  fillRect(319, 479, 1, 1, 0, 1, 0);
  fillRect(0, 479, 1, 1, 1, 1, 1);
}

// The window's pixels, top row first, read from its framebuffer in the current context. The
// offscreen driver's window keeps its contents after a swap.
std::vector<uint8_t> readWindow(int& width, int& height) {
  SDL_GL_GetDrawableSize(Display::shared()->window(), &width, &height);
  std::vector<uint8_t> rows(size_t(width) * height * 4), rgba(rows.size());
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  size_t stride = size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + size_t(height - 1 - y) * stride, stride, rgba.data() + size_t(y) * stride);
  return rgba;
}
}  // namespace

TEST(Present, FrameReadsBackUnchangedAndFillsTheWindowScaled) {
  struct Case {
    ColorFormat color;
    int scale;
  };
  const Case cases[] = {{ColorFormat::RGB565, 1}, {ColorFormat::RGB565, 2}, {ColorFormat::RGBA8, 1}};
  TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.color == ColorFormat::RGB565 ? "RGB565" : "RGBA8") + " at scale " +
                 std::to_string(c.scale));
    AutoreleasePool pool;
    std::string error, shot = dir.file("shot.png");
    REQUIRE_GL(reopenDisplay(c.scale, shot, error), error);
    {
      HeadlessGL gl(c.color);
      REQUIRE_GL(gl.ok(), gl.error());
      drawFrame();
      std::vector<uint8_t> before = gl.readPixels();
      ASSERT_EQ(before.size(), size_t(320 * 480 * 4));

      // The engine's state at the end of a frame, which presenting must not disturb.
      GLuint texture = 0;
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      glEnable(GL_BLEND);
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, 320, 480);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

      ASSERT_TRUE(gl.present());
      EXPECT_EQ(GLContext::currentContext(), gl.context());
      GLint framebuffer = 0, bound = 0, mode = 0;
      GLboolean mask[4] = {};
      glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
      glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
      glGetBooleanv(GL_COLOR_WRITEMASK, mask);
      EXPECT_EQ(GLuint(framebuffer), gl.surface()->framebuffer());
      EXPECT_EQ(GLuint(bound), texture);
      EXPECT_EQ(mode, GL_MODULATE);
      EXPECT_TRUE(glIsEnabled(GL_BLEND));
      EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
      EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
      EXPECT_EQ(mask[3], GL_FALSE);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glDisable(GL_SCISSOR_TEST);
      glDisable(GL_BLEND);
      glDeleteTextures(1, &texture);

      EXPECT_TRUE(gl.readPixels() == before) << "the frame changed when it was presented";

      Ref<Image> screenshot(Image::imageWithContentsOfFile(shot));
      ASSERT_TRUE(screenshot) << "no screenshot of the presented frame";
      const uint8_t* png = screenshot->bitmap()->pixels();
      EXPECT_TRUE(std::equal(before.begin(), before.end(), png)) << "the screenshot is not the frame";

      // Every window pixel is the frame's pixel it covers, colour for colour.
      int w = 0, h = 0;
      std::vector<uint8_t> window = readWindow(w, h);
      ASSERT_EQ(w, 320 * c.scale);
      ASSERT_EQ(h, 480 * c.scale);
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint8_t* got = &window[(size_t(y) * w + x) * 4];
          const uint8_t* want = &before[(size_t(y / c.scale) * 320 + x / c.scale) * 4];
          if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) {
            if (wrong++ == 0)
              ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is " << int(got[0]) << "," << int(got[1]) << ","
                            << int(got[2]) << ", the frame's " << int(want[0]) << "," << int(want[1]) << ","
                            << int(want[2]);
          }
        }
      EXPECT_EQ(wrong, 0);
    }
    GLContext::setCurrentContext(nullptr);
  }
  // Later tests get the display they expect.
  Display::close();
}
