// Texture nodes, sprites and their whole-texture animations, and the system-font label.
#include <gtest/gtest.h>

#include "foundation/Assert.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "graphics/Bitmap.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "tessel2d/Label.h"
#include "tessel2d/Sprite.h"
#include "tessel2d/TextureMgr.h"

namespace {

// Runs without GL. The resource root points at the temporary folder, so bare names such as
// "wide.png" resolve there, and the main bundle is reset after each root change so that it uses
// the new root.
class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bundle::setResourceRoot(dir_.path());
    Bundle::resetMainBundle();
    // A 300 x 200 picture with alpha 200, so its size needs rounding up in the texture.
    testimg::writeFile(dir_.file("wide.png"), testimg::png(300, 200, testimg::solid(300, 200, 10, 20, 30, 200)));
    testimg::writeFile(dir_.file("b.png"), testimg::png(8, 8, testimg::solid(8, 8, 10, 20, 30)));
  }
  void TearDown() override {
    // Cached textures are purged before the root is cleared, so none from this folder reach the
    // next test.
    TextureMgr::purgeSharedTextureMgr();
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  TempFolder dir_;
};

// Records that the templated factory reached this subclass's override.
struct Orb : Sprite {
  bool builtByFile = false;
  bool initWithFile(const std::string& path) override {
    builtByFile = true;
    return Sprite::initWithFile(path);
  }
};

// A 4 x 4 texture with no pixel data; the checks at 694 and 695 show that it counts as straight
// alpha.
Texture2D* straightTexture() {
  Texture2D* t = new Texture2D();
  t->initWithData(nullptr, TexturePixelFormat::RGBA8888, 4, 4, Size(4, 4));
  return autoreleased(t);
}

}  // namespace

TEST_F(SpriteTest, ASpriteTakesItsPicturesSizeAndBlendFromItsTexture) {
  Sprite* s = Sprite::spriteWithFile("wide.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->contentSize(), Size(300, 200));
  // Texture sides are rounded up to powers of two, 300 to 512 and 200 to 256, while the content
  // size stays 300 x 200.
  EXPECT_EQ(s->texture()->pixelsWide(), 512u);
  EXPECT_EQ(s->texture()->pixelsHigh(), 256u);
  s->setPosition(Point(160, 240));
  // Centred on (160, 240): the left edge is 160 - 150 = 10 and the bottom is 240 - 100 = 140.
  EXPECT_EQ(s->boundingBox(), Rect(10, 140, 300, 200));

  // Premultiplied picture: opacity also sets the tint.
  EXPECT_EQ(s->blendFunc(), (tlBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
  s->setColor(tlColor3B{255, 0, 0});
  s->setOpacity(100);
  // After setOpacity(100) the colour reads back as 100 in every channel, so the red set just
  // before is not kept.
  EXPECT_EQ(s->color(), (tlColor3B{100, 100, 100}));

  // A straight-alpha texture switches the blend; a premultiplied one afterwards keeps it.
  s->setTexture(straightTexture());
  EXPECT_EQ(s->blendFunc(), (tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
  EXPECT_FALSE(s->doesOpacityModifyRGB());
  // The blend stays at straight alpha, but opacity modifies RGB again.
  s->setTexture(TextureMgr::sharedTextureMgr()->addImage("b.png"));
  EXPECT_EQ(s->blendFunc(), (tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
  EXPECT_TRUE(s->doesOpacityModifyRGB());

  // A subclass is built through its own initialiser; a missing picture leaves no texture.
  Orb* orb = Sprite::spriteWithFile<Orb>("nothing.png");
  ASSERT_NE(orb, nullptr);
  EXPECT_TRUE(orb->builtByFile);
  EXPECT_EQ(orb->texture(), nullptr);
}

TEST_F(SpriteTest, AnimationFramesAreTexturesComparedByIdentity) {
  Sprite* s = Sprite::spriteWithFile("b.png");
  Texture2D* b = s->texture();
  Texture2D* other = straightTexture();
  s->addAnimation(Animation::animationWithName("blink", 0.2f, std::vector<Texture2D*>{other, b}));
  // The missing file is dropped, which leaves one frame.
  Animation* fromFiles = Animation::animationWithName("files", 0.1f, std::vector<std::string>{"wide.png", "none.png"});
  EXPECT_EQ(fromFiles->frames().size(), 1u);

  s->setDisplayFrame("blink", 0);
  EXPECT_EQ(s->texture(), other);
  EXPECT_TRUE(s->isFrameDisplayed(other));
  EXPECT_FALSE(s->isFrameDisplayed(b));
  {
    LogCapture log;
    // Index 2 is past the end of the two frames; it is logged and the shown texture stays.
    s->setDisplayFrame("blink", 2);
    EXPECT_TRUE(log.contains("out of range"));
    EXPECT_EQ(s->texture(), other);
  }
  // An unknown animation name clears the texture.
  s->setDisplayFrame("unknown", 0);
  EXPECT_EQ(s->texture(), nullptr);
  EXPECT_THROW(s->animationByName(""), AssertionFailure);
}

TEST_F(SpriteTest, ASystemFontLabelRendersANewTextureForEveryText) {
  Label* plain = new Label();
  try {
    plain->init();
    ADD_FAILURE() << "no exception";
  } catch (const NamedException& e) {
    EXPECT_EQ(e.name(), "LabelInit");
  }
  // Drops the reference that new took.
  plain->release();
  Label* label = Label::labelWithString("Vondrel", "DejaVu Sans", 16);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->texture(), nullptr);
  Size size = label->contentSize();
  EXPECT_GT(size.width, 30);
  EXPECT_GT(size.height, 10);
  // The Ref keeps the first texture alive after the label lets go of it.
  Ref<Texture2D> first(label->texture());
  // Even the same text renders a fresh texture.
  label->setString("Vondrel");
  EXPECT_NE(label->texture(), first.get());
  EXPECT_EQ(first->retainCount(), 1);  // only this test holds it now

  // With explicit dimensions the content size is the given box, whatever the text measures.
  Label* boxed = Label::labelWithString("x", Size(100, 40), TextAlignment::Left, "DejaVu Sans", 12);
  EXPECT_EQ(boxed->contentSize(), Size(100, 40));
}
