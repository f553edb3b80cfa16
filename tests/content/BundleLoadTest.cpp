// Generated bundle files read through the engine's own readers: the ledge atlas as a PVR file of
// PVRTC levels, uploaded to GL and decoded back to the picture it was drawn as.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/Ref.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d/Support/PVRTCDecoder.h"
#include "tessel2d/Support/PVRTexture.h"
#include "ui/Display.h"
#include "ui/GLContext.h"
#include "ui/LaunchOptions.h"

namespace {

TEST(GeneratedBundle, LedgeAtlasLoadsAsPvrtcAndDecodesToItsPicture) {
  const std::string path = FileUtils::fullPathFromRelativePath("Levels/platforms.pvr");
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  Ref<PVRTexture> file = Ref<PVRTexture>::adopt(new PVRTexture());
  ASSERT_TRUE(file->unpackPVRData(bytes.data(), bytes.size()));
  EXPECT_EQ(file->width(), 256u);
  EXPECT_EQ(file->height(), 256u);
  EXPECT_EQ(file->internalFormat(), kPVRTC_RGBA_4BPP);
  EXPECT_TRUE(file->hasAlpha());
  ASSERT_EQ(file->levels().size(), 9u);  // down to 1 x 1

  // Rows of 64 pixels: a wooden ledge on top, ice at the bottom, clear margins around each.
  std::vector<uint8_t> rgba(256 * 256 * 4);
  ASSERT_TRUE(tlPVRTCDecompress(file->levels()[0].data(), file->levels()[0].size(), 256, 256, 4, rgba.data()));
  auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * 256 + x) * 4]; };
  const uint8_t* wood = at(128, 40);
  EXPECT_GT(wood[3], 240);
  EXPECT_GT(wood[0], wood[2] + 40) << "wood is brown";
  const uint8_t* ice = at(128, 232);
  EXPECT_GT(ice[3], 240);
  EXPECT_GT(ice[2], ice[0]) << "ice is blue";
  EXPECT_LT(at(128, 64)[3], 128) << "the margin between two ledges is clear";

  // The program's path: read and uploaded in one go on a current GL context.
  LaunchOptions headless;
  headless.headless = true;
  std::string error;
  ASSERT_NE(Display::open(headless, error), nullptr) << error;
  {
    Ref<GLContext> context = Ref<GLContext>::adopt(new GLContext());
    ASSERT_TRUE(context->initWithAPI(RenderingAPI::OpenGLES1));
    ASSERT_TRUE(GLContext::setCurrentContext(context.get()));
    Ref<PVRTexture> uploaded(PVRTexture::pvrTextureWithContentsOfFile(path));
    ASSERT_NE(uploaded.get(), nullptr);
    EXPECT_NE(uploaded->name(), 0u);
    EXPECT_TRUE(uploaded->levels().empty());
    uploaded = nullptr;
    GLContext::setCurrentContext(nullptr);
  }
  Display::close();
}

}  // namespace
