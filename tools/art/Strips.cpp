// The levels' background strips' shared painting: ground, gaps, bushes, bark and skies.
#include "Strips.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// The ground from x0 to x1. Its stones are kept inside the stretch, so a gap cuts none in half.
void groundStretch(cairo_t* cr, double x0, double x1, const GroundLook& look, Rng& rng) {
  bandPath(cr, x0, x1, look.row);
  shade(cr, kGroundRow, 256, look.top, look.bottom, palette::kOutline, 0);
  const GroundLook::Stones& st = look.stones;
  for (int i = 0; i < st.count; i++) {
    // Stones stay 8 px in from each end of the stretch; the max keeps narrow stretches sane, e.g.
    // x0 = 0, x1 = 10 gives a span of max(0, -6) = 0, so every stone sits at x = 8.
    const double sx = x0 + 8 + rng.next() * std::max(0.0, x1 - x0 - 16);
    const double sy = kGroundRow + st.from + rng.next() * st.depth;
    // Each stone takes five draws in a fixed order, so the count changes every later draw,
    // including the second stretch's, which shares this rng.
    const double rx = st.size + rng.next() * st.spread, ry = rx * (0.55 + rng.next() * 0.2);
    ellipse(cr, sx, sy, rx, ry);
    shade(cr, sy - ry, sy + ry, st.light, st.dark, palette::kOutline, 1.2);
  }
  // The turf along the top, with tufts.
  const GroundLook::Turf& turf = look.turf;
  cairo_new_path(cr);
  // The turf band runs along the ground's top, 2 px above the row, left to right in 1 px steps,
  // then back along turf.low to close it.
  for (double x = x0; x <= x1; x += 1) cairo_line_to(cr, x, look.row(x) - 2);
  for (double x = x1; x >= x0; x -= 1) cairo_line_to(cr, x, turf.low(x));
  cairo_close_path(cr);
  shade(cr, kGroundRow - 4, kGroundRow + turf.depth, turf.light, turf.dark, turf.dark, 0);
  for (double x = x0 + 2; x < x1 - 2; x += turf.step) {
    // The tuft height swings between turf.height and turf.height + 2 * turf.rise as the sine runs
    // from -1 to 1.
    const double top = look.row(x) - 2, h = turf.height + turf.rise * (1 + std::sin(x * turf.wave));
    cairo_move_to(cr, x - turf.left, top + 1);
    cairo_line_to(cr, x + 0.5, top - h);
    cairo_line_to(cr, x + turf.right, top + 1);
  }
  setSource(cr, turf.tuft);
  cairo_fill(cr);
  // The outline along the ground's top edge.
  edgePath(cr, x0, x1, [&](double x) { return look.row(x) - 2; });
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

std::optional<Gap> gapOf(const content::RecipeLine& r) {
  const std::vector<int> pit = numbers(r, "pit");
  // A line without a pit key has no gap; pit needs two ascending numbers, e.g. pit=100-140 gives
  // Gap{100, 140}, and anything else goes to r.fail.
  if (pit.empty()) return std::nullopt;
  if (pit.size() != 2 || pit[0] >= pit[1]) r.fail("pit=FROM-TO");
  return Gap{pit[0], pit[1]};
}

void ground(cairo_t* cr, const GroundLook& look, const std::optional<Gap>& gap, Rng& rng) {
  // Without a gap the ground is one stretch from 0 to 256; with one, the left stretch is drawn
  // before the right, in that order of rng draws.
  groundStretch(cr, 0, gap ? gap->from : 256, look, rng);
  if (gap) groundStretch(cr, gap->to, 256, look, rng);
}

void gapWalls(cairo_t* cr, const Gap& gap, double (*row)(double x)) {
  for (double wall : {gap.from, gap.to}) {
    cairo_move_to(cr, wall, row(wall) - 2);
    // Each wall slants 3 px inward as it falls to row 257, so the pit narrows towards the bottom.
    cairo_line_to(cr, wall + (wall == gap.from ? 3 : -3), 257);
  }
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void bush(cairo_t* cr, double x, double base, double size, const BushLook& look) {
  for (const Clump& p : look.clumps) {
    const double cx = x + p.dx * size, r = p.radius * size, cy = base - p.rise * size;
    ellipse(cr, cx, cy, r, r * look.squash);
    shade(cr, cy - r, cy + r, look.light, look.dark, palette::kOutline, look.outline);
  }
}

void barkFill(cairo_t* cr, double x, double width, const Colour& bark, double light, double dark) {
  // The bark gradient spans the trunk's width around x: the light factor at its left edge, the
  // dark one at its right.
  cairo_pattern_t* g = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, bark.r * light, bark.g * light, bark.b * light);
  cairo_pattern_add_color_stop_rgb(g, 1, bark.r * dark, bark.g * dark, bark.b * dark);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

cairo_surface_t* skySurface(const content::RecipeLine& r, cairo_t*& cr, std::initializer_list<Stop> stops) {
  const auto [w, h] = r.pair("size");
  cairo_surface_t* s = newSurface(w, h);
  // The new context is handed back through cr so the caller can paint over the sky on the returned
  // surface.
  cr = cairo_create(s);
  cairo_rectangle(cr, 0, 0, w, h);
  fillGradient(cr, 0, 0, 0, h, stops);
  return s;
}

}  // namespace art
