// The story world's levels: foreground ground tiles (with an optional pit), midground hills and the
// sky behind the band.
#include <cmath>
#include <optional>
#include <string>

#include "Strips.h"

namespace art {

namespace {

using namespace palette;

// ---------------------------------------------------------------- foreground

// Near colours: the ground's dirt, its grass and the forest's bark and leaves.
constexpr Colour kDirtTop{0.56, 0.36, 0.18}, kDirtBottom{0.34, 0.2, 0.09};
constexpr Colour kGrass{0.36, 0.66, 0.2}, kGrassDark{0.2, 0.45, 0.12};
constexpr Colour kBark{0.45, 0.28, 0.14}, kLeaves{0.25, 0.55, 0.18};

double groundRow(double x) { return kGroundRow + wave(x, 0.0, {{1, 1.8}, {3, 1.1}}); }

// A tree of the forest's edge standing on the ground, its crown cut by the band's top.
void tree(cairo_t* cr, double x, double width, Rng& rng) {
  const double base = groundRow(x) + 3;
  cairo_new_path(cr);
  cairo_move_to(cr, x - width * 0.5, base);
  cairo_curve_to(cr, x - width * 0.3, base - 50, x - width * 0.35, base - 120, x - width * 0.25, -10);
  cairo_line_to(cr, x + width * 0.25, -10);
  cairo_curve_to(cr, x + width * 0.35, base - 120, x + width * 0.3, base - 50, x + width * 0.5, base);
  cairo_close_path(cr);
  barkFill(cr, x, width, kBark, 1.25, 0.7);
  // Bark lines.
  for (int i = 0; i < 4; i++) {
    const double bx = x - width * 0.2 + rng.next() * width * 0.4, by = 20 + rng.next() * (base - 60);
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx + 2, by + 8, bx - 2, by + 16, bx, by + 24);
  }
  setSource(cr, kOutline, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The crown: leaf clusters lit from the top left.
  for (int i = 0; i < 7; i++) {
    const double cx = x + (rng.next() - 0.5) * width * 3.2, cy = 8 + rng.next() * 40, r = 20 + rng.next() * 14;
    ellipse(cr, cx, cy, r, r * 0.8);
    shade(cr, cy - r, cy + r, kLeaves.scaled(1.3), kLeaves.scaled(0.75), kOutline, 2);
    cairo_new_path(cr);
    highlight(cr, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.18);
  }
}

// A leafy bush with a shine on its crown.
const BushLook kBush{{{-0.6, 0.45, 0.55}, {0.55, 0.5, 0.5}, {0, 0.75, 0.7}}, 0.85, kGrass.scaled(1.25), kGrassDark, 2};
void leafyBush(cairo_t* cr, double x, double size) {
  const double base = groundRow(x) + 2;
  bush(cr, x, base, size, kBush);
  cairo_new_path(cr);
  highlight(cr, x - size * 0.2, base - size * 1.05, size * 0.22, size * 0.12);
}

void flowers(cairo_t* cr, double x, Rng& rng) {
  for (int i = 0; i < 5; i++) {
    const double fx = x + (rng.next() - 0.5) * 30, fy = groundRow(fx) - 3 - rng.next() * 5;
    cairo_move_to(cr, fx, fy + 5);
    cairo_line_to(cr, fx, fy);
    setSource(cr, kGrassDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    ellipse(cr, fx, fy, 2.2, 2.2);
    setSource(cr, i % 2 ? kGem[1] : Colour{1, 0.85, 0.95});
    cairo_fill_preserve(cr);
    setSource(cr, kOutline, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// The ground: dirt under a wavy grass edge, with stones.
const GroundLook kGround{
    .row = groundRow, .top = kDirtTop, .bottom = kDirtBottom,
    .stones = {.count = 9, .from = 14, .depth = 34, .size = 3, .spread = 5, .light = {0.7, 0.62, 0.52},
               .dark = {0.46, 0.38, 0.3}},
    .turf = {.low = [](double x) { return groundRow(x) + 7 + wave(x, 1.3, {{5, 1.5}}); }, .depth = 9,
             .light = kGrass.scaled(1.2), .dark = kGrassDark,
             .step = 5, .left = 2, .right = 2.5, .height = 3, .rise = 2.5, .wave = 1.7, .tuft = kGrass.scaled(1.1)}};

// A gap in the ground: dark walls falling away into nothing.
void pitWalls(cairo_t* cr, const Gap& gap) {
  cairo_rectangle(cr, gap.from, groundRow(gap.from) + 4, gap.to - gap.from, 260);
  fillGradient(cr, 0, kGroundRow, 0, 256, {{0, {0.2, 0.12, 0.06}}, {1, {0.07, 0.04, 0.03}}});
  gapWalls(cr, gap, groundRow);
}

// forest-ground: size=256x256 seed=N [pit=A-B] [trees=X,...] [bushes=X,...] [flowers=X,...]
cairo_surface_t* paintForestGround(const content::RecipeLine& r) {
  cairo_t* cr = nullptr;
  cairo_surface_t* s = tileSurface(r, cr);
  Rng rng{uint32_t(r.integer("seed", 1))};
  for (int x : numbers(r, "trees")) tree(cr, x, 22, rng);
  const std::optional<Gap> gap = gapOf(r);
  ground(cr, kGround, gap, rng);
  if (gap) pitWalls(cr, *gap);
  for (int x : numbers(r, "bushes")) leafyBush(cr, x, 16);
  for (int x : numbers(r, "flowers")) flowers(cr, x, rng);
  cairo_destroy(cr);
  return s;
}

// ---------------------------------------------------------------- midground

// Far hills and trees: paler and bluer than anything near.
constexpr Colour kHillTop{0.62, 0.78, 0.74}, kHillBottom{0.5, 0.66, 0.68}, kFarTree{0.52, 0.7, 0.68};
constexpr Colour kFarEdge{0.38, 0.5, 0.55};

double hillRow(double x) { return 132 + wave(x, 0.7, {{1, 10}, {2, 6}, {5, 2}}); }

// forest-hills: size=256x256 seed=N trees=X,...
cairo_surface_t* paintForestHills(const content::RecipeLine& r) {
  cairo_t* cr = nullptr;
  cairo_surface_t* s = tileSurface(r, cr);
  // The far trunks end square where their crowns meet them.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Rng rng{uint32_t(r.integer("seed", 1))};
  // Tree crowns behind the hill line, kept off the tile's edges.
  for (int x : numbers(r, "trees")) {
    const double base = hillRow(x) + 6, height = 26 + rng.next() * 22, rx = 9 + rng.next() * 6;
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - height * 0.5);
    setSource(cr, kFarEdge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, x, base - height * 0.6, rx, height * 0.5);
    shade(cr, base - height, base, kFarTree.scaled(1.15), kFarTree.scaled(0.88), kFarEdge, 1.5);
  }
  bandPath(cr, 0, 256, hillRow);
  shade(cr, 110, 256, kHillTop, kHillBottom, kFarEdge, 0);
  edgePath(cr, 0, 256, hillRow);
  setSource(cr, kFarEdge);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // A second, nearer ridge a shade stronger, still paler than the foreground.
  bandPath(cr, 0, 256, [](double x) { return 176 + wave(x, 2.1, {{2, 7}, {3, 4}}); });
  shade(cr, 160, 256, kHillTop.scaled(0.9), kHillBottom.scaled(0.85), kFarEdge, 0);
  cairo_destroy(cr);
  return s;
}

// ---------------------------------------------------------------- sky

// forest-sky: size=256x256 seed=N. Shown stretched over the whole band, never tiled.
cairo_surface_t* paintForestSky(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  Rng rng{uint32_t(r.integer("seed", 1))};
  cairo_t* cr = nullptr;
  cairo_surface_t* s = skySurface(r, cr, {{0, {0.42, 0.66, 0.92}}, {0.7, {0.78, 0.89, 0.97}}, {1, {0.93, 0.94, 0.9}}});
  // Soft clouds.
  for (int i = 0; i < 5; i++) {
    const double cx = 20 + rng.next() * (w - 40), cy = 18 + rng.next() * 70;
    for (int k = 0; k < 4; k++) softDisc(cr, cx + (k - 1.5) * 11, cy + (k % 2) * 4, 16, kWhite, 0.7);
  }
  // The farthest mountains: the palest, bluest shapes of the level.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += 2)
    cairo_line_to(cr, x, 150 + 18 * std::sin(x / 31.0) + 10 * std::sin(x / 13.0 + 1) - 20 * std::exp(-std::pow((x - 170) / 30, 2)));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setSource(cr, Colour{0.7, 0.8, 0.92});
  cairo_fill(cr);
  cairo_destroy(cr);
  return s;
}

static const Registration groundPainter{"forest-ground", paintForestGround};
static const Registration hillsPainter{"forest-hills", paintForestHills};
static const Registration skyPainter{"forest-sky", paintForestSky};


}  // namespace

}  // namespace art
