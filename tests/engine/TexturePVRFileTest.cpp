// Reading PVR version 2 files: the level walk, and files whose header lies about their size,
// tag or pixel type refused with a log line instead of being read past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "PVRTCEncoder.h"
#include "foundation/Log.h"
#include "foundation/Ref.h"
#include "tessel2d/Support/PVRTexture.h"

namespace {
void put32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) f[at + k] = uint8_t(v >> (8 * k));
}

// A header for a w x h file of the given pixel type and data length, followed by `bytes` of data.
std::vector<uint8_t> pvrFile(uint32_t w, uint32_t h, uint32_t type, uint32_t dataLength, size_t bytes) {
  std::vector<uint8_t> f(52 + bytes, 0);
  put32(f, 0, 52);
  put32(f, 4, h);
  put32(f, 8, w);
  put32(f, 16, type);
  put32(f, 20, dataLength);
  put32(f, 40, 1);
  std::memcpy(&f[44], "PVR!", 4);
  return f;
}

Ref<PVRTexture> unpacked(const std::vector<uint8_t>& f, bool* ok) {
  Ref<PVRTexture> t = Ref<PVRTexture>::adopt(new PVRTexture());
  *ok = t->unpackPVRData(f.data(), f.size());
  return t;
}

std::vector<size_t> levelSizes(const PVRTexture* t) {
  std::vector<size_t> s;
  for (const auto& l : t->levels()) s.push_back(l.size());
  return s;
}
}  // namespace

TEST(PVRFile, LevelWalkOfFourAndTwoBitFiles) {
  bool ok = false;
  auto t4 = unpacked(pvrFile(256, 256, 25, 43776, 43776), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(levelSizes(t4.get()), (std::vector<size_t>{32768, 8192, 2048, 512, 128, 32, 32, 32, 32}));
  EXPECT_EQ(t4->internalFormat(), kPVRTC_RGBA_4BPP);
  EXPECT_TRUE(t4->hasAlpha());
  EXPECT_EQ(t4->width(), 256u);

  // 2 bpp: level 0 is 32 x 64 blocks; the 8 x 8 level has its single block column raised to two.
  auto t2 = unpacked(pvrFile(256, 256, 24, 16384 + 4096 + 1024 + 256 + 64 + 32, 16384 + 4096 + 1024 + 256 + 64 + 32), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(levelSizes(t2.get()), (std::vector<size_t>{16384, 4096, 1024, 256, 64, 32}));
  EXPECT_EQ(t2->internalFormat(), kPVRTC_RGBA_2BPP);

  // Data beyond the 1 x 1 level belongs to no level.
  auto extra = unpacked(pvrFile(8, 8, 25, 32 * 4 + 64, 32 * 4 + 64), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(extra->levels().size(), 4u);

  // The encoder's files walk the same way.
  std::vector<uint8_t> px(64 * 32 * 4, 200);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  auto enc = pvrtc::encodeFile(px.data(), 64, 32, {4, true});
  auto te = unpacked(enc, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(te->levels().size(), 7u);  // 64x32 down to 1x1
  auto sizes = levelSizes(te.get());
  EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), size_t(0)), enc.size() - 52);
  EXPECT_FALSE(te->hasAlpha());
}

TEST(PVRFile, LyingOrForeignFilesAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* logged;  // nullptr: refused quietly, as a file of another kind
  };
  auto badTag = pvrFile(8, 8, 25, 32, 32);
  badTag[47] = 0x3F;
  std::vector<Case> cases = {
      {"shorter than the header", std::vector<uint8_t>(51, 0), "shorter than its header"},
      {"data length past the end", pvrFile(8, 8, 25, 64, 32), "runs past the end of the file"},
      {"level crossing the end", pvrFile(16, 16, 25, 100, 100), "runs past the end of the data"},
      {"no level data", pvrFile(8, 8, 25, 0, 0), "no level data"},
      {"zero side", pvrFile(0, 8, 25, 32, 32), "power-of-two"},
      {"side not a power of two", pvrFile(12, 8, 25, 32, 32), "power-of-two"},
      {"tag", badTag, nullptr},
      {"pixel type 26", pvrFile(8, 8, 26, 32, 32), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    bool ok = true;
    auto t = unpacked(c.file, &ok);
    EXPECT_FALSE(ok);
    if (c.logged)
      EXPECT_EQ(log.count(c.logged), 1u);
    else
      EXPECT_TRUE(log.lines().empty());
  }
}

TEST(PVRFile, UnreadableFileYieldsNothing) {
  EXPECT_EQ(PVRTexture::pvrTextureWithContentsOfFile("/nonexistent/file.pvr"), nullptr);
  EXPECT_EQ(PVRTexture::pvrTextureWithContentsOfURL("http://example.invalid/a.pvr"), nullptr);
}
