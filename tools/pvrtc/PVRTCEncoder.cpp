// PVRTC encoding in two passes: each block's colours A and B are the ends of its pixels' spread
// along their principal axis (quantised to the block colour formats); then, with every block's
// colours upscaled the way a decoder does, each pixel takes the modulation value closest to it.
#include "PVRTCEncoder.h"

#include <algorithm>
#include <cmath>

namespace pvrtc {
namespace {
bool isPOT(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

// Morton index of block (x, y): low bits of y go to even positions and those of x to odd ones, as
// far as the shorter side needs, with the longer side's remaining high bits appended above; in a 4
// x 4 grid, block (1, 2) gets index 6.
uint32_t twiddle(uint32_t x, uint32_t y, uint32_t bw, uint32_t bh) {
  uint32_t minSide = std::min(bw, bh), result = 0, bit = 1, shift = 0;
  while (bit < minSide) {
    if (y & bit) result |= bit << shift;
    if (x & bit) result |= bit << (shift + 1);
    bit <<= 1;
    ++shift;
  }
  return result | (((bw < bh ? y : x) >> shift) << (2 * shift));
}

struct Col {
  float v[4];  // r, g, b, a in 0..255
};

// Nearest of 0..2^bits - 1: for 128 at 5 bits, 128 * 31 / 255 = 15.56 rounds to 16.
int quant(float v, int bits) {
  int maxCode = (1 << bits) - 1;
  return std::clamp(int(std::lround(v * float(maxCode) / 255.f)), 0, maxCode);
}
// Widens a code to 8 bits by repeating its top bits below, so the top code gives 255 and from5(16)
// = 132; from4 and from3 first widen to 5 bits the same way.
int from5(int v) { return (v << 3) | (v >> 2); }
int from4(int v) { return from5((v << 1) | (v >> 3)); }
int from3(int v) { return from5((v << 2) | (v >> 1)); }
// Equals 34 * a, so a = 7 reads as 238; hence the division by 34 below.
int alphaFrom3(int v) { return ((v << 1) << 4) | (v << 1); }

// Packs a colour into the 15 bits of colour A (isA) or 16 bits of colour B, and returns the
// colour as a decoder will see it.
uint32_t pack(const Col& c, bool isA, Col& decoded) {
  // 247 is the first whole alpha nearer 255, which the opaque layout decodes to, than 238, the
  // highest translucent alpha.
  bool opaque = c.v[3] >= 247.f;
  if (opaque) {
    // Colour A's blue has one bit fewer and starts at bit 1, so bit 0 of the A word is left clear
    // in both layouts; bit 15 marks the opaque layout.
    int r = quant(c.v[0], 5), g = quant(c.v[1], 5), b = quant(c.v[2], isA ? 4 : 5);
    decoded = {{float(from5(r)), float(from5(g)), float(isA ? from4(b) : from5(b)), 255.f}};
    return isA ? (0x8000u | uint32_t(r) << 10 | uint32_t(g) << 5 | uint32_t(b) << 1)
               : (0x8000u | uint32_t(r) << 10 | uint32_t(g) << 5 | uint32_t(b));
  }
  // Translucent alpha has 3 bits and reads back as (a << 1) in four, so quantise against that.
  int a = std::clamp(int(std::lround(c.v[3] / 34.f)), 0, 7);
  int r = quant(c.v[0], 4), g = quant(c.v[1], 4), b = quant(c.v[2], isA ? 3 : 4);
  decoded = {{float(from4(r)), float(from4(g)), float(isA ? from3(b) : from4(b)), float(alphaFrom3(a))}};
  return isA ? (uint32_t(a) << 12 | uint32_t(r) << 8 | uint32_t(g) << 4 | uint32_t(b) << 1)
             : (uint32_t(a) << 12 | uint32_t(r) << 8 | uint32_t(g) << 4 | uint32_t(b));
}

// The two ends of a set of pixels along the direction of their greatest spread.
void extremes(const std::vector<Col>& px, Col& lo, Col& hi) {
  Col mean{{0, 0, 0, 0}};
  for (const Col& p : px)
    for (int c = 0; c < 4; ++c) mean.v[c] += p.v[c] / float(px.size());
  float cov[4][4] = {};
  for (const Col& p : px)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) cov[i][j] += (p.v[i] - mean.v[i]) * (p.v[j] - mean.v[j]);
  // Power iteration turns the axis towards the covariance's principal eigenvector; if the product
  // vanishes, as for a block of one colour, the current axis is kept.
  float axis[4] = {1, 1, 1, 1};
  for (int it = 0; it < 12; ++it) {
    float next[4] = {};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) next[i] += cov[i][j] * axis[j];
    float len = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2] + next[3] * next[3]);
    if (len < 1e-6f) break;
    for (int i = 0; i < 4; ++i) axis[i] = next[i] / len;
  }
  // Starting both at 0 keeps the mean between the ends; a one-colour block gives lo = hi = mean.
  float tmin = 0, tmax = 0;
  for (const Col& p : px) {
    float t = 0;
    for (int c = 0; c < 4; ++c) t += (p.v[c] - mean.v[c]) * axis[c];
    tmin = std::min(tmin, t);
    tmax = std::max(tmax, t);
  }
  for (int c = 0; c < 4; ++c) {
    lo.v[c] = std::clamp(mean.v[c] + tmin * axis[c], 0.f, 255.f);
    hi.v[c] = std::clamp(mean.v[c] + tmax * axis[c], 0.f, 255.f);
  }
}
}  // namespace

