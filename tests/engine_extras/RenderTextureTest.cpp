// Render texture: texture sizing, clearing, drawing into it, upright read-back at the content
// size and the PNG and JPEG files it saves into the documents folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/Bundle.h"
#include "graphics/Image.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Layer.h"
#include "tessel2d_extras/RenderTexture.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TextureMgr.h"
#include "ui/Window.h"

namespace {

class RenderTextureTest : public EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    Bundle::setDocumentsFolder(docs_.path());
  }
  void TearDown() override {
    Bundle::setDocumentsFolder("");
    EngineGLTest::TearDown();
    TextureMgr::purgeSharedTextureMgr();
  }
  static const uint8_t* px(Bitmap* b, uint32_t x, uint32_t y) { return b->pixels() + (size_t(y) * b->width() + x) * 4; }
  Ref<Bitmap> decodeFile(const std::string& name) {
    std::ifstream in(docs_.file(name), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return Ref<Bitmap>(imagedecode::decode(bytes.data(), bytes.size(), error));
  }
  TempFolder docs_;
};

TEST_F(RenderTextureTest, ClearedDrawnIntoReadBackUprightAndSaved) {
  RenderTexture* small = RenderTexture::renderTextureWithWidth(5, 5);
  EXPECT_EQ(small->texture()->pixelsWide(), 8u);
  RenderTexture* rt = RenderTexture::renderTextureWithWidth(100, 50);
  EXPECT_EQ(rt->texture()->pixelsWide(), 128u);
  EXPECT_EQ(rt->texture()->pixelsHigh(), 128u);

  Ref<Bitmap> fresh(rt->getUIImageFromBuffer());
  ASSERT_TRUE(fresh);
  EXPECT_EQ(px(fresh.get(), 50, 25)[3], 0);

  rt->clear(1, 0, 0, 1);
  // A green square at the bottom-left corner of the texture.
  ColorLayer* square = ColorLayer::layerWithColor(tlColor4B{0, 255, 0, 255}, 10, 10);
  // Screen points land on texels under the 2D projection.
  Director::sharedDirector()->set2Dprojection();
  rt->begin();
  square->visit();
  rt->end();

  Ref<Bitmap> image(rt->getUIImageFromBuffer());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 100u);
  EXPECT_EQ(image->height(), 50u);
  // Upright: the bottom-left square is in the last rows.
  const uint8_t* corner = px(image.get(), 2, 47);
  EXPECT_EQ(corner[0], 0);
  EXPECT_EQ(corner[1], 255);
  const uint8_t* top = px(image.get(), 2, 2);
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(top[1], 0);
  EXPECT_EQ(top[3], 255);

  ASSERT_TRUE(rt->saveBuffer("shot.png", RenderTexture::kImageFormatPNG));
  ASSERT_TRUE(rt->saveBuffer("shot.jpg"));
  for (const char* name : {"shot.png", "shot.jpg"}) {
    Ref<Bitmap> saved = decodeFile(name);
    ASSERT_TRUE(saved) << name;
    EXPECT_EQ(saved->width(), 100u) << name;
    EXPECT_EQ(saved->height(), 50u) << name;
    uint8_t p[4];
    saved->premultipliedPixel(2, 47, p);
    EXPECT_GT(p[1], 200) << name;
    EXPECT_LT(p[0], 50) << name;
  }
  // Names never leave the documents folder.
  EXPECT_FALSE(rt->saveBuffer("../escape.png", RenderTexture::kImageFormatPNG));
  EXPECT_FALSE(rt->saveBuffer("", RenderTexture::kImageFormatPNG));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(docs_.path()).parent_path() / "escape.png"));
}

}  // namespace
