// The Abandoned Mines' strips, which the region's levels and its two boss levels share: a rock
// floor with rails, timber frames, lanterns and crystals (and shafts where a level's floor breaks
// off), the cave wall behind with side galleries, and the dark of the cave above the band.
#include <cmath>
#include <optional>
#include <string>

#include "Strips.h"

namespace art {

namespace {

using namespace palette;

constexpr Colour kMineFloorTop{0.46, 0.38, 0.33}, kMineFloorBottom{0.22, 0.17, 0.15};
constexpr Colour kBeam{0.55, 0.37, 0.2};
constexpr Colour kRail{0.62, 0.6, 0.58};

double floorRow(double x) { return kGroundRow + wave(x, 0.4, {{1, 1.2}, {4, 0.8}}); }

// A timber frame holding up the gallery: two posts and a cap beam cut by the band's top.
void supportFrame(cairo_t* cr, double x) {
  for (double post : {x - 16, x + 16}) {
    cairo_rectangle(cr, post - 5, -4, 10, floorRow(post) + 2);
    shade(cr, 0, kGroundRow, kBeam.scaled(1.2), kBeam.scaled(0.75), kOutline, 2);
  }
  cairo_rectangle(cr, x - 28, 16, 56, 11);
  shade(cr, 16, 27, kBeam.scaled(1.25), kBeam.scaled(0.8), kOutline, 2);
  cairo_new_path(cr);
  highlight(cr, x - 10, 19, 10, 2);
}

// A lantern hanging from a cap beam, with its warm glow.
void lantern(cairo_t* cr, double x) {
  softDisc(cr, x, 52, 26, kEyeGlow, 0.45);
  cairo_move_to(cr, x, 27);
  cairo_line_to(cr, x, 44);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  roundedRect(cr, x - 5, 44, 10, 14, 3);
  shade(cr, 44, 58, kEyeGlow.scaled(1.3), kTrumpet, kOutline, 1.5);
}

// A cluster of crystals growing from the floor.
void crystals(cairo_t* cr, double x, Rng& rng) {
  for (int i = 0; i < 3; ++i) {
    const double cx = x + (i - 1) * 7, height = 10 + rng.next() * 12, base = floorRow(cx) + 2;
    cairo_save(cr);
    cairo_translate(cr, cx, base);
    cairo_rotate(cr, (i - 1) * 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, -4, 0);
    cairo_line_to(cr, -3, -height * 0.75);
    cairo_line_to(cr, 0, -height);
    cairo_line_to(cr, 3, -height * 0.75);
    cairo_line_to(cr, 4, 0);
    cairo_close_path(cr);
    shade(cr, -height, 0, kCrystal.scaled(1.5), kCrystal.scaled(0.85), kOutline, 1.3);
    cairo_restore(cr);
  }
}

// A shaft in the floor from column a to b: the floor, its rails and its sleepers cut away, rock
// walls in shadow falling into the dark, and the rails' cut ends at either edge.
void shaft(cairo_t* cr, double a, double b) {
  cairo_save(cr);
  cairo_rectangle(cr, a, kGroundRow - 8, b - a, 260);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_rectangle(cr, a, floorRow(a) + 3, b - a, 260);
  fillGradient(cr, 0, kGroundRow, 0, 256,
               {{0, {0.16, 0.13, 0.15}}, {0.3, {0.05, 0.04, 0.06}}, {1, {0.01, 0.01, 0.02}}});
  // Cracks in the walls' rock, lit faintly from the left.
  for (int i = 0; i < 3; ++i) {
    const double y = kGroundRow + 10 + i * 13;
    cairo_move_to(cr, a + 2, y);
    cairo_line_to(cr, a + 6, y + 4);
    cairo_move_to(cr, b - 2, y + 6);
    cairo_line_to(cr, b - 6, y + 9);
  }
  setSource(cr, kCaveRock, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (double wall : {a, b}) {
    const double dir = wall == a ? 1 : -1;
    cairo_move_to(cr, wall, floorRow(wall) - 2);
    cairo_line_to(cr, wall + dir * 2, kGroundRow + 18);
    cairo_line_to(cr, wall, kGroundRow + 30);
    cairo_line_to(cr, wall + dir * 3, 257);
    // The rail's cut end, bent a little over the edge.
    cairo_move_to(cr, wall - dir * 3, floorRow(wall) + 1.5);
    cairo_line_to(cr, wall + dir * 2, floorRow(wall) + 4);
  }
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// cave-ground: size=256x256 seed=N [pit=A-B] [frames=X,...] [lanterns=X,...] [crystals=X,...]
cairo_surface_t* paintCaveGround(const content::RecipeLine& r) {
  cairo_t* cr = nullptr;
  cairo_surface_t* s = tileSurface(r, cr);
  Rng rng{uint32_t(r.integer("seed", 1))};
  for (int x : numbers(r, "frames")) supportFrame(cr, x);
  for (int x : numbers(r, "lanterns")) lantern(cr, x);
  // The rock floor, its edge periodic across tiles.
  bandPath(cr, 0, 256, floorRow);
  shade(cr, kGroundRow, 256, kMineFloorTop, kMineFloorBottom, kOutline, 0);
  for (int i = 0; i < 10; ++i) {
    const double sx = 10 + rng.next() * 236, sy = kGroundRow + 12 + rng.next() * 36, rx = 3 + rng.next() * 6;
    ellipse(cr, sx, sy, rx, rx * 0.6);
    shade(cr, sy - rx, sy + rx, kCaveRock.scaled(1.2), kCaveRock.scaled(0.8), kOutline, 1.2);
  }
  // Rails along the floor, on sleepers spaced to meet the next tile's.
  for (double x = kVisibleFrom + 6; x < 256; x += kVisibleWidth / 12) {
    cairo_rectangle(cr, x - 4, floorRow(x) + 1, 8, 4);
    setSource(cr, kBeam.scaled(0.8));
    cairo_fill(cr);
  }
  edgePath(cr, 0, 256, floorRow);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  edgePath(cr, 0, 256, [](double x) { return floorRow(x) + 1.5; });
  setSource(cr, kRail);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  if (const std::optional<Gap> gap = gapOf(r)) shaft(cr, gap->from, gap->to);
  for (int x : numbers(r, "crystals")) crystals(cr, x, rng);
  cairo_destroy(cr);
  return s;
}

// Far cave wall: paler and bluer than the floor, with the dark mouths of side galleries.
constexpr Colour kWallTop{0.42, 0.42, 0.5}, kWallBottom{0.32, 0.32, 0.4}, kWallEdge{0.24, 0.22, 0.3};

// cave-wall: size=256x256 seed=N [galleries=X,...]
cairo_surface_t* paintCaveWall(const content::RecipeLine& r) {
  cairo_t* cr = nullptr;
  cairo_surface_t* s = tileSurface(r, cr);
  Rng rng{uint32_t(r.integer("seed", 1))};
  auto top = [](double x) { return 70 + wave(x, 1.1, {{1, 12}, {3, 6}, {7, 2}}); };
  bandPath(cr, 0, 256, top);
  shade(cr, 50, 256, kWallTop, kWallBottom, kWallEdge, 0);
  // Strata across the wall, periodic like its edge.
  for (int k = 0; k < 4; ++k) {
    edgePath(cr, 0, 256, [&](double x) { return top(x) + 28 + k * 30 + wave(x, k * 0.7, {{2, 3}, {5, 1.5}}); }, 2);
    setSource(cr, kWallEdge, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  for (int x : numbers(r, "galleries")) {
    const double base = 200;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 18, base);
    cairo_line_to(cr, x - 18, base - 34);
    cairo_arc(cr, x, base - 34, 18, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 18, base);
    cairo_close_path(cr);
    setSource(cr, Colour{0.12, 0.11, 0.16});
    cairo_fill_preserve(cr);
    setSource(cr, kWallEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    softDisc(cr, x, base - 30, 6 + rng.next() * 4, kEyeGlow, 0.35);
  }
  edgePath(cr, 0, 256, top);
  setSource(cr, kWallEdge);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return s;
}

// cave-sky: size=256x256 seed=N. The cave's dark behind the band, with stalactites hanging from
// its roof; shown stretched over the band, never tiled.
cairo_surface_t* paintCaveSky(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  Rng rng{uint32_t(r.integer("seed", 1))};
  cairo_t* cr = nullptr;
  cairo_surface_t* s = skySurface(r, cr, {{0, {0.08, 0.07, 0.12}}, {1, {0.24, 0.22, 0.32}}});
  for (int i = 0; i < 14; ++i) {
    const double x = rng.next() * w, len = 14 + rng.next() * 40, width = 5 + rng.next() * 8;
    cairo_new_path(cr);
    cairo_move_to(cr, x - width, 0);
    cairo_line_to(cr, x, len);
    cairo_line_to(cr, x + width, 0);
    cairo_close_path(cr);
    setSource(cr, Colour{0.2, 0.19, 0.27});
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) softDisc(cr, rng.next() * w, 60 + rng.next() * 150, 4 + rng.next() * 4, kCrystal, 0.5);
  cairo_destroy(cr);
  return s;
}

static const Registration caveGround{"cave-ground", paintCaveGround};
static const Registration caveWall{"cave-wall", paintCaveWall};
static const Registration caveSky{"cave-sky", paintCaveSky};

}  // namespace

}  // namespace art
