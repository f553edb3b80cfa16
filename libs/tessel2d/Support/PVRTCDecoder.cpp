// PVRTC decoding: two low-resolution colour images (A and B, one sample per block) are upscaled
// bilinearly with the samples at block centres, wrapping at the edges, and blended per pixel by
// the block's modulation values. Levels smaller than 2 x 2 blocks are decoded padded and cropped.
#include "tessel2d/Support/PVRTCDecoder.h"

#include <vector>

namespace {
// Zero is not counted as a power of two.
bool isPOT(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

// Reads 32 bits little-endian.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

struct Colour {
  int r, g, b, a;  // 0..255
};

// Widens 5 bits to 8 by repeating the top bits: 31 gives 255, 16 gives 132.
int from5(int v) { return (v << 3) | (v >> 2); }
// The top bit is repeated to make 5 bits, then widened: 15 gives 31, then 255.
int from4(int v) { return from5((v << 1) | (v >> 3)); }
// 7 becomes 31, then 255.
int from3(int v) { return from5((v << 2) | (v >> 1)); }
// The translucent alpha never reaches 255: 7 gives 238.
int alphaFrom3(int v) { return ((v << 1) << 4) | (v << 1); }

// Colour A: bits 1..15 of the colour word (bit 15 opaque; 5-5-4 opaque, else 3-4-4-3 ARGB).
Colour colourA(uint32_t w) {
  // Bit 0 is not part of colour A. It is the mode bit that the modulation pass reads.
  if (w & 0x8000) return {from5((w >> 10) & 31), from5((w >> 5) & 31), from4((w >> 1) & 15), 255};
  return {from4((w >> 8) & 15), from4((w >> 4) & 15), from3((w >> 1) & 7), alphaFrom3((w >> 12) & 7)};
}
// Colour B: bits 16..31 (bit 31 opaque; 5-5-5 opaque, else 3-4-4-4 ARGB).
Colour colourB(uint32_t w) {
  if (w & 0x80000000u) return {from5((w >> 26) & 31), from5((w >> 21) & 31), from5((w >> 16) & 31), 255};
  return {from4((w >> 24) & 15), from4((w >> 20) & 15), from4((w >> 16) & 15), alphaFrom3((w >> 28) & 7)};
}

// Weights out of 8 for the 2-bit modulation values. In punch-through mode, values 1 and 2 both
// give the halfway weight, and value 2 also clears alpha.
const int kWeights[4] = {0, 3, 5, 8};
const int kPunchWeights[4] = {0, 4, 4, 8};
}  // namespace

// For example, in a 4 x 2 grid block (3, 1) gives interleaved bits 3 and then x's remaining bit 1
// on top, for 7.
uint32_t tlPVRTCTwiddle(uint32_t x, uint32_t y, uint32_t blocksWide, uint32_t blocksHigh) {
  uint32_t minSide = blocksWide < blocksHigh ? blocksWide : blocksHigh;
  uint32_t result = 0, bit = 1, shift = 0;
  while (bit < minSide) {
    if (y & bit) result |= (bit << shift);
    if (x & bit) result |= (bit << (shift + 1));
    bit <<= 1;
    ++shift;
  }
  uint32_t rest = (blocksWide < blocksHigh ? y : x) >> shift;
  return result | (rest << (2 * shift));
}

// For example, 8 x 8 at 4 bpp is 2 x 2 blocks, 32 bytes. A 1 x 1 level is padded to the same 32
// bytes. The 64-bit product avoids overflow for large sides.
size_t tlPVRTCLevelSize(uint32_t width, uint32_t height, int bpp) {
  if (width == 0 || height == 0 || (bpp != 2 && bpp != 4)) return 0;
  uint64_t bx = width / (bpp == 4 ? 4 : 8), by = height / 4;
  if (bx < 2) bx = 2;
  if (by < 2) by = 2;
  return size_t(bx * by * 8);
}

bool tlPVRTCDecompress(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bpp, uint8_t* rgba) {
  if (!isPOT(width) || !isPOT(height) || (bpp != 2 && bpp != 4)) return false;
  if (size < tlPVRTCLevelSize(width, height, bpp)) return false;
  const int bw = bpp == 4 ? 4 : 8, bh = 4;
  // Each axis is padded to at least two blocks, matching tlPVRTCLevelSize.
  const uint32_t blocksX = width / bw >= 2 ? width / bw : 2, blocksY = height / bh >= 2 ? height / bh : 2;
  const uint32_t pw = blocksX * bw, ph = blocksY * bh;  // padded size

  std::vector<uint32_t> modWord(size_t(blocksX) * blocksY), colWord(size_t(blocksX) * blocksY);
  for (uint32_t by = 0; by < blocksY; ++by)
    for (uint32_t bx = 0; bx < blocksX; ++bx) {
      // Each 8-byte block holds the modulation word first and the colour word second.
      const uint8_t* p = data + size_t(tlPVRTCTwiddle(bx, by, blocksX, blocksY)) * 8;
      modWord[by * blocksX + bx] = le32(p);
      colWord[by * blocksX + bx] = le32(p + 4);
    }

  // Modulation weight (0..8) per pixel; -1 marks a 2 bpp pixel still to be interpolated.
  std::vector<int> weight(size_t(pw) * ph, 0);
  std::vector<uint8_t> punch(size_t(pw) * ph, 0);
  // Set only for 2 bpp blocks whose mode bit is on.
  std::vector<uint8_t> interpMode(size_t(blocksX) * blocksY, 0);  // 1 both axes, 2 horizontal, 3 vertical
  for (uint32_t by = 0; by < blocksY; ++by)
    for (uint32_t bx = 0; bx < blocksX; ++bx) {
      uint32_t mod = modWord[by * blocksX + bx];
      // The mode bit is bit 0 of the colour word.
      bool modeBit = colWord[by * blocksX + bx] & 1;
      for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
          size_t at = size_t(by * bh + y) * pw + bx * bw + x;
          if (bpp == 4) {
            // At 4 bpp, each pixel takes 2 bits, in row order within the block.
            int v = (mod >> (2 * (y * 4 + x))) & 3;
            weight[at] = modeBit ? kPunchWeights[v] : kWeights[v];
            punch[at] = modeBit && v == 2;
          } else if (!modeBit) {
            // At 2 bpp with the mode bit off, one bit per pixel selects all of A (0) or all of B
            // (8).
            weight[at] = (mod >> (y * 8 + x)) & 1 ? 8 : 0;
          } else {
            weight[at] = -1;
          }
        }
      if (bpp == 2 && modeBit) {
        // The low bit of the first stored value picks interpolation on both axes (0) or one
        // axis, which the low bit of value 10 then chooses; borrowed bits repeat their high bit.
        uint8_t m = 1;
        if (mod & 1) m = (mod & (1u << 20)) ? 3 : 2;
        if (m != 1) mod = (mod & ~(1u << 20)) | ((mod >> 1) & (1u << 20));
        mod = (mod & ~1u) | ((mod >> 1) & 1u);
        interpMode[by * blocksX + bx] = m;
        // Only the checkerboard pixels (x + y even), 16 of the block's 32, take stored values, in
        // order. The rest stay -1 for the fill pass.
        int n = 0;
        for (int y = 0; y < bh; ++y)
          for (int x = 0; x < bw; ++x)
            if (((x ^ y) & 1) == 0) weight[size_t(by * bh + y) * pw + bx * bw + x] = kWeights[(mod >> (2 * n++)) & 3];
      }
    }
  if (bpp == 2) {
    // Reads weights across the whole padded image, so neighbours may come from adjacent blocks and
    // the edges wrap round.
    auto w = [&](int x, int y) {
      return weight[size_t((y + int(ph)) % int(ph)) * pw + size_t((x + int(pw)) % int(pw))];
    };
    // Results go to a copy, so every average reads only stored weights.
    std::vector<int> filled = weight;
    for (uint32_t y = 0; y < ph; ++y)
      for (uint32_t x = 0; x < pw; ++x) {
        size_t at = size_t(y) * pw + x;
        if (weight[at] >= 0) continue;
        int ix = int(x), iy = int(y);
        uint8_t m = interpMode[(y / bh) * blocksX + x / bw];
        // Rounded averages. For example, neighbours 0, 3, 5 and 8 give (16 + 2) / 4 = 4.
        if (m == 1)
          filled[at] = (w(ix - 1, iy) + w(ix + 1, iy) + w(ix, iy - 1) + w(ix, iy + 1) + 2) / 4;
        else if (m == 2)
          filled[at] = (w(ix - 1, iy) + w(ix + 1, iy) + 1) / 2;
        else
          filled[at] = (w(ix, iy - 1) + w(ix, iy + 1) + 1) / 2;
      }
    weight.swap(filled);
  }

