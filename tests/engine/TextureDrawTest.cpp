// Textures drawn for real in a headless GL ES 1.1 context: images of each file format upright and
// padded correctly, premultiplied alpha, PVRTC files, an atlas of quads in one call, and text.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "PVRTCEncoder.h"
#include "foundation/RunLoop.h"
#include "support/HeadlessGL.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/GLES.h"
#include "ui/Window.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "tessel2d/TextureAtlas.h"
#include "tessel2d/TextureMgr.h"

namespace {
// w x h pixels in four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
std::vector<uint8_t> quadrants(uint32_t w, uint32_t h, uint8_t alpha = 255) {
  static const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      // Row 0 is the picture's top row, so y in the lower half of memory and x in the right half
      // pick the colour index (y >= h / 2) × 2 + (x >= w / 2).
      const uint8_t* c = colours[(y >= h / 2) * 2 + (x >= w / 2)];
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = alpha;
    }
  return px;
}

const RGBA kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

class TextureDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_ = std::make_unique<HeadlessGL>(ColorFormat::RGBA8);
    REQUIRE_GL(gl_->ok(), gl_->error());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel, with the origin at the bottom-left of a 320 × 480 surface.
    glOrthof(0, 320, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // One and one-minus-source-alpha blending is the blend for premultiplied colours.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // White vertex colour leaves texel colours unchanged when textures are modulated.
    glColor4f(1, 1, 1, 1);
  }
  void TearDown() override {
    TextureMgr::purgeSharedTextureMgr();
    gl_.reset();
  }
  // Four samples, one per quadrant of a square drawn at (x, y) with side s.
  void expectQuadrants(int x, int y, int s, int tol) {
    // In GL coordinates y grows upward, so the top quadrants are sampled at y + 3s/4.
    EXPECT_TRUE(gl_->pixelNear(x + s / 4, y + 3 * s / 4, kRed, tol));
    EXPECT_TRUE(gl_->pixelNear(x + 3 * s / 4, y + 3 * s / 4, kGreen, tol));
    EXPECT_TRUE(gl_->pixelNear(x + s / 4, y + s / 4, kBlue, tol));
    EXPECT_TRUE(gl_->pixelNear(x + 3 * s / 4, y + s / 4, kWhite, tol));
  }
  std::unique_ptr<HeadlessGL> gl_;
  TempFolder dir_;
};
}  // namespace

// The tolerances follow the format: lossless PNG and 24-bit BMP allow 1, the 5-bit channels of
// 16-bit BMP allow 8, and a quality-100 JPEG, which still changes pixels, allows 40.
TEST_F(TextureDraw, ImagesOfEachFormatDrawUprightThroughTheCache) {
  auto px = quadrants(16, 16);
  struct File {
    const char* name;
    std::vector<uint8_t> bytes;
    int tolerance;
  } files[] = {{"a.png", testimg::png(16, 16, px), 1},
               {"b.jpg", testimg::jpeg(16, 16, px, 100), 40},
               {"c.bmp", testimg::bmp(16, 16, px, 24), 1},
               {"d.bmp", testimg::bmp(16, 16, px, 16), 8}};
  int x = 0;
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    testimg::writeFile(dir_.file(f.name), f.bytes);
    Texture2D* t = TextureMgr::sharedTextureMgr()->addImage(dir_.file(f.name));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TextureMgr::sharedTextureMgr()->addImage(dir_.file(f.name)), t);
    // Nearest filtering keeps texels unmixed where neighbouring quadrants meet.
    t->setAliasTexParameters();
    t->drawInRect(Rect(float(x), 0, 64, 64));
    expectQuadrants(x, 0, 64, f.tolerance);
    // The 64-pixel squares are placed 70 pixels apart so each format draws in its own area.
    x += 70;
  }
}