std::vector<uint8_t> encodeLevel(const uint8_t* rgba, uint32_t width, uint32_t height, int bpp) {
  if (!isPOT(width) || !isPOT(height) || (bpp != 2 && bpp != 4)) return {};
  const uint32_t bw = bpp == 4 ? 4 : 8, bh = 4;
  // At least two blocks per side: a 4 x 4 image at 4 bpp is padded to 2 x 2 blocks covering 8 x 8
  // pixels, filled by the wrapping src below.
  const uint32_t blocksX = std::max(width / bw, 2u), blocksY = std::max(height / bh, 2u);
  const uint32_t pw = blocksX * bw, ph = blocksY * bh;
  // Small levels are tiled over the padded area so the wrapping upscale sees the same picture.
  auto src = [&](uint32_t x, uint32_t y) {
    const uint8_t* p = rgba + (size_t(y % height) * width + x % width) * 4;
    return Col{{float(p[0]), float(p[1]), float(p[2]), float(p[3])}};
  };

  std::vector<Col> colA(size_t(blocksX) * blocksY), colB(colA.size());
  std::vector<uint32_t> colourWord(colA.size());
  for (uint32_t by = 0; by < blocksY; ++by)
    for (uint32_t bx = 0; bx < blocksX; ++bx) {
      std::vector<Col> px;
      for (uint32_t y = 0; y < bh; ++y)
        for (uint32_t x = 0; x < bw; ++x) px.push_back(src(bx * bw + x, by * bh + y));
      Col lo, hi;
      extremes(px, lo, hi);
      size_t i = by * blocksX + bx;
      // colA and colB keep the decoded colours, so the second pass matches pixels against what
      // will actually be displayed.
      uint32_t a = pack(lo, true, colA[i]);
      uint32_t b = pack(hi, false, colB[i]);
      colourWord[i] = (b << 16) | a;  // mode bit 0: plain modulation
    }

  std::vector<uint32_t> modWord(colA.size(), 0);
  const float total = float(bw * bh);
  const int weights4[4] = {0, 3, 5, 8};
  for (uint32_t y = 0; y < ph; ++y) {
    // Block colours stand at block centres, so the pixel is shifted back half a block, with ph
    // added first so the modulo wraps without going negative; with bh = 4, row 0 blends the last
    // and first block rows equally (fy = 2) and row 2 takes the first row alone.
    uint32_t py = y + ph - bh / 2, by0 = (py / bh) % blocksY, by1 = (by0 + 1) % blocksY, fy = py % bh;
    for (uint32_t x = 0; x < pw; ++x) {
      uint32_t px = x + pw - bw / 2, bx0 = (px / bw) % blocksX, bx1 = (bx0 + 1) % blocksX, fx = px % bw;
      // The four weight products always sum to bw * bh, so the weights sum to 1.
      float w00 = float((bw - fx) * (bh - fy)) / total, w10 = float(fx * (bh - fy)) / total;
      float w01 = float((bw - fx) * fy) / total, w11 = float(fx * fy) / total;
      size_t i00 = by0 * blocksX + bx0, i10 = by0 * blocksX + bx1, i01 = by1 * blocksX + bx0, i11 = by1 * blocksX + bx1;
      Col a, b, s = src(x, y);
      for (int c = 0; c < 4; ++c) {
        a.v[c] = colA[i00].v[c] * w00 + colA[i10].v[c] * w10 + colA[i01].v[c] * w01 + colA[i11].v[c] * w11;
        b.v[c] = colB[i00].v[c] * w00 + colB[i10].v[c] * w10 + colB[i01].v[c] * w01 + colB[i11].v[c] * w11;
      }
      // 4 bpp chooses among 0, 3, 5 or 8 eighths of B, 2 bpp only between pure A and pure B; ties
      // keep the lower index.
      int choices = bpp == 4 ? 4 : 2;
      int best = 0;
      float bestErr = 1e30f;
      for (int k = 0; k < choices; ++k) {
        int w = bpp == 4 ? weights4[k] : k * 8;
        float err = 0;
        for (int c = 0; c < 4; ++c) {
          float d = (a.v[c] * float(8 - w) + b.v[c] * float(w)) / 8.f - s.v[c];
          err += d * d;
        }
        if (err < bestErr) bestErr = err, best = k;
      }
      // The index goes into the pixel's own block, 2 bits each in row-major order for 4 bpp and 1
      // bit each over 8 x 4 pixels for 2 bpp.
      size_t blk = (y / bh) * blocksX + x / bw;
      uint32_t lx = x % bw, ly = y % bh;
      if (bpp == 4)
        modWord[blk] |= uint32_t(best) << (2 * (ly * 4 + lx));
      else
        modWord[blk] |= uint32_t(best) << (ly * 8 + lx);
    }
  }

  std::vector<uint8_t> out(size_t(blocksX) * blocksY * 8);
  for (uint32_t by = 0; by < blocksY; ++by)
    for (uint32_t bx = 0; bx < blocksX; ++bx) {
      // Modulation word first, then the colour word, both little-endian.
      uint8_t* p = &out[size_t(twiddle(bx, by, blocksX, blocksY)) * 8];
      uint32_t m = modWord[by * blocksX + bx], c = colourWord[by * blocksX + bx];
      for (int k = 0; k < 4; ++k) p[k] = uint8_t(m >> (8 * k)), p[4 + k] = uint8_t(c >> (8 * k));
    }
  return out;
}

