// Decoding PNG, JPEG and BMP into bitmaps: the alpha layout each reports, premultiplication,
// and broken or truncated files, or a folder, refused without a crash.
#include <gtest/gtest.h>

#include <array>

#include "foundation/Log.h"
#include "graphics/Image.h"
#include "support/ImageFiles.h"

namespace {
// 2 x 1: an opaque orange pixel and a half-transparent white one.
std::vector<uint8_t> twoPixels() { return {255, 128, 0, 255, 255, 255, 255, 128}; }

std::array<int, 4> px(Bitmap* b, uint32_t x, uint32_t y) {
  const uint8_t* p = b->pixels() + (size_t(y) * b->width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

struct Case {
  const char* name;
  std::vector<uint8_t> bytes;
  bool alpha;
  ColorSpaceModel space;
  int bits;
};
}  // namespace

TEST(ImageDecode, FormatsReportTheirLayoutAndPremultiplyAlpha) {
  std::vector<Case> cases = {
      {"png rgba", testimg::png(2, 1, twoPixels()), true, ColorSpaceModel::RGB, 8},
      {"png rgb", testimg::png(2, 1, twoPixels(), testimg::PNGKind::RGB), false, ColorSpaceModel::RGB, 8},
      {"png grey", testimg::png(2, 1, twoPixels(), testimg::PNGKind::Gray), false, ColorSpaceModel::Gray, 8},
      {"bmp 32", testimg::bmp(2, 1, twoPixels(), 32), true, ColorSpaceModel::RGB, 8},
      {"bmp 24", testimg::bmp(2, 1, twoPixels(), 24), false, ColorSpaceModel::RGB, 8},
      {"bmp 16", testimg::bmp(2, 1, twoPixels(), 16), false, ColorSpaceModel::RGB, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* img = Image::imageWithData(c.bytes.data(), c.bytes.size());
    ASSERT_NE(img, nullptr);
    Bitmap* b = img->bitmap();
    EXPECT_EQ(img->size(), Size(2, 1));
    EXPECT_EQ(b->colorSpace(), c.space);
    EXPECT_EQ(b->bitsPerComponent(), c.bits);
    EXPECT_EQ(b->alphaInfo(), c.alpha ? ImageAlphaInfo::PremultipliedLast : ImageAlphaInfo::NoneSkipLast);
    if (c.space == ColorSpaceModel::RGB) {
      EXPECT_NEAR(px(b, 0, 0)[1], 128, 4);  // orange's green survives
    }
    if (c.alpha) {
      EXPECT_EQ(px(b, 1, 0), (std::array<int, 4>{128, 128, 128, 128}));  // white at half alpha
    } else {
      EXPECT_EQ(px(b, 1, 0)[3], 255);
    }
  }
}

TEST(ImageDecode, JpegDecodesOpaqueColours) {
  auto bytes = testimg::jpeg(16, 16, testimg::solid(16, 16, 200, 40, 90));
  Image* img = Image::imageWithData(bytes.data(), bytes.size());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->bitmap()->alphaInfo(), ImageAlphaInfo::NoneSkipLast);
  auto p = px(img->bitmap(), 7, 7);
  EXPECT_NEAR(p[0], 200, 4);
  EXPECT_NEAR(p[1], 40, 4);
  EXPECT_NEAR(p[2], 90, 4);
  EXPECT_EQ(p[3], 255);
}

TEST(ImageDecode, BrokenFilesAreRefusedAndLogged) {
  auto png = testimg::png(8, 8, testimg::solid(8, 8, 1, 2, 3));
  auto jpg = testimg::jpeg(8, 8, testimg::solid(8, 8, 1, 2, 3));
  auto bmp = testimg::bmp(8, 8, testimg::solid(8, 8, 1, 2, 3), 24);
  std::vector<std::vector<uint8_t>> broken = {
      {png.begin(), png.begin() + long(png.size() / 2)},
      {jpg.begin(), jpg.begin() + 40},
      {bmp.begin(), bmp.begin() + 30},
      {'G', 'I', 'F', '8', '9', 'a'},
      {},
  };
  // A PNG header that claims an enormous picture must be refused before any allocation.
  auto huge = png;
  huge[16] = 0x7f;  // width's high byte
  broken.push_back(huge);
  for (size_t i = 0; i < broken.size(); ++i) {
    SCOPED_TRACE(i);
    LogCapture log;
    EXPECT_EQ(Image::imageWithData(broken[i].data(), broken[i].size()), nullptr);
    EXPECT_EQ(log.count("Could not decode image"), 1u);
  }
}

TEST(ImageDecode, MissingFileIsNullWithoutNoiseAndAFolderIsNullWithALogLine) {
  LogCapture log;
  EXPECT_EQ(Image::imageWithContentsOfFile("/nonexistent/picture.png"), nullptr);
  EXPECT_TRUE(log.lines().empty());
  // A folder is no picture either: said in the log, with nothing thrown at the caller.
  EXPECT_EQ(Image::imageWithContentsOfFile("/tmp"), nullptr);
  EXPECT_TRUE(log.contains("Could not load image /tmp: /tmp is not a regular file"));
}
