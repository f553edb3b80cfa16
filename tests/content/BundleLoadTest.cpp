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
#include "support/HeadlessGL.h"
#include "tessel2d/Support/Texture2D.h"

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

  // The program's path: read and uploaded in one go, then drawn over the whole surface.
  HeadlessGL gl(ColorFormat::RGBA8);
  REQUIRE_GL(gl.ok(), gl.error());
  gl.makeCurrent();
  Ref<Texture2D> texture = Ref<Texture2D>::adopt(new Texture2D());
  ASSERT_TRUE(texture->initWithPVRTCFile(path));
  ASSERT_NE(texture->name(), 0u);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  texture->drawInRect(Rect{{-1, -1}, {2, 2}});
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_TEXTURE_2D);
  // The 256 x 256 picture stretched over 320 x 480: the wood row covers the top 120 rows.
  const RGBA top = gl.pixel(160, 480 - 60), bottom = gl.pixel(160, 60);
  EXPECT_GT(top.r, top.b + 40) << top;
  EXPECT_GT(bottom.b, bottom.r) << bottom;
}

}  // namespace
