// The texture cache and the resource path helper over a bundle in a temporary folder: one
// texture per key, removal of textures only the cache holds, failures never cached.
#include <gtest/gtest.h>

#include <filesystem>

#include "PVRTCEncoder.h"
#include "foundation/Assert.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/SharedInstance.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d/TextureMgr.h"

namespace {
// Each test gets a bundle rooted in its own temporary folder: an opaque RGB loading.png, a
// half-transparent hero.png and a 4 bpp PVRTC platforms.pvr.
class TextureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.file("Levels"));
    testimg::writeFile(dir_.file("loading.png"), testimg::png(4, 4, testimg::solid(4, 4, 10, 20, 30), testimg::PNGKind::RGB));
    testimg::writeFile(dir_.file("Levels/hero.png"), testimg::png(8, 8, testimg::solid(8, 8, 200, 0, 0, 128)));
    std::vector<uint8_t> px = testimg::solid(16, 16, 0, 0, 255);
    testimg::writeFile(dir_.file("Levels/platforms.pvr"), pvrtc::encodeFile(px.data(), 16, 16, {4, true}));
    // The root is set before the main bundle is reset, so relative names resolve inside the
    // folder.
    Bundle::setResourceRoot(dir_.path());
    Bundle::resetMainBundle();
    cache_ = TextureMgr::sharedTextureMgr();
  }
  void TearDown() override {
    // Purging the shared cache and clearing the root keep textures and paths from leaking into
    // later tests.
    TextureMgr::purgeSharedTextureMgr();
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  TempFolder dir_;
  TextureMgr* cache_ = nullptr;
};

// Records the last texture it was handed and how many calls arrived; the Ref keeps that texture
// alive.
class Receiver : public Object {
 public:
  void loaded(Texture2D* t) {
    texture = t;
    ++calls;
  }
  Ref<Texture2D> texture;
  int calls = 0;
};

// Reports success for makeCurrent and does nothing else, so a background load can run without a
// real context.
class FakeLoaderContext : public TextureLoaderContext {
 public:
  bool makeCurrent() override { return true; }
  void clearCurrent() override {}
};
}  // namespace

TEST_F(TextureCache, OneTexturePerPathAndOnlyUnusedOnesDropped) {
  Texture2D* a = cache_->addImage("loading.png");
  ASSERT_NE(a, nullptr);
  // A second request for the same key returns the cached texture rather than loading again.
  EXPECT_EQ(cache_->addImage("loading.png"), a);
  EXPECT_EQ(a->contentSize(), Size(4, 4));
  // The opaque RGB file gives a texture without premultiplied alpha, while the file with alpha
  // below gives one with it.
  EXPECT_FALSE(a->hasPremultipliedAlpha());
  Texture2D* hero = cache_->addImage("Levels/hero.png");
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->hasPremultipliedAlpha());
  // Another spelling of the same file is another key and another texture.
  Texture2D* again = cache_->addImage(dir_.file("Levels/hero.png"));
  EXPECT_NE(again, hero);

  Ref<Texture2D> held(hero);
  // Only textures that nothing but the cache holds are dropped: hero survives through held, while
  // loading.png and the absolute-path copy go, which leaves a count of 1.
  cache_->removeUnusedTextures();
  EXPECT_EQ(cache_->textureForKey("Levels/hero.png"), hero);
  EXPECT_EQ(cache_->textureForKey("loading.png"), nullptr);
  EXPECT_EQ(cache_->count(), 1u);

  // Emptied whole, the cache loads a second copy while the old one lives on with its holder.
  cache_->removeAllTextures();
  // After removeAllTextures, the Ref is the only holder of the old texture.
  EXPECT_EQ(held->retainCount(), 1);
  Texture2D* fresh = cache_->addImage("Levels/hero.png");
  EXPECT_NE(fresh, held.get());
}

