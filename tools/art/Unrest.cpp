// The Forest of Unrest's strips: a dark, dense wood of gnarled trunks over mossy loam with ferns,
// toadstools and brambles (and pits where a level's ground breaks off), a wall of misty trunks
// behind it, and a dusk sky with a pale moon above the far pines.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Strips.h"

namespace art {

namespace {

using namespace palette;

// Draws a shape that may cross a tile's edge at x and one visible period either side, so that it
// continues on the neighbouring tile. Only shapes every tile of a strip shares may do this.
void wrapped(double x, const std::function<void(double)>& draw) {
  for (double dx : {-kVisibleWidth, 0.0, kVisibleWidth}) draw(x + dx);
}

// ---------------------------------------------------------------- foreground

// Near colours: dark loam under moss, old bark, deep leaves.
constexpr Colour kLoamTop{0.33, 0.24, 0.16}, kLoamBottom{0.17, 0.12, 0.08};
constexpr Colour kMoss{0.27, 0.45, 0.2}, kMossDark{0.13, 0.27, 0.11};
constexpr Colour kOldBark{0.33, 0.24, 0.17};
constexpr Colour kDeepLeaves{0.14, 0.34, 0.17};
constexpr Colour kFern{0.24, 0.5, 0.22};
constexpr Colour kToadstool{0.8, 0.22, 0.16};

double loamRow(double x) { return kGroundRow + wave(x, 0.9, {{1, 1.6}, {2, 1.0}, {5, 0.6}}); }

// The canopy's fringe along the band's top, the same on every tile.
double canopyRow(double x) { return 16 + wave(x, 0.3, {{3, 4}, {7, 2.5}, {11, 1.5}}); }

// A gnarled trunk standing on the ground at x and rising into the canopy, leaning a little.
void trunk(cairo_t* cr, double x, double width, double lean, Rng& rng) {
  const double base = loamRow(x) + 4, top = -4;
  cairo_new_path(cr);
  cairo_move_to(cr, x - width * 0.5, base);
  cairo_curve_to(cr, x - width * 0.42 + lean * 0.3, base - 60, x - width * 0.3 + lean * 0.8, 80,
                 x - width * 0.32 + lean, top);
  cairo_line_to(cr, x + width * 0.32 + lean, top);
  cairo_curve_to(cr, x + width * 0.3 + lean * 0.8, 80, x + width * 0.42 + lean * 0.3, base - 60, x + width * 0.5, base);
  cairo_close_path(cr);
  barkFill(cr, x, width, kOldBark, 1.3, 0.6);
  // Furrows of the bark, following the trunk's lean.
  for (int i = 0; i < 5; i++) {
    const double by = 30 + rng.next() * (base - 70);
    const double bx = x + lean * (1 - by / base) * 0.8 + (rng.next() - 0.5) * width * 0.5;
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx + 2, by + 10, bx - 2, by + 20, bx + 1, by + 30);
  }
  setSource(cr, kOutline, 0.55);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // A knot hole, dark inside, on some trunks.
  if (rng.next() < 0.5) return;
  const double ky = 70 + rng.next() * 50, kx = x + lean * (1 - ky / base) * 0.8 + (rng.next() - 0.5) * width * 0.2;
  ellipse(cr, kx, ky, width * 0.16, width * 0.24);
  setSource(cr, Colour{0.1, 0.06, 0.04});
  cairo_fill_preserve(cr);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The roots a trunk spreads over the ground, drawn after the ground so they lie on it.
void roots(cairo_t* cr, double x, double width) {
  const double base = loamRow(x);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + side * width * 0.2, base - 14);
    cairo_curve_to(cr, x + side * width * 0.55, base - 6, x + side * width * 0.8, base - 2, x + side * width * 1.1,
                   base + 3);
    cairo_line_to(cr, x + side * width * 0.7, base + 4);
    cairo_curve_to(cr, x + side * width * 0.45, base + 2, x + side * width * 0.2, base, x, base + 2);
    cairo_close_path(cr);
    shade(cr, base - 14, base + 4, kOldBark.scaled(1.15), kOldBark.scaled(0.7), kOutline, 1.8);
  }
}