std::vector<uint8_t> halve(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height) {
  uint32_t w = std::max(width / 2, 1u), h = std::max(height / 2, 1u);
  std::vector<uint8_t> out(size_t(w) * h * 4);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        unsigned sum = 0;
        for (uint32_t dy = 0; dy < 2; ++dy)
          for (uint32_t dx = 0; dx < 2; ++dx) {
            // Clamping repeats the last row or column, so a side of 1 averages each pixel with
            // itself; the + 2 below rounds to nearest.
            uint32_t sx = std::min(x * 2 + dx, width - 1), sy = std::min(y * 2 + dy, height - 1);
            sum += rgba[(size_t(sy) * width + sx) * 4 + c];
          }
        out[(size_t(y) * w + x) * 4 + c] = uint8_t((sum + 2) / 4);
      }
  return out;
}

std::vector<uint8_t> encodeFile(const uint8_t* rgba, uint32_t width, uint32_t height, const FileOptions& options) {
  if (!isPOT(width) || !isPOT(height) || (options.bpp != 2 && options.bpp != 4)) return {};
  bool alpha = false;
  for (size_t i = 0; i < size_t(width) * height; ++i) alpha |= rgba[i * 4 + 3] != 255;

  std::vector<uint8_t> data;
  std::vector<uint8_t> level(rgba, rgba + size_t(width) * height * 4);
  uint32_t w = width, h = height, levels = 0;
  // Halving keeps the sides powers of two, so no level is rejected; a level below two blocks per
  // side still takes 2 x 2 blocks, so a 1 x 1 level costs 32 bytes.
  for (;;) {
    std::vector<uint8_t> enc = encodeLevel(level.data(), w, h, options.bpp);
    data.insert(data.end(), enc.begin(), enc.end());
    ++levels;
    if (!options.mipmaps || (w == 1 && h == 1)) break;
    level = halve(level, w, h);
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }

  std::vector<uint8_t> out;
  auto put = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
  };
  const uint32_t kMipMaps = 0x100, kTwiddled = 0x200, kAlpha = 0x8000;
  // The 13 little-endian header words: size, height, width, mip-map count not counting the top
  // level, flags with the format code (25 for 4 bpp, 24 for 2 bpp), data size, bits per pixel,
  // four channel masks, the 'PVR!' tag and the surface count.
  put(52);
  put(height);
  put(width);
  put(levels - 1);
  put(uint32_t(options.bpp == 4 ? 25 : 24) | (levels > 1 ? kMipMaps : 0) | kTwiddled | (alpha ? kAlpha : 0));
  put(uint32_t(data.size()));
  put(uint32_t(options.bpp));
  put(0);
  put(0);
  put(0);
  put(alpha ? 1 : 0);
  out.insert(out.end(), {'P', 'V', 'R', '!'});
  put(1);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}
}  // namespace pvrtc
