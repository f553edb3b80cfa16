// The credits' turning backdrop, "creditsbg.pvr": a dusk sky lit wherever the roll's dark red titles
// pass over it and dimmed wherever its white names and bright green closing line pass.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "BakedFont.h"
#include "Luminance.h"
#include "Painters.h"
#include "Sheet.h"
#include "art/CreditsArt.h"

namespace art {

namespace {

// The ground that gives text of luminance `text` a contrast of `c`: at most this for light text,
// at least `groundFor(.., c, false)` for dark text.
double groundFor(double text, double c, bool lightText) {
  return lightText ? (text + 0.05) / c - 0.05 : c * (text + 0.05) - 0.05;
}
// Light text is text a dark ground can serve.
bool isLight(double text) { return groundFor(text, 3, true) >= 0; }

// A line's letters, relative to the label's position, in screen points: the box of its glyphs as
// the bitmap font lays them out.
struct LineBox {
  double left = 0, right = 0, bottom = 0, top = 0;
};

LineBox letterBox(const content::BakedFont& font, const CreditsArt::Line& line) {
  // In the label's own space: x from its left, y up from its bottom; it is lineHeight high.
  double pen = 0, left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (const char* c = line.text; *c; ++c) {
    const auto g = font.glyphs.find(static_cast<unsigned char>(*c));
    if (g == font.glyphs.end()) continue;
    const content::BakedFont::Glyph& q = g->second;
    if (q.width > 0 && q.height > 0) {
      left = std::min(left, pen + q.xoffset);
      right = std::max(right, pen + q.xoffset + q.width);
      top = std::max(top, double(font.lineHeight - q.yoffset));
      bottom = std::min(bottom, double(font.lineHeight - q.yoffset - q.height));
    }
    pen += q.advance;
  }
  // The label's anchor is its middle.
  const double s = line.scale, cx = pen / 2, cy = font.lineHeight / 2.0;
  return LineBox{(left - cx) * s, (right - cx) * s, (bottom - cy) * s, (top - cy) * s};
}

// What passes over one texel in the roll: the dimmest light text and the brightest dark text.
struct Passing {
  double light = 2, dark = -1;  // none
  bool any() const { return light <= 1 || dark >= 0; }
};

// A colour of the dusk sky of exactly luminance `l`: from night blue through dusk blue to a pale
// lilac glow.
void skyColour(double l, double rgb[3]) {
  static const double kStops[][3] = {
      {0.04, 0.05, 0.16}, {0.16, 0.18, 0.42}, {0.40, 0.44, 0.72}, {0.68, 0.64, 0.86}, {0.96, 0.88, 0.86}};
  constexpr int kCount = sizeof kStops / sizeof kStops[0];
  auto at = [&](double t, double out[3]) {
    const double x = std::clamp(t, 0.0, 1.0) * (kCount - 1);
    const int i = std::min(int(x), kCount - 2);
    const double f = x - i;
    for (int c = 0; c < 3; ++c) out[c] = kStops[i][c] + (kStops[i + 1][c] - kStops[i][c]) * f;
  };
  double lo = 0, hi = 1;
  for (int step = 0; step < 40; ++step) {
    const double mid = (lo + hi) / 2;
    at(mid, rgb);
    (content::relativeLuminance(rgb[0], rgb[1], rgb[2]) < l ? lo : hi) = mid;
  }
  at((lo + hi) / 2, rgb);
}

// The colour nearest `rgb` (bytes) of luminance nearest `l` that the PVRTC encoding keeps exactly
// where a block is of one colour: 5 bits of red and green, 4 of blue; one of luminance within `lo`
// to `hi` wherever there is one. Ground at or near a line's limit takes it: encoded as painted, the
// encoding rounds its green to 5 bits, a hundredth of luminance over the limit as often as not. Its
// luminance is judged as the 5-6-5 frame shows it, whose 6 bits of green round the kept 5 again.
void keptColour(double l, double lo, double hi, uint32_t rgb[3]) {
  auto from5 = [](int v) { return (v << 3) | (v >> 2); };
  auto from6 = [](int v) { return (v << 2) | (v >> 4); };
  auto from4 = [&](int v) { return from5((v << 1) | (v >> 3)); };
  auto nearest = [](uint32_t byte, int bits) { return int(std::lround(byte * ((1 << bits) - 1) / 255.0)); };
  const int r0 = nearest(rgb[0], 5), g0 = nearest(rgb[1], 5), b0 = nearest(rgb[2], 4);
  // A byte of colour shift weighs as much as a third of a thousandth of luminance: a step of red
  // (8 bytes) buys a fine change of luminance, a step of blue (17 bytes) hardly ever pays.
  double best = 1e9;
  uint32_t kept[3] = {rgb[0], rgb[1], rgb[2]};
  for (int r = std::max(0, r0 - 3); r <= std::min(31, r0 + 3); ++r) {
    for (int g = std::max(0, g0 - 1); g <= std::min(31, g0 + 1); ++g) {
      for (int b = std::max(0, b0 - 2); b <= std::min(15, b0 + 2); ++b) {
        const int c[3] = {from5(r), from5(g), from4(b)};
        const int shownGreen = from6(int(std::lround(c[1] * 63 / 255.0)));
        const double lum = content::relativeLuminance8(c[0], shownGreen, c[2]), off = std::abs(lum - l);
        const int shift = std::abs(c[0] - int(rgb[0])) + std::abs(c[1] - int(rgb[1])) + std::abs(c[2] - int(rgb[2]));
        const double away = (lum < lo || lum > hi ? 1e6 : 0) + shift + 3000 * off;
        if (away < best) {
          best = away;
          for (int k = 0; k < 3; ++k) kept[k] = uint32_t(c[k]);
        }
      }
    }
  }
  for (int k = 0; k < 3; ++k) rgb[k] = kept[k];
}

// Soft clouds: smooth value noise of a few octaves, about 0 to 1.
struct Clouds {
  static constexpr int kCells = 32;
  std::vector<double> values[3];
  explicit Clouds(uint32_t seed) {
    Rng rng{seed};
    for (auto& octave : values) {
      octave.resize(size_t(kCells + 1) * (kCells + 1));
      for (double& v : octave) v = rng.next();
    }
  }
  double at(double x, double y) const {  // x, y from 0 to 1
    double sum = 0, weight = 0.55, total = 0;
    for (int o = 0; o < 3; ++o, weight *= 0.5) {
      const int cells = 4 << o;
      const double fx = x * cells, fy = y * cells;
      const int ix = std::min(int(fx), cells - 1), iy = std::min(int(fy), cells - 1);
      auto smooth = [](double t) { return t * t * (3 - 2 * t); };
      const double tx = smooth(fx - ix), ty = smooth(fy - iy);
      auto v = [&](int i, int j) { return values[o][size_t(j) * (kCells + 1) + size_t(i)]; };
      const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
      const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
      sum += weight * (top + (bottom - top) * ty);
      total += weight;
    }
    return sum / total;
  }
};

// Turning at scale 2 about the screen point (160, -6.35) while the lines rise: every texel lies in
// turn under a known few lines, so each part of the sky gets the lightness its lines need.
//   - From the roll's own numbers (CreditsArt) and the baked font, each line's letter box is swept
//     over the backdrop's own frame, the backdrop turning as far as it does for each point the
//     lines rise at any frame rate from 30 to 60 a second; boxes are widened by `margin` points for
//     the frames' steps, the glyphs' edges and the encoding, which blends a few texels across an
//     edge of lightness.
//   - Each texel's lightness gives every line passing it kAim; where a title and the green closing
//     line share ground and no lightness gives both that, it sits where both read equally well
//     (3.16:1 with the team's title). Ground at or near its limit takes a colour the encoding keeps.
//   - Within that, the sky follows a dusk gradient with soft clouds, lighter towards its turning
//     centre (the screen's horizon), lit where the titles pass, and is smoothed so that the lit and
//     dimmed parts blend softly.
//   - Stars twinkle only where no line ever passes.
//
// The contrast the ground aims at: the room the encoding, the texture's filtering and the frame's
// 5-6-5 rounding take before a line falls under 3:1 (drawn, the lines keep 3.06:1 or more).
constexpr double kAim = 3.2;
// The lightness the sky takes of itself where titles pass, as far as the lines there allow.
constexpr double kLit = 0.3;

cairo_surface_t* paintCreditsSky(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  if (w != CreditsArt::kBackdropSize || h != CreditsArt::kBackdropSize) r.fail("the credits' backdrop is 512x512");
  const std::string fontPath = bundleDir() + "/" + r.str("font");
  const content::BakedFont font = content::BakedFont::read(fontPath);
  if (font.lineHeight <= 0) r.fail("cannot read " + fontPath + " (the fonts are baked before the art)");
  const double margin = r.num("margin", 2);

  std::vector<Passing> passing(size_t(w) * h);
  const double scale = CreditsArt::kBackdropScale;
  const double cx = CreditsArt::kBackdropCentre.x, cy = CreditsArt::kBackdropCentre.y;
  for (const CreditsArt::Line& line : CreditsArt::kLines) {
    const LineBox box = letterBox(font, line);
    const double text = content::relativeLuminance8(line.colour.r, line.colour.g, line.colour.b);
    const bool light = isLight(text);
    // The rise at which the line's box is on the screen, a point at a time.
    const double startY = line.y - CreditsArt::kDrop;
    const double firstRise = std::max(0.0, -box.top - margin - startY);
    const double lastRise = 480 - box.bottom + margin - startY;
    for (double rise = firstRise; rise <= lastRise; rise += 1) {
      const double y = startY + rise;
      const double x0 = std::max(0.0, CreditsArt::kLineX + box.left - margin);
      const double x1 = std::min(320.0, CreditsArt::kLineX + box.right + margin);
      const double y0 = std::max(0.0, y + box.bottom - margin), y1 = std::min(480.0, y + box.top + margin);
      // Every turn the frame rate may bring, a fifth of a degree apart (a texel at the rim).
      const double least = CreditsArt::kTurnPerRiseAt30 * rise, most = CreditsArt::kTurnPerRiseAt60 * rise;
      const int turns = 1 + int(std::ceil((most - least) / 0.2));
      for (int k = 0; k <= turns; ++k) {
        const double turn = (least + (most - least) * k / turns) * M_PI / 180;
        const double c = std::cos(turn), s = std::sin(turn);
        // A sample every screen point: four a texel.
        for (double py = y0; py <= y1; py += 1) {
          for (double px = x0; px <= x1; px += 1) {
            // The screen turns the picture clockwise: undo it, then the scale.
            const double dx = px - cx, dy = py - cy;
            const double u = (c * dx - s * dy) / scale + w / 2.0, v = h / 2.0 - (s * dx + c * dy) / scale;
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            Passing& p = passing[size_t(v) * w + size_t(u)];
            if (light) {
              p.light = std::min(p.light, text);
            } else {
              p.dark = std::max(p.dark, text);
            }
          }
        }
      }
    }
  }

  // The lightness each texel may take, and the sky it would take of itself.
  const Clouds clouds{23};
  std::vector<double> lo(passing.size(), 0.02), hi(passing.size(), 0.6), sky(passing.size());
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      const size_t i = size_t(v) * w + u;
      const double radius = std::hypot(u + 0.5 - w / 2.0, v + 0.5 - h / 2.0) / (w / 2.0);
      const double cloud = clouds.at((u + 0.5) / w, (v + 0.5) / h) - 0.5;
      sky[i] = 0.26 - 0.06 * std::min(radius, 1.0) + 0.1 * cloud;
      const Passing& p = passing[i];
      if (p.dark >= 0) sky[i] = kLit + 0.16 * cloud;
      const double top = p.light <= 1 ? groundFor(p.light, kAim, true) : hi[i];
      const double bottom = p.dark >= 0 ? groundFor(p.dark, kAim, false) : lo[i];
      if (bottom <= top) {
        lo[i] = std::max(lo[i], bottom);
        hi[i] = std::min(hi[i], top);
      } else {
        // No lightness gives both kAim: the one that gives both the same contrast.
        const double even = std::sqrt((p.light + 0.05) * (p.dark + 0.05)) - 0.05;
        lo[i] = hi[i] = even;
      }
    }
  }
  std::vector<double> field(sky), blurred(field.size());
  auto boxBlur = [&](int radius) {
    std::vector<double> rows(field.size());
    for (int v = 0; v < h; ++v) {
      for (int u = 0; u < w; ++u) {
        double sum = 0;
        int n = 0;
        for (int k = std::max(0, u - radius); k <= std::min(w - 1, u + radius); ++k, ++n) sum += field[size_t(v) * w + k];
        rows[size_t(v) * w + u] = sum / n;
      }
    }
    for (int v = 0; v < h; ++v) {
      for (int u = 0; u < w; ++u) {
        double sum = 0;
        int n = 0;
        for (int k = std::max(0, v - radius); k <= std::min(h - 1, v + radius); ++k, ++n) sum += rows[size_t(k) * w + u];
        blurred[size_t(v) * w + u] = sum / n;
      }
    }
  };
  for (size_t i = 0; i < field.size(); ++i) field[i] = std::clamp(field[i], lo[i], hi[i]);
  for (int round = 0; round < 80; ++round) {
    boxBlur(6);
    for (size_t i = 0; i < field.size(); ++i) field[i] = std::clamp(0.95 * blurred[i] + 0.05 * sky[i], lo[i], hi[i]);
  }

