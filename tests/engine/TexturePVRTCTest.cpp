// PVRTC decoding checked against blocks worked out by hand from the format's description
// (colour A and B layouts, modulation values, punch-through and the 2 bpp interpolated modes),
// and the encoder's output decoding back to the colours it was made from.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "PVRTCEncoder.h"
#include "tessel2d/Support/PVRTCDecoder.h"

namespace {
using RGBA = std::array<int, 4>;

// Four identical blocks: an image whose upscaled colours A and B are constant everywhere.
std::vector<uint8_t> uniform(uint32_t mod, uint32_t colour) {
  std::vector<uint8_t> d;
  for (int b = 0; b < 4; ++b)
    for (uint32_t w : {mod, colour})
      for (int k = 0; k < 4; ++k) d.push_back(uint8_t(w >> (8 * k)));
  return d;
}

std::vector<uint8_t> decode(const std::vector<uint8_t>& data, uint32_t w, uint32_t h, int bpp) {
  std::vector<uint8_t> out(size_t(w) * h * 4);
  EXPECT_TRUE(tlPVRTCDecompress(data.data(), data.size(), w, h, bpp, out.data()));
  return out;
}

RGBA pixel(const std::vector<uint8_t>& img, uint32_t w, uint32_t x, uint32_t y) {
  const uint8_t* p = &img[(size_t(y) * w + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void expectNear(RGBA got, RGBA want, int tol = 1) {
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], tol) << "channel " << c;
}

// Opaque colour A: bit 15 set, red 5 bits (14..10), green 5 (9..5), blue 4 (4..1).
constexpr uint32_t kRedA = 0x8000 | 31 << 10;
// Opaque colour B: bit 31 set, red 5 (30..26), green 5 (25..21), blue 5 (20..16).
constexpr uint32_t kBlueB = (0x8000u | 31) << 16;
}  // namespace

TEST(PVRTCDecode, FourBppBlockBlendsColoursByModulation) {
  // Row 0 holds modulation values 0, 1, 2, 3 (two bits per pixel, raster order); other rows 0.
  auto img = decode(uniform(0xE4, kBlueB | kRedA), 8, 8, 4);
  // Weights of colour B are 0, 3/8, 5/8 and 1.
  expectNear(pixel(img, 8, 0, 0), {255, 0, 0, 255});
  expectNear(pixel(img, 8, 1, 0), {159, 0, 96, 255});
  expectNear(pixel(img, 8, 2, 0), {96, 0, 159, 255});
  expectNear(pixel(img, 8, 3, 0), {0, 0, 255, 255});
  expectNear(pixel(img, 8, 3, 1), {255, 0, 0, 255});
}

TEST(PVRTCDecode, PunchThroughModeAndTranslucentColours) {
  // Mode bit set: values 1 and 2 both take half of each colour, and 2 is fully transparent.
  auto img = decode(uniform(0xE4, kBlueB | kRedA | 1), 8, 8, 4);
  expectNear(pixel(img, 8, 1, 0), {128, 0, 128, 255});
  EXPECT_EQ(pixel(img, 8, 2, 0)[3], 0);
  expectNear(pixel(img, 8, 3, 0), {0, 0, 255, 255});
  // Translucent colour A (bit 15 clear): alpha 3 bits (14..12) read as 4 bits with a zero
  // appended, red and green 4 bits, blue 3 bits. Alpha 4 -> 8/15 -> 136; 15, 0, 7 -> 255, 0, 255.
  uint32_t translucentA = 4 << 12 | 15 << 8 | 0 << 4 | 7 << 1;
  auto t = decode(uniform(0, kBlueB | translucentA), 8, 8, 4);
  expectNear(pixel(t, 8, 5, 5), {255, 0, 255, 136});
}

TEST(PVRTCDecode, BlocksAreTwiddledAndColoursUpscaledFromBlockCentres) {
  // Four blocks of different colour A, modulation 0. Stored order interleaves y below x:
  // (0,0), (0,1), (1,0), (1,1).
  const uint32_t red = kRedA, green = 0x8000 | 31 << 5, blue = 0x8000 | 15 << 1, white = 0xFFFE;
  std::vector<uint8_t> d;
  for (uint32_t c : {red, green, blue, white})
    for (uint32_t w : {0u, c})
      for (int k = 0; k < 4; ++k) d.push_back(uint8_t(w >> (8 * k)));
  auto img = decode(d, 8, 8, 4);
  expectNear(pixel(img, 8, 2, 2), {255, 0, 0, 255});   // block (0,0) at its centre
  expectNear(pixel(img, 8, 2, 6), {0, 255, 0, 255});   // block (0,1)
  expectNear(pixel(img, 8, 6, 2), {0, 0, 255, 255});   // block (1,0)
  expectNear(pixel(img, 8, 6, 6), {255, 255, 255, 255});
  // Halfway between the centres of (0,0) and (1,0), and across the wrapped left edge.
  expectNear(pixel(img, 8, 4, 2), {128, 0, 128, 255});
  expectNear(pixel(img, 8, 0, 2), {128, 0, 128, 255});
}

TEST(PVRTCDecode, TwoBppBlockOneBitAndInterpolatedModes) {
  // Mode 0: one bit per pixel, 8 per row; row 0 alternates A and B.
  auto direct = decode(uniform(0xAA, kBlueB | kRedA), 16, 8, 2);
  expectNear(pixel(direct, 16, 0, 0), {255, 0, 0, 255});
  expectNear(pixel(direct, 16, 1, 0), {0, 0, 255, 255});
  expectNear(pixel(direct, 16, 0, 1), {255, 0, 0, 255});

  // Mode 1: sixteen 2-bit values at the pixels where x + y is even; rows 0 and 2 hold 3 (all B),
  // rows 1 and 3 hold 0 (all A). The low bit of value 0 picks both axes (0) or one axis, then
  // the low bit of value 10 (bit 20) picks horizontal (0) or vertical (1).
  struct Case {
    const char* name;
    uint32_t mod;
    RGBA at10, at01;  // the unstored pixels (1,0) and (0,1)
  };
  const RGBA half{128, 0, 128, 255}, a{255, 0, 0, 255}, b{0, 0, 255, 255};
  const Case cases[] = {
      {"both axes", 0x00FF00FE, half, half},  // (8 + 8 + 0 + 0 + 2) / 4 = 4 of 8
      {"horizontal", 0x00EF00FF, b, a},        // neighbours left and right
      {"vertical", 0x00FF00FF, a, b},          // neighbours above and below (wrapping)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = decode(uniform(c.mod, kBlueB | kRedA | 1), 16, 8, 2);
    expectNear(pixel(img, 16, 0, 0), b);  // value 0's borrowed bit repeats its high bit
    expectNear(pixel(img, 16, 1, 1), a);
    expectNear(pixel(img, 16, 1, 0), c.at10);
    expectNear(pixel(img, 16, 0, 1), c.at01);
  }
}

TEST(PVRTCDecode, LevelSizesAndRefusals) {
  EXPECT_EQ(tlPVRTCLevelSize(256, 256, 4), 32768u);
  EXPECT_EQ(tlPVRTCLevelSize(256, 256, 2), 16384u);
  EXPECT_EQ(tlPVRTCLevelSize(8, 8, 2), 32u);  // 1 x 2 blocks raised to 2 x 2
  EXPECT_EQ(tlPVRTCLevelSize(1, 1, 4), 32u);
  EXPECT_EQ(tlPVRTCLevelSize(0, 8, 4), 0u);
  std::vector<uint8_t> data(32), out(12 * 8 * 4);
  EXPECT_FALSE(tlPVRTCDecompress(data.data(), 31, 8, 8, 4, out.data()));  // short
  EXPECT_FALSE(tlPVRTCDecompress(data.data(), 32, 12, 8, 4, out.data()));  // not a power of two
  EXPECT_FALSE(tlPVRTCDecompress(data.data(), 32, 8, 8, 3, out.data()));
  EXPECT_EQ(tlPVRTCTwiddle(3, 0, 8, 2), 6u);  // wide grid: x's high bit above the interleave
}

TEST(PVRTCEncode, EncodedPicturesDecodeToTheirColours) {
  // Four flat quadrants, one of them translucent; interiors are away from the blended seams.
  const uint32_t n = 32;
  std::vector<uint8_t> src(n * n * 4);
  const RGBA colours[4] = {{230, 40, 30, 255}, {30, 200, 60, 255}, {40, 60, 220, 255}, {250, 250, 250, 119}};
  for (uint32_t y = 0; y < n; ++y)
    for (uint32_t x = 0; x < n; ++x)
      for (int c = 0; c < 4; ++c) src[(y * n + x) * 4 + c] = uint8_t(colours[(y >= 16) * 2 + (x >= 16)][c]);
  for (int bpp : {4, 2}) {
    SCOPED_TRACE(bpp);
    auto enc = pvrtc::encodeLevel(src.data(), n, n, bpp);
    ASSERT_EQ(enc.size(), tlPVRTCLevelSize(n, n, bpp));
    auto img = decode(enc, n, n, bpp);
    for (int q = 0; q < 4; ++q) expectNear(pixel(img, n, 8 + 16 * (q % 2), 8 + 16 * (q / 2)), colours[q], 18);
  }
  // A wide picture: blocks of a non-square grid land where the decoder looks for them.
  std::vector<uint8_t> wide(64 * 8 * 4);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 64; ++x)
      for (int c = 0; c < 4; ++c) wide[(y * 64 + x) * 4 + c] = uint8_t(colours[x / 16][c] | (c == 3 ? 255 : 0));
  auto wideImg = decode(pvrtc::encodeLevel(wide.data(), 64, 8, 4), 64, 8, 4);
  for (int q = 0; q < 4; ++q) expectNear(pixel(wideImg, 64, 8 + 16 * q, 4), {colours[q][0], colours[q][1], colours[q][2], 255}, 18);
  // A smooth gradient stays close on average (away from the seam where the texture wraps).
  std::vector<uint8_t> grad(n * n * 4);
  for (uint32_t y = 0; y < n; ++y)
    for (uint32_t x = 0; x < n; ++x) {
      uint8_t* p = &grad[(y * n + x) * 4];
      p[0] = uint8_t(x * 8), p[1] = uint8_t(y * 8), p[2] = 128, p[3] = 255;
    }
  auto img = decode(pvrtc::encodeLevel(grad.data(), n, n, 4), n, n, 4);
  double err = 0;
  int count = 0;
  for (uint32_t y = 4; y < n - 4; ++y)
    for (uint32_t x = 4; x < n - 4; ++x)
      for (int c = 0; c < 4; ++c, ++count) err += std::abs(int(img[(y * n + x) * 4 + c]) - int(grad[(y * n + x) * 4 + c]));
  EXPECT_LT(err / count, 4.0);
}