// A fern: fronds arching out from one root.
void fern(cairo_t* cr, double x, double size) {
  const double base = loamRow(x) + 1;
  for (int i = -2; i <= 2; i++) {
    const double angle = i * 0.42, tipX = x + std::sin(angle) * size * 1.2, tipY = base - std::cos(angle) * size;
    cairo_new_path(cr);
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x + (tipX - x) * 0.3, base - size * 0.9, tipX - (tipX - x) * 0.1, tipY - 4, tipX, tipY + 2);
    cairo_curve_to(cr, tipX - (tipX - x) * 0.2, tipY + 6, x + (tipX - x) * 0.2, base - size * 0.5, x + 1, base);
    cairo_close_path(cr);
    shade(cr, tipY, base, kFern.scaled(1.25), kFern.scaled(0.65), kOutline, 1.3);
  }
}

// A toadstool: a red cap with pale spots on a pale stem.
void toadstool(cairo_t* cr, double x, double height) {
  const double base = loamRow(x) + 1, capY = base - height;
  cairo_rectangle(cr, x - height * 0.14, capY, height * 0.28, height);
  shade(cr, capY, base, kIvory, kIvory.scaled(0.75), kOutline, 1.3);
  cairo_new_path(cr);
  cairo_arc(cr, x, capY + 1, height * 0.45, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  shade(cr, capY - height * 0.45, capY + 1, kToadstool.scaled(1.3), kToadstool.scaled(0.75), kOutline, 1.3);
  for (double dx : {-0.22, 0.1}) {
    ellipse(cr, x + dx * height, capY - height * 0.18, height * 0.07, height * 0.05);
    setSource(cr, kIvory);
    cairo_fill(cr);
  }
}

// A bramble: a low thorny tangle.
const BushLook kBramble{{{-0.5, 0.35, 0.45}, {0.45, 0.4, 0.5}, {0, 0.6, 0.6}}, 0.8, kDeepLeaves.scaled(1.35),
                        kDeepLeaves.scaled(0.8), 1.8};
void bramble(cairo_t* cr, double x, double size) {
  const double base = loamRow(x) + 1;
  bush(cr, x, base, size, kBramble);
  for (int i = 0; i < 5; i++) {
    const double tx = x + (i - 2) * size * 0.3, ty = base - size * (0.7 + 0.25 * std::sin(i * 2.1));
    cairo_move_to(cr, tx - 2, ty + 2);
    cairo_line_to(cr, tx, ty - 3);
    cairo_line_to(cr, tx + 2, ty + 2);
  }
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The ground: loam under a ragged band of moss, with pebbles.
const GroundLook kLoam{
    .row = loamRow, .top = kLoamTop, .bottom = kLoamBottom,
    .stones = {.count = 7, .from = 16, .depth = 30, .size = 2.5, .spread = 4, .light = {0.5, 0.46, 0.42},
               .dark = {0.3, 0.27, 0.25}},
    .turf = {.low = [](double x) { return loamRow(x) + 6 + wave(x, 0.4, {{6, 1.5}, {13, 1}}); }, .depth = 8,
             .light = kMoss.scaled(1.15), .dark = kMossDark,
             .step = 4, .left = 1.5, .right = 2, .height = 2, .rise = 2, .wave = 2.3, .tuft = kMoss}};

// A gap in the ground: its walls of loam with roots hanging out of them, and the dark falling away
// to nothing.
void pit(cairo_t* cr, const Gap& gap) {
  const double a = gap.from, b = gap.to;
  cairo_rectangle(cr, a, loamRow(a) + 3, b - a, 260);
  fillGradient(cr, 0, kGroundRow, 0, 256,
               {{0, {0.12, 0.08, 0.06}}, {0.3, {0.04, 0.03, 0.03}}, {1, {0.01, 0.01, 0.02}}});
  // Roots dangling from the walls.
  for (double wall : {a, b}) {
    const double dir = wall == a ? 1 : -1;
    for (int i = 0; i < 2; i++) {
      const double y = loamRow(wall) + 6 + i * 9;
      cairo_move_to(cr, wall, y);
      cairo_curve_to(cr, wall + dir * 4, y + 6, wall + dir * 2, y + 12, wall + dir * (4 + i * 2), y + 18 + i * 6);
    }
  }
  setSource(cr, kOldBark.scaled(0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  gapWalls(cr, gap, loamRow);
}

// The canopy's fringe: a ragged dark band of leaves closing the wood overhead.
void canopy(cairo_t* cr) {
  capPath(cr, 0, 256, canopyRow);
  shade(cr, -2, 24, kDeepLeaves.scaled(0.8), kDeepLeaves, kOutline, 0);
  // Strands of moss hanging from it, then leaf clusters of uneven size and spacing over them.
  for (int k = 0; k < 7; k++) {
    wrapped(kVisibleFrom + 17 + k * kVisibleWidth / 7 + 9 * std::sin(k * 2.3), [&](double x) {
      const double top = canopyRow(x), length = 14 + 10 * (1 + std::sin(k * 3.1));
      cairo_move_to(cr, x, top);
      cairo_curve_to(cr, x + 3, top + length * 0.4, x - 3, top + length * 0.7, x + 1, top + length);
    });
  }
  setSource(cr, kMossDark.scaled(1.2));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int k = 0; k < 12; k++) {
    wrapped(kVisibleFrom + k * kVisibleWidth / 12 + 6 * std::sin(k * 4.7), [&](double x) {
      const double r = 6 + 4 * (1 + std::sin(k * 2.9)) / 2, cy = canopyRow(x) - 4 + 5 * std::cos(k * 1.7);
      ellipse(cr, x, cy, r * 1.35, r);
      shade(cr, cy - r, cy + r, kDeepLeaves.scaled(1.25), kDeepLeaves.scaled(0.8), kOutline, 1.5);
    });
  }
}

// unrest-ground: size=256x256 seed=N [pit=A-B] [trees=X,...] [ferns=X,...] [toadstools=X,...]
// [brambles=X,...]. Trees lean by the seed; the canopy's fringe is the same on every tile.
cairo_surface_t* paintUnrestGround(const content::RecipeLine& r) {
  cairo_t* cr = nullptr;
  cairo_surface_t* s = tileSurface(r, cr);
  Rng rng{uint32_t(r.integer("seed", 1))};
  struct Tree {
    double x, width;
  };
  std::vector<Tree> trees;
  for (int x : numbers(r, "trees")) {
    const Tree t{double(x), 20 + rng.next() * 10};
    trunk(cr, t.x, t.width, (rng.next() - 0.5) * 16, rng);
    trees.push_back(t);
  }
  canopy(cr);
  const std::optional<Gap> gap = gapOf(r);
  ground(cr, kLoam, gap, rng);
  if (gap) pit(cr, *gap);
  for (const Tree& t : trees) roots(cr, t.x, t.width);
  for (int x : numbers(r, "brambles")) bramble(cr, x, 15);
  for (int x : numbers(r, "ferns")) fern(cr, x, 14 + rng.next() * 6);
  for (int x : numbers(r, "toadstools")) toadstool(cr, x, 8 + rng.next() * 4);
  cairo_destroy(cr);
  return s;
}

// ---------------------------------------------------------------- midground

// The wood behind: paler and bluer than the near trunks, darker than the forest edge's hills.
constexpr Colour kFarTrunk{0.27, 0.33, 0.38}, kFarCanopy{0.17, 0.27, 0.3}, kFarBrush{0.17, 0.27, 0.27};
constexpr Colour kFarLine{0.1, 0.15, 0.19};
constexpr Colour kMist{0.6, 0.68, 0.76};

double farCanopyRow(double x) { return 46 + wave(x, 1.7, {{2, 6}, {5, 4}, {9, 2}}); }
double brushRow(double x) { return 168 + wave(x, 0.5, {{3, 4}, {7, 2.5}}); }

// A slim far trunk from the canopy down into the undergrowth.
void farTrunk(cairo_t* cr, double x, double width, const Colour& c) {
  cairo_rectangle(cr, x - width / 2, 30, width, 160);
  fillGradient(cr, x - width / 2, 0, x + width / 2, 0, {{0, c.scaled(1.15)}, {1, c.scaled(0.8)}});
  cairo_move_to(cr, x - width / 2, 30);
  cairo_line_to(cr, x - width / 2, 190);
  cairo_move_to(cr, x + width / 2, 30);
  cairo_line_to(cr, x + width / 2, 190);
  setSource(cr, kFarLine, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// unrest-trees: size=256x256 seed=N trees=X,... Two rows of trunks under one canopy, mist between
// them, the undergrowth at their feet; the back row, canopy and undergrowth are the same on every
// tile, the front row's trunks are the recipe's.
cairo_surface_t* paintUnrestTrees(const content::RecipeLine& r) {
  cairo_t* cr = nullptr;
  cairo_surface_t* s = tileSurface(r, cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Rng rng{uint32_t(r.integer("seed", 1))};
  // The back row, faded into the mist.
  for (int k = 0; k < 8; k++) {
    const double width = 4 + 4 * (1 + std::sin(k * 2.1)) / 2;
    wrapped(kVisibleFrom + 14 + k * kVisibleWidth / 8 + 7 * std::sin(k * 4.3),
            [&](double x) { farTrunk(cr, x, width, kFarTrunk.scaled(1.3)); });
  }
  cairo_rectangle(cr, 0, 30, 256, 160);
  fillGradient(cr, 0, 30, 0, 190, {{0, {kMist.r, kMist.g, kMist.b, 0}}, {0.55, {kMist.r, kMist.g, kMist.b, 0.28}},
                                   {1, {kMist.r, kMist.g, kMist.b, 0.1}}});
  // The front row.
  for (int x : numbers(r, "trees")) {
    if (x < 12 || x > 244) r.fail("trees stay off the tile's edges (12 to 244)");
    farTrunk(cr, x, 10 + rng.next() * 6, kFarTrunk);
  }
  // The canopy over both rows, with leaf clusters along its lower edge.
  capPath(cr, 0, 256, farCanopyRow);
  shade(cr, -2, 60, kFarCanopy.scaled(0.9), kFarCanopy, kFarLine, 0);
  for (int k = 0; k < 15; k++) {
    wrapped(kVisibleFrom + k * kVisibleWidth / 15 + 5 * std::sin(k * 3.7), [&](double x) {
      const double cy = farCanopyRow(x) - 2 + (k % 2 ? 5 : -3), rx = 9 + 5 * (1 + std::sin(k * 2.7)) / 2,
                   ry = 6 + 3 * (1 + std::cos(k * 1.3)) / 2;
      ellipse(cr, x, cy, rx, ry);
      shade(cr, cy - ry, cy + ry, kFarCanopy.scaled(1.25), kFarCanopy.scaled(0.92), kFarLine, 1.2);
    });
  }
  // The undergrowth.
  bandPath(cr, 0, 256, brushRow);
  shade(cr, 150, 256, kFarBrush.scaled(1.15), kFarBrush.scaled(0.8), kFarLine, 0);
  for (int k = 0; k < 17; k++) {
    wrapped(kVisibleFrom + 6 + k * kVisibleWidth / 17 + 4 * std::sin(k * 5.1), [&](double x) {
      const double cy = brushRow(x) + (k % 3) * 2, rx = 6 + 5 * (1 + std::sin(k * 1.7)) / 2,
                   ry = 4 + 4 * (1 + std::cos(k * 2.3)) / 2;
      ellipse(cr, x, cy, rx, ry);
      shade(cr, cy - ry, cy + ry, kFarBrush.scaled(1.3), kFarBrush, kFarLine, 1.2);
    });
  }
  cairo_destroy(cr);
  return s;
}

// ---------------------------------------------------------------- sky

// unrest-sky: size=256x256 seed=N. Dusk over the wood with a pale moon and far pines: the palest,
// bluest layer of the level. Shown stretched over the whole band, never tiled.
cairo_surface_t* paintUnrestSky(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  Rng rng{uint32_t(r.integer("seed", 1))};
  cairo_t* cr = nullptr;
  cairo_surface_t* s = skySurface(r, cr, {{0, {0.16, 0.17, 0.32}}, {0.55, {0.34, 0.4, 0.54}}, {1, {0.5, 0.57, 0.64}}});
  // The moon and its halo.
  softDisc(cr, 186, 62, 46, Colour{0.9, 0.92, 0.86}, 0.35);
  ellipse(cr, 186, 62, 17, 17);
  setSource(cr, Colour{0.94, 0.95, 0.88});
  cairo_fill(cr);
  // Two rows of far pines, the farther one paler.
  const Colour rows[] = {{0.4, 0.48, 0.58}, {0.32, 0.4, 0.5}};
  for (int row = 0; row < 2; row++) {
    const double base = 170 + row * 30;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (double x = -6; x <= w + 6; x += 10 + rng.next() * 8) {
      const double height = 30 + rng.next() * 34;
      cairo_line_to(cr, x - 6, base);
      cairo_line_to(cr, x, base - height);
      cairo_line_to(cr, x + 6, base);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setSource(cr, rows[row]);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  return s;
}

static const Registration groundPainter{"unrest-ground", paintUnrestGround};
static const Registration treesPainter{"unrest-trees", paintUnrestTrees};
static const Registration skyPainter{"unrest-sky", paintUnrestSky};

}  // namespace

}  // namespace art