  cairo_surface_t* surface = newSurface(w, h);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      const size_t i = size_t(v) * w + u;
      double rgb[3];
      skyColour(field[i], rgb);
      uint32_t bytes[3];
      for (int c = 0; c < 3; ++c) bytes[c] = uint32_t(std::lround(std::clamp(rgb[c], 0.0, 1.0) * 255));
      const bool nearLimit = field[i] > hi[i] - 0.02 || field[i] < lo[i] + 0.02;
      if (nearLimit) keptColour(field[i], lo[i], hi[i], bytes);
      reinterpret_cast<uint32_t*>(data + size_t(v) * stride)[u] = 0xFF000000u | (bytes[0] << 16) | (bytes[1] << 8) | bytes[2];
    }
  }
  cairo_surface_mark_dirty(surface);

  // Stars, clear of every line's path by a few texels.
  cairo_t* cr = cairo_create(surface);
  Rng rng{11};
  for (int placed = 0, tries = 0; placed < 90 && tries < 5000; ++tries) {
    const double x = rng.next() * w, y = rng.next() * h, size = 0.6 + rng.next() * 1.2;
    bool clear = true;
    for (int dv = -4; dv <= 4 && clear; ++dv) {
      for (int du = -4; du <= 4 && clear; ++du) {
        const int u = int(x) + du, v = int(y) + dv;
        if (u >= 0 && v >= 0 && u < w && v < h && passing[size_t(v) * w + u].any()) clear = false;
      }
    }
    if (!clear) continue;
    ellipse(cr, x, y, size, size);
    rgb(cr, 1, 1, 0.95, 0.35 + 0.4 * rng.next());
    cairo_fill(cr);
    ++placed;
  }
  cairo_destroy(cr);
  return surface;
}

const Registration creditsSky{"credits-sky", paintCreditsSky};

}  // namespace

}  // namespace art