TEST_F(TextureCache, RemoveTextureDropsEveryKeyOfIt) {
  // A 1 × 1 opaque pixel whose fourth byte is skipped.
  Bitmap* bm = Bitmap::bitmapWithPixels(1, 1, {1, 2, 3, 255}, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast);
  Texture2D* t = cache_->addCGImage(bm, "one");
  EXPECT_EQ(cache_->addCGImage(bm, "one"), t);
  cache_->addImage("loading.png");
  // Without a key, the bitmap's own key is used, so the same bitmap maps to the same texture.
  Texture2D* t2 = cache_->addCGImage(bm);
  EXPECT_EQ(cache_->addCGImage(bm), t2);
  cache_->removeTexture(t);
  // A null texture is ignored.
  cache_->removeTexture(nullptr);
  EXPECT_EQ(cache_->textureForKey("one"), nullptr);
  // What remains is loading.png and the keyless texture.
  EXPECT_EQ(cache_->count(), 2u);
  // In-memory images are keyed by serial number, so a new bitmap never finds an old one's texture.
  Bitmap* other = Bitmap::bitmapWithPixels(1, 1, {9, 9, 9, 255}, ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast);
  EXPECT_NE(TextureMgr::keyForCGImage(other), TextureMgr::keyForCGImage(bm));
}

TEST_F(TextureCache, MissingFilesAreNeitherCachedNorSilent) {
  // Failed loads are not cached, so the second request tries the file again and logs again.
  for (int i = 1; i <= 2; ++i) {
    LogCapture log;
    EXPECT_EQ(cache_->addImage("Levels/missing.png"), nullptr);
    EXPECT_EQ(log.count("Image is Null"), 1u) << "request " << i;
  }
  {
    LogCapture log;
    EXPECT_EQ(cache_->addImage("Levels/missing.pvr"), nullptr);
    // A missing PVR file logs exactly one line.
    EXPECT_EQ(log.lines().size(), 1u);
  }
  EXPECT_EQ(cache_->count(), 0u);
  // An empty path and a bits-per-pixel value of 3 are refused by assertion.
  EXPECT_THROW(cache_->addImage(""), AssertionFailure);
  EXPECT_THROW(cache_->addPVRTCImage("x", 3, true, 8), AssertionFailure);
}

TEST_F(TextureCache, PVRFilesAreKeptUnderTheirFullPath) {
  Texture2D* t = cache_->addImage("Levels/platforms.pvr");
  ASSERT_NE(t, nullptr);
  std::string full = FileUtils::fullPathFromRelativePath("Levels/platforms.pvr");
  // PVR textures are keyed by their full path, yet asking with the relative path still finds the
  // cached one, since that path resolves to the same key.
  EXPECT_EQ(cache_->textureForKey(full), t);
  EXPECT_EQ(cache_->textureForKey("Levels/platforms.pvr"), nullptr);
  EXPECT_EQ(cache_->addImage("Levels/platforms.pvr"), t);
  EXPECT_EQ(t->pixelsWide(), 16u);
  EXPECT_EQ(t->pixelFormat(), TexturePixelFormat::Compressed);
  EXPECT_FALSE(t->hasPremultipliedAlpha());
}

TEST_F(TextureCache, HeaderlessPVRTCFileMustHoldItsData) {
  std::vector<uint8_t> px = testimg::solid(8, 8, 0, 255, 0);
  auto level = pvrtc::encodeLevel(px.data(), 8, 8, 2);
  testimg::writeFile(dir_.file("raw.pvrtc"), level);
  EXPECT_NE(cache_->addPVRTCImage("raw.pvrtc", 2, false, 8), nullptr);  // 16 bytes computed, 32 read
  LogCapture log;
  // A file that cannot be read is reported as too short, just like the one below.
  EXPECT_EQ(cache_->addPVRTCImage("raw.pvrtc-short", 4, false, 16), nullptr);
  testimg::writeFile(dir_.file("short.pvrtc"), level);
  // A 16 × 16 image at 4 bpp needs 16 × 16 × 4 / 8 = 128 bytes, but the file holds only the
  // 32-byte level written above.
  EXPECT_EQ(cache_->addPVRTCImage("short.pvrtc", 4, false, 16), nullptr);  // needs 128 bytes
  EXPECT_EQ(log.count("shorter than"), 2u);
}

