// The sheets of named rectangles as the bundle holds them: each image has its header's size,
// every rectangle the game reads lies inside it and shows something, and clear texels are clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ArtSheets.h"
#include "foundation/Bundle.h"
#include "foundation/FileSystem.h"
#include "support/ImageFiles.h"
#include "tessel2d/Support/PVRTCDecoder.h"

namespace {

// A PVR (version 2) sheet's first level, decoded as the engine decodes it at upload.
testimg::Pixels loadPvr(const std::string& path) {
  testimg::Pixels out;
  std::string bytes;
  if (!files::readFile(path, bytes) || bytes.size() < 52) return out;
  auto word = [&](size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
  };
  const uint32_t headerLength = word(0), height = word(4), width = word(8), flags = word(16), bpp = word(24);
  const int format = int(flags & 0xff);
  const int bits = format == 24 ? 2 : 4;  // PVRTC 2 or 4 bits a pixel (24, 25)
  if (bpp != uint32_t(bits) || headerLength > bytes.size()) return out;
  out.px.resize(size_t(width) * height * 4);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data()) + headerLength;
  if (!tlPVRTCDecompress(data, bytes.size() - headerLength, width, height, bits, out.px.data())) return {};
  out.w = int(width);
  out.h = int(height);
  return out;
}

testimg::Pixels loadSheet(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".pvr") == 0 ? loadPvr(path) : testimg::readPNG(path);
}

bool isClearRect(const char* name) { return std::string(name).rfind("clear-", 0) == 0; }

}  // namespace

TEST(ArtSheets, EveryRectangleLiesInsideItsSheetAndIsPainted) {
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  for (const ArtSheet* sheet : kArtSheets) {
    SCOPED_TRACE(sheet->path);
    const testimg::Pixels image = loadSheet(Bundle::mainBundle()->fullPath(sheet->path));
    ASSERT_EQ(image.w, sheet->width);
    ASSERT_EQ(image.h, sheet->height);
    for (const ArtRect& r : *sheet) {
      SCOPED_TRACE(r.name);
      const Rect& rect = r.rect;
      EXPECT_GT(rect.size.width, 0);
      EXPECT_GT(rect.size.height, 0);
      ASSERT_GE(rect.origin.x, 0);
      ASSERT_GE(rect.origin.y, 0);
      ASSERT_LE(rect.origin.x + rect.size.width, float(image.w));
      ASSERT_LE(rect.origin.y + rect.size.height, float(image.h));
      int maxAlpha = 0;
      for (int y = int(rect.origin.y); y < int(rect.origin.y + rect.size.height); ++y) {
        for (int x = int(rect.origin.x); x < int(rect.origin.x + rect.size.width); ++x) {
          maxAlpha = std::max(maxAlpha, image.alpha(x, y));
        }
      }
      // A clear texel is read as nothing; every other rectangle must show its picture.
      if (isClearRect(r.name)) {
        EXPECT_EQ(maxAlpha, 0);
      } else {
        EXPECT_GT(maxAlpha, 128) << "nothing painted";
      }
    }
  }
  Bundle::resetMainBundle();
}
