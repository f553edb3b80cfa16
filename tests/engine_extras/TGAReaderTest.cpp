// The TGA reader: uncompressed and run-length pixels, row order, and files that must be refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "support/TempFolder.h"
#include "tessel2d_extras/Support/TGAReader.h"

namespace {
using Bytes = std::vector<unsigned char>;

Bytes header(int type, int width, int height, int depth, int descriptor = 0, int idLength = 0) {
  return {static_cast<unsigned char>(idLength), 0, static_cast<unsigned char>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0,
          static_cast<unsigned char>(width), static_cast<unsigned char>(width >> 8),
          static_cast<unsigned char>(height), static_cast<unsigned char>(height >> 8),
          static_cast<unsigned char>(depth), static_cast<unsigned char>(descriptor)};
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TGAReader : public ::testing::Test {
 protected:

  // Writes the bytes to a file and reads it back; the caller destroys the record.
  sImageTGA* load(const Bytes& bytes) {
    std::string path = dir_.file("image.tga");
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return tgaLoad(path.c_str());
  }

  Bytes pixels(const sImageTGA* t) {
    return Bytes(t->imageData, t->imageData + size_t(t->width) * t->height * (t->pixelDepth / 8));
  }

  TempFolder dir_{"vondrel-tga"};
};
}  // namespace

TEST_F(TGAReader, UncompressedTrueColourComesBackRedFirstAndBottomUp) {
  // 2 x 2, stored bottom row first: blue-green-red in the file.
  Bytes file = header(2, 2, 2, 24) + Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
  sImageTGA* t = load(file);
  ASSERT_EQ(t->status, kTGAOk);
  EXPECT_EQ(t->width, 2);
  EXPECT_EQ(t->height, 2);
  EXPECT_EQ(pixels(t), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  tgaDestroy(t);

  // The same picture stored from the top row: the file's last row becomes the record's first.
  t = load(header(2, 2, 2, 24, 0x20) + Bytes{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4});
  ASSERT_EQ(t->status, kTGAOk);
  EXPECT_EQ(t->flipped, 0);
  EXPECT_EQ(pixels(t), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  tgaDestroy(t);

  // An image ID and a colour map in front of the pixels are skipped.
  Bytes withId = header(2, 1, 1, 32, 0, 3);
  withId[1] = 1;                  // colour map present
  withId[5] = 2, withId[7] = 24;  // two entries of three bytes
  t = load(withId + Bytes{'i', 'd', '!'} + Bytes{0, 0, 0, 0, 0, 0} + Bytes{3, 2, 1, 255});
  ASSERT_EQ(t->status, kTGAOk);
  EXPECT_EQ(pixels(t), (Bytes{1, 2, 3, 255}));
  tgaDestroy(t);

  // Grey scale stays as it is.
  t = load(header(3, 3, 1, 8) + Bytes{7, 8, 9});
  ASSERT_EQ(t->status, kTGAOk);
  EXPECT_EQ(pixels(t), (Bytes{7, 8, 9}));
  tgaDestroy(t);
}

TEST_F(TGAReader, RunLengthPacketsExpand) {
  // 7 x 1: a run packet of four equal pixels, then a raw packet of three.
  Bytes file = header(10, 7, 1, 24) + Bytes{0x83, 30, 20, 10} + Bytes{0x02, 3, 2, 1, 6, 5, 4, 9, 8, 7};
  sImageTGA* t = load(file);
  ASSERT_EQ(t->status, kTGAOk);
  EXPECT_EQ(pixels(t), (Bytes{10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  tgaDestroy(t);

  // Packets may cross rows; 32-bit pixels keep their alpha.
  t = load(header(10, 2, 2, 32) + Bytes{0x82, 3, 2, 1, 9} + Bytes{0x00, 6, 5, 4, 8});
  ASSERT_EQ(t->status, kTGAOk);
  EXPECT_EQ(pixels(t), (Bytes{1, 2, 3, 9, 1, 2, 3, 9, 1, 2, 3, 9, 4, 5, 6, 8}));
  tgaDestroy(t);
}

TEST_F(TGAReader, BadFilesAreRefusedWithoutImageData) {
  struct Case {
    const char* what;
    Bytes file;
    int status;
    const char* log;
  } cases[] = {
      {"colour-mapped", header(1, 1, 1, 8) + Bytes{0}, kTGAColorMapped, "colour-mapped"},
      {"type 9", header(9, 1, 1, 8) + Bytes{0}, kTGAUnsupportedType, "type not supported"},
      {"depth 12", header(2, 1, 1, 12) + Bytes{0, 0}, kTGAUnsupportedType, "depth"},
      {"depth 0", header(2, 1, 1, 0), kTGAUnsupportedType, "depth"},
      {"depth 40", header(10, 1, 1, 40) + Bytes{0x80, 1, 2, 3, 4, 5}, kTGAUnsupportedType, "depth"},
      {"zero width", header(2, 0, 5, 24), kTGAReadError, "without pixels"},
      {"width that turns negative", header(2, 0x8000, 1, 24), kTGAUnsupportedType, "too large"},
      {"short header", Bytes{0, 0, 2, 0, 0}, kTGAReadError, "header"},
      {"raw pixels cut short", header(2, 2, 2, 24) + Bytes{1, 2, 3, 4, 5, 6}, kTGAReadError, "ends before"},
      {"huge size in a tiny file", header(2, 0x7fff, 0x7fff, 32) + Bytes{1, 2, 3, 4}, kTGAReadError, "ends before"},
      {"huge run-length size", header(10, 0x7fff, 0x7fff, 32) + Bytes{0xff, 1, 2, 3, 4}, kTGAReadError, "ends before"},
      {"run past the image", header(10, 2, 1, 24) + Bytes{0x82, 1, 2, 3}, kTGAReadError, "runs past the image"},
      {"raw packet past the image", header(10, 2, 1, 24) + Bytes{0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}, kTGAReadError,
       "runs past the image"},
      {"packet without pixel", header(10, 4, 1, 24) + Bytes{0x80, 1, 2, 3, 0x81, 1}, kTGAReadError, "ends before"},
      {"run-length stream ends", header(10, 300, 1, 8) + Bytes{0x80, 1}, kTGAReadError, "ends before"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    sImageTGA* t = load(c.file);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->status, c.status) << c.what;
    EXPECT_EQ(t->imageData, nullptr) << c.what;
    EXPECT_TRUE(log.contains(c.log)) << c.what;
    tgaDestroy(t);
  }

  sImageTGA* missing = tgaLoad(dir_.file("none.tga").c_str());
  EXPECT_EQ(missing->status, kTGAFileOpenError);
  tgaDestroy(missing);
  tgaDestroy(nullptr);
}