TEST_F(TextureCache, SingletonIsRemadeAfterRelease) {
  // The manager can only be obtained through sharedTextureMgr.
  EXPECT_THROW(TextureMgr::alloc(), AssertionFailure);
  cache_->addImage("loading.png");
  // Releasing the singleton ends it; the next sharedTextureMgr builds a new, empty one.
  cache_->release();
  TextureMgr* next = TextureMgr::sharedTextureMgr();
  EXPECT_EQ(next->count(), 0u);
  // Pointing the fixture at the new instance lets TearDown purge the live one.
  cache_ = next;
}

TEST_F(TextureCache, BackgroundLoadCallsBackOnTheMainThread) {
  RunLoop::main();
  Ref<Receiver> r = Ref<Receiver>::adopt(new Receiver());
  // Without a loader context (no factory, no director) there is no load and no call-back.
  Ref<AsyncObject> job = Ref<AsyncObject>::adopt(new AsyncObject());
  job->setData("loading.png");
  job->setTarget(r.get());
  job->setSelector(SEL(Receiver::loaded));
  cache_->addImageWithAsyncObject(job.get());
  RunLoop::main()->runOnce(0);
  EXPECT_EQ(r->calls, 0);
  EXPECT_EQ(cache_->count(), 0u);
  int contexts = 0;
  // The counter shows how often the cache asks for a loader context.
  TextureMgr::setLoaderContextFactory([&contexts] {
    ++contexts;
    return std::make_unique<FakeLoaderContext>();
  });
  cache_->addImageAsync("loading.png", r.get(), SEL(Receiver::loaded));
  // Pumps the main run loop up to 500 times with a 0.01 s wait each, so the call-back has about
  // five seconds to arrive.
  for (int i = 0; i < 500 && r->calls == 0; ++i) RunLoop::main()->runOnce(0.01);
  ASSERT_EQ(r->calls, 1);
  EXPECT_EQ(r->texture.get(), cache_->textureForKey("loading.png"));
  // A cached path calls back at once.
  cache_->addImageAsync("loading.png", r.get(), SEL(Receiver::loaded));
  // No pumping was needed, so the call-back for an already cached path happens during the call
  // itself.
  EXPECT_EQ(r->calls, 2);

  // The factory goes with the reset: the next cache's first load does not ask it.
  shared::resetAll();
  // The resource root is set again so the next cache still finds loading.png.
  Bundle::setResourceRoot(dir_.path());
  cache_ = TextureMgr::sharedTextureMgr();
  cache_->addImageAsync("loading.png", r.get(), SEL(Receiver::loaded));
  // The count is still 1 after this load, so the reset factory was not consulted.
  EXPECT_EQ(contexts, 1);
}

TEST(FileUtilsPaths, ResolvesInsideTheBundle) {
  TempFolder dir;
  std::filesystem::create_directories(dir.file("Sounds"));
  testimg::writeFile(dir.file("Sounds/button_sound.caf"), {1});
  testimg::writeFile(dir.file("loading.png"), {1});
  Bundle::setResourceRoot(dir.path());
  Bundle::resetMainBundle();
  const std::string root = Bundle::mainBundle()->resourcePath();
  // A relative path to an existing file gets the resource path and a slash in front.
  EXPECT_EQ(FileUtils::fullPathFromRelativePath("Sounds/button_sound.caf"), root + "/Sounds/button_sound.caf");
  EXPECT_EQ(FileUtils::fullPathFromRelativePath("loading.png"), root + "/loading.png");
  // Absolute paths, missing files and the empty string come back unchanged.
  EXPECT_EQ(FileUtils::fullPathFromRelativePath("/etc/hostname"), "/etc/hostname");
  EXPECT_EQ(FileUtils::fullPathFromRelativePath("Sounds/none.caf"), "Sounds/none.caf");
  EXPECT_EQ(FileUtils::fullPathFromRelativePath(""), "");
  // Clearing the root keeps later tests from resolving into this folder.
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
}