TEST_F(TextureDraw, PaddedPictureDrawsAtItsContentSizeWithPremultipliedAlpha) {
  // 12 x 10 pads to 16 x 16; drawn at a point, only the picture shows.
  Ref<Texture2D> t = Ref<Texture2D>::adopt(new Texture2D());
  Bitmap* bm = Bitmap::bitmapWithPixels(12, 10, quadrants(12, 10), ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast);
  ASSERT_TRUE(t->initWithImage(Image::imageWithBitmap(bm)));
  EXPECT_EQ(t->pixelsWide(), 16u);
  // maxS and maxT are the parts of the padded texture that the picture fills: 12 / 16 = 0.75 and
  // 10 / 16 = 0.625.
  EXPECT_FLOAT_EQ(t->maxS(), 0.75f);
  EXPECT_FLOAT_EQ(t->maxT(), 0.625f);
  t->setAliasTexParameters();
  glPushMatrix();
  glTranslatef(100, 100, 0);
  // Scaled by 4, the picture covers 48 × 40 pixels from (100, 100), so x 50 lies to its right and
  // y 42 above it.
  glScalef(4, 4, 1);
  t->drawAtPoint(PointZero);
  glPopMatrix();
  EXPECT_TRUE(gl_->pixelNear(100 + 8, 100 + 32, kRed, 1));
  EXPECT_TRUE(gl_->pixelNear(100 + 40, 100 + 8, kWhite, 1));
  EXPECT_TRUE(gl_->pixelNear(100 + 50, 100 + 20, kBlack, 1));  // right of the picture
  EXPECT_TRUE(gl_->pixelNear(100 + 20, 100 + 42, kBlack, 1));  // above it

  testimg::writeFile(dir_.file("half.png"), testimg::png(4, 4, testimg::solid(4, 4, 255, 0, 0, 128)));
  Texture2D* half = TextureMgr::sharedTextureMgr()->addImage(dir_.file("half.png"));
  ASSERT_NE(half, nullptr);
  EXPECT_TRUE(half->hasPremultipliedAlpha());
  EXPECT_FALSE(t->hasPremultipliedAlpha());
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The premultiplied texel is about (128, 0, 0, 128), so over white red becomes 128 + 255 ×
  // 127/255 = 255, and green and blue become 0 + 127.
  half->drawInRect(Rect(0, 0, 32, 32));
  // One, one-minus-source-alpha over white: the red stays, white shows through by half.
  EXPECT_TRUE(gl_->pixelNear(16, 16, RGBA{255, 127, 127, 255}, 2));
}

TEST_F(TextureDraw, PVRTCFilesDrawTheirColours) {
  auto px = quadrants(32, 32);
  for (int bpp : {4, 2}) {
    SCOPED_TRACE(bpp);
    std::string path = dir_.file("q" + std::to_string(bpp) + ".pvr");
    testimg::writeFile(path, pvrtc::encodeFile(px.data(), 32, 32, {bpp, true}));
    Texture2D* t = TextureMgr::sharedTextureMgr()->addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->contentSize(), Size(32, 32));
    glClear(GL_COLOR_BUFFER_BIT);
    t->setAliasTexParameters();
    t->drawInRect(Rect(0, 0, 128, 128));
    // PVRTC is lossy, so each quadrant is checked with a tolerance of 24.
    expectQuadrants(0, 0, 128, 24);
  }
}

TEST_F(TextureDraw, AtlasDrawsItsQuadsInOneCall) {
  Ref<Texture2D> t = Ref<Texture2D>::adopt(new Texture2D());
  Bitmap* bm = Bitmap::bitmapWithPixels(2, 2, quadrants(2, 2), ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast);
  ASSERT_TRUE(t->initWithImage(Image::imageWithBitmap(bm)));
  t->setAliasTexParameters();
  // Capacity 2 is too small for three quads, so the loop grows the atlas to 4 when it reaches the
  // third quad.
  Ref<TextureAtlas> atlas(TextureAtlas::textureAtlasWithTexture(t.get(), 2));
  // Quad k shows texel k (0 red, 1 green, 2 blue) as a 20 x 20 square at (30k, 200).
  for (uint32_t k = 0; k < 3; ++k) {
    if (k == atlas->capacity()) {
      ASSERT_TRUE(atlas->resizeCapacity(4));
    }
    // Texel k of the 2 × 2 texture starts at u = (k mod 2) / 2, v = (k / 2) / 2: k = 2 gives (0,
    // 0.5), the blue texel.
    float x = 30.f * float(k), u = float(k % 2) * 0.5f, v = float(k / 2) * 0.5f;
    tlV3F_C4B_T2F_Quad q;
    // The top vertices take v and the bottom ones v + 0.5, since texture row 0 is the picture's
    // top row.
    q.tl = {{x, 220, 0}, {255, 255, 255, 255}, {u, v}};
    q.bl = {{x, 200, 0}, {255, 255, 255, 255}, {u, v + 0.5f}};
    q.tr = {{x + 20, 220, 0}, {255, 255, 255, 255}, {u + 0.5f, v}};
    q.br = {{x + 20, 200, 0}, {255, 255, 255, 255}, {u + 0.5f, v + 0.5f}};
    atlas->updateQuad(q, k);
  }
  // The quads carry per-vertex colours, so the colour array is enabled for this draw and disabled
  // after it, before later draws.
  glEnableClientState(GL_COLOR_ARRAY);
  atlas->drawQuads();
  glDisableClientState(GL_COLOR_ARRAY);
  EXPECT_TRUE(gl_->pixelNear(10, 210, kRed, 1));
  EXPECT_TRUE(gl_->pixelNear(40, 210, kGreen, 1));
  EXPECT_TRUE(gl_->pixelNear(70, 210, kBlue, 1));
  // The added quad's vertices are all zero, so it covers no pixels.
  EXPECT_TRUE(gl_->pixelNear(100, 210, kBlack, 1));  // the zero-filled fourth quad draws nothing
  // x 25 falls in the gap between the first quad (0 to 20) and the second (30 to 50).
  EXPECT_TRUE(gl_->pixelNear(25, 210, kBlack, 1));
}