  std::vector<Colour> ca(size_t(blocksX) * blocksY), cb(ca.size());
  for (size_t i = 0; i < ca.size(); ++i) ca[i] = colourA(colWord[i]), cb[i] = colourB(colWord[i]);

  const int total = bw * bh;
  for (uint32_t y = 0; y < height; ++y) {
    // Shifting by half a block puts each colour sample at its block's centre. For example, at y =
    // 0 with 4-row blocks, fy is 2, so the last and first block rows blend equally.
    int py = int(y) - bh / 2 + int(ph);  // kept positive for the wrap
    uint32_t by0 = uint32_t(py / bh) % blocksY, by1 = (by0 + 1) % blocksY;
    int fy = py % bh;
    for (uint32_t x = 0; x < width; ++x) {
      int px = int(x) - bw / 2 + int(pw);
      uint32_t bx0 = uint32_t(px / bw) % blocksX, bx1 = (bx0 + 1) % blocksX;
      int fx = px % bw;
      // The four bilinear weights always sum to bw x bh, which is total.
      int w00 = (bw - fx) * (bh - fy), w10 = fx * (bh - fy), w01 = (bw - fx) * fy, w11 = fx * fy;
      size_t i00 = by0 * blocksX + bx0, i10 = by0 * blocksX + bx1, i01 = by1 * blocksX + bx0, i11 = by1 * blocksX + bx1;
      auto up = [&](const std::vector<Colour>& c, int Colour::*ch) {
        return c[i00].*ch * w00 + c[i10].*ch * w10 + c[i01].*ch * w01 + c[i11].*ch * w11;
      };
      size_t at = size_t(y) * pw + x;
      int m = weight[at];
      // Weights are indexed with the padded width, output with the real width, so padded pixels
      // are simply never written.
      uint8_t* out = rgba + (size_t(y) * width + x) * 4;
      int Colour::*chans[4] = {&Colour::r, &Colour::g, &Colour::b, &Colour::a};
      for (int c = 0; c < 4; ++c) {
        // A is weighted 8 - m and B is weighted m over a denominator of 8 x total; the 4 x total
        // term rounds to nearest. m = 8 gives pure B.
        int v = up(ca, chans[c]) * (8 - m) + up(cb, chans[c]) * m;
        out[c] = uint8_t((v + 4 * total) / (8 * total));
      }
      // Punch-through pixels get zero alpha after the colour blend.
      if (punch[at]) out[3] = 0;
    }
  }
  return true;
}