TEST_F(TextureDraw, TextTextureHasTheRequestedSizeAndInk) {
  Ref<Texture2D> t = Ref<Texture2D>::adopt(new Texture2D());
  ASSERT_TRUE(t->initWithString("Hello", Size(100, 20), TextAlignment::Center, "Marker Felt", 16));
  // The 100 × 20 box pads to 128 × 32, and text becomes an alpha-only texture.
  EXPECT_EQ(t->pixelsWide(), 128u);
  EXPECT_EQ(t->pixelsHigh(), 32u);
  EXPECT_EQ(t->pixelFormat(), TexturePixelFormat::A8);
  EXPECT_EQ(t->contentSize(), Size(100, 20));
  // An A8 texel carries only coverage, so blending by source alpha is what lets the ink show.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  t->drawAtPoint(Point(10, 10));
  std::vector<uint8_t> px = gl_->readPixels();
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 150; ++x) {
      // The read-back buffer is indexed from its top row, so window row y counted from the bottom
      // is buffer row 479 − y; a red channel above 128 counts as lit.
      bool lit = px[(size_t(479 - y) * 320 + x) * 4] > 128;
      bool inBox = x >= 10 && x < 110 && y >= 10 && y < 30;
      (inBox ? inside : outside) += lit;
    }
  EXPECT_GT(inside, 30);
  // Ink may appear only inside the 100 × 20 box drawn at (10, 10), scanned across a 150 × 60 area.
  EXPECT_EQ(outside, 0);

  // An empty one-line string still makes a valid texture (no side of zero, no division by it).
  Ref<Texture2D> empty = Ref<Texture2D>::adopt(new Texture2D());
  ASSERT_TRUE(empty->initWithString("", "Arial", 12));
  EXPECT_EQ(empty->pixelsWide(), 1u);
  EXPECT_FLOAT_EQ(empty->maxS(), 0.f);
}

namespace {
class TextureLoader : public EngineGLTest {
 protected:
  void TearDown() override {
    // The cache is emptied before EngineGLTest::TearDown runs.
    TextureMgr::purgeSharedTextureMgr();
    EngineGLTest::TearDown();
  }
};

class Receiver : public Object {
 public:
  void loaded(Texture2D* t) { texture = t; }
  Ref<Texture2D> texture;
};
}  // namespace

TEST_F(TextureLoader, BackgroundLoadUploadsIntoTheViewsShareGroup) {
  TempFolder dir;
  testimg::writeFile(dir.file("q.png"), testimg::png(16, 16, quadrants(16, 16)));
  Ref<Receiver> r = Ref<Receiver>::adopt(new Receiver());
  TextureMgr::sharedTextureMgr()->addImageAsync(dir.file("q.png"), r.get(), SEL(Receiver::loaded));
  // Up to 5000 passes of the run loop with a 2 ms sleep between them give the background load at
  // least ten seconds.
  for (int i = 0; i < 5000 && !r->texture; ++i) {
    RunLoop::main()->runOnce(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(r->texture);
  EXPECT_EQ(TextureMgr::sharedTextureMgr()->textureForKey(dir.file("q.png")), r->texture.get());

  // Read the texture back on the main thread's context through a framebuffer it is attached to.
  Director::sharedDirector()->openGLView()->setCurrentContext();
  // The previous framebuffer binding is saved so it can be restored after the read.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previous);
  GLuint fbo = 0;
  glGenFramebuffersOES(1, &fbo);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo);
  // Attaching mip level 0 of the loaded texture lets glReadPixels read its texels directly.
  glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, r->texture->name(), 0);
  ASSERT_EQ(glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES), GLenum(GL_FRAMEBUFFER_COMPLETE_OES));
  std::vector<uint8_t> px(16 * 16 * 4);
  glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(previous));
  glDeleteFramebuffersOES(1, &fbo);
  // Alpha is fixed at 255, so only the colour channels are compared.
  auto at = [&](int x, int y) { return RGBA{px[(y * 16 + x) * 4], px[(y * 16 + x) * 4 + 1], px[(y * 16 + x) * 4 + 2], 255}; };
  EXPECT_EQ(at(4, 4), kRed);  // texture row 0 is the picture's top row
  EXPECT_EQ(at(12, 4), kGreen);
  EXPECT_EQ(at(12, 12), kWhite);
}
