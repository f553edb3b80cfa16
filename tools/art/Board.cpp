// The gem board's pictures: the gem sheet (a still gem and five hover frames per type, each type
// with its own shape) and the board under the 6 x 6 grid.
#include "Painters.h"

#include <cmath>

#include "art/GemBoardArt.h"
#include "art/GempiecesArt.h"

namespace art {

namespace {

struct Rgb {
  double r, g, b;
};

// The gem colours, those of the gem fragments: 0 orange, 1 yellow, 2 green, 3 blue, 4 red.
const Rgb kGemColour[5] = {
    {1.0, 0.549, 0.102}, {1.0, 0.878, 0.2}, {0.247, 0.812, 0.29}, {0.227, 0.49, 1.0}, {0.933, 0.169, 0.169},
};
// Outlines: a dark warm brown, never black.
const Rgb kOutline{0.23, 0.14, 0.08};

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
const Rgb kWhite{1, 1, 1};
const Rgb kBlack{0, 0, 0};

void source(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The outline of each type's shape around (0, 0), radius about 1 (scaled by the caller).
void gemPath(cairo_t* cr, int type) {
  cairo_new_path(cr);
  switch (type) {
    case 0:  // orange: a round cabochon
      cairo_arc(cr, 0, 0, 0.95, 0, 2 * M_PI);
      break;
    case 1:  // yellow: a triangle, point up
      cairo_move_to(cr, 0, -1.0);
      cairo_line_to(cr, 1.02, 0.8);
      cairo_line_to(cr, -1.02, 0.8);
      cairo_close_path(cr);
      break;
    case 2:  // green: an emerald cut, an octagon taller than wide
      cairo_move_to(cr, -0.42, -1.0);
      cairo_line_to(cr, 0.42, -1.0);
      cairo_line_to(cr, 0.85, -0.5);
      cairo_line_to(cr, 0.85, 0.5);
      cairo_line_to(cr, 0.42, 1.0);
      cairo_line_to(cr, -0.42, 1.0);
      cairo_line_to(cr, -0.85, 0.5);
      cairo_line_to(cr, -0.85, -0.5);
      cairo_close_path(cr);
      break;
    case 3:  // blue: a diamond standing on its point
      cairo_move_to(cr, 0, -1.02);
      cairo_line_to(cr, 0.85, 0);
      cairo_line_to(cr, 0, 1.02);
      cairo_line_to(cr, -0.85, 0);
      cairo_close_path(cr);
      break;
    default:  // red: a heart
      cairo_move_to(cr, 0, 0.98);
      cairo_curve_to(cr, -0.55, 0.55, -1.0, 0.2, -1.0, -0.3);
      cairo_curve_to(cr, -1.0, -0.85, -0.3, -1.05, 0, -0.55);
      cairo_curve_to(cr, 0.3, -1.05, 1.0, -0.85, 1.0, -0.3);
      cairo_curve_to(cr, 1.0, 0.2, 0.55, 0.55, 0, 0.98);
      cairo_close_path(cr);
      break;
  }
}

// One gem centred at (cx, cy): body lit from the top left, an inner facet, the outline and one
// highlight. `glow` 0..1 brightens it for the hover frames; `sparkle` places a glint (radians).
void paintGem(cairo_t* cr, double cx, double cy, int type, double glow, double sparkle) {
  const double radius = 12.0;
  const Rgb base = mix(kGemColour[type], kWhite, 0.25 * glow);

  if (glow > 0) {
    // A soft halo behind a selected gem, inside its cell.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, radius * 0.6, cx, cy, radius * 1.25);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 0.85, 0.55 * glow);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 0.85, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, cx, cy, radius * 1.25, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
  }

  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, radius, radius);
  gemPath(cr, type);
  cairo_restore(cr);
  cairo_pattern_t* body = cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
  Rgb light = mix(base, kWhite, 0.45), dark = mix(base, kBlack, 0.35);
  cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(body, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  source(cr, kOutline);
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);

  // The table facet: the same shape, smaller and paler, a little up and left.
  cairo_save(cr);
  cairo_translate(cr, cx - 0.8, cy - 0.8);
  cairo_scale(cr, radius * 0.5, radius * 0.5);
  gemPath(cr, type);
  cairo_restore(cr);
  source(cr, mix(base, kWhite, 0.35), 0.85);
  cairo_fill(cr);

  // One highlight, top left.
  cairo_save(cr);
  cairo_translate(cr, cx - radius * 0.38, cy - radius * 0.42);
  cairo_scale(cr, 2.6, 1.7);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  source(cr, kWhite, 0.75);
  cairo_fill(cr);

  if (sparkle >= 0) {
    // A four-pointed glint that walks around the gem from frame to frame.
    double gx = cx + std::cos(sparkle) * radius * 0.55, gy = cy + std::sin(sparkle) * radius * 0.55;
    double arm = 3.6 + 1.4 * glow;
    cairo_move_to(cr, gx, gy - arm);
    cairo_curve_to(cr, gx + 0.6, gy - 0.6, gx + 0.6, gy - 0.6, gx + arm, gy);
    cairo_curve_to(cr, gx + 0.6, gy + 0.6, gx + 0.6, gy + 0.6, gx, gy + arm);
    cairo_curve_to(cr, gx - 0.6, gy + 0.6, gx - 0.6, gy + 0.6, gx - arm, gy);
    cairo_curve_to(cr, gx - 0.6, gy - 0.6, gx - 0.6, gy - 0.6, gx, gy - arm);
    cairo_close_path(cr);
    source(cr, kWhite, 0.95);
    cairo_fill(cr);
  }
}

// Row t: the still gem in (0, 32t, 32, 32), then five hover frames. A dealt gem reads its frames
// from x 65 + 32k and a refilled one from x 64 + 32k, so each frame is drawn in the 31 columns both
// share (65 + 32k to 95 + 32k) and column 64 + 32k stays clear.
cairo_surface_t* paintGempieces(const content::RecipeLine& r) {
  namespace ga = gempieces_art;
  const auto [w, h] = r.pair("size");
  if (w != static_cast<int>(ga::kSheet.width) || h != static_cast<int>(ga::kSheet.height)) r.fail("size must be 256x256");
  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  const double glow[ga::kHoverFrames] = {0.35, 0.7, 1.0, 0.7, 0.35};
  for (int t = 0; t < 5; ++t) {
    const Rect still = ga::kGem[t];
    const double cy = still.origin.y + still.size.height / 2;
    paintGem(cr, still.origin.x + still.size.width / 2, cy, t, 0, -1);
    for (int k = 0; k < ga::kHoverFrames; ++k) {
      // Centred between the two readings, half a texel off either.
      const double left = ga::kHoverNewX + ga::kHoverStride * k;
      cairo_save(cr);
      cairo_rectangle(cr, left, still.origin.y, ga::kHoverStride - 1, still.size.height);
      cairo_clip(cr);
      paintGem(cr, left + (ga::kHoverStride - 1) / 2, cy, t, glow[k], -M_PI * 0.75 + k * M_PI * 0.4);
      cairo_restore(cr);
    }
  }
  cairo_destroy(cr);
  return s;
}

// Dark planks around a golden frame; inside it, the grid's 6 x 6 cells in two dusky tones so the
// gems stand out. The picture is drawn whole at (160, 128), so its grid rectangle is the layer's.
cairo_surface_t* paintGemBoard(const content::RecipeLine& r) {
  namespace gb = gemboard_art;
  const auto [w, h] = r.pair("size");
  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);

  // Planks, lit from the top left.
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, w * 0.4, h);
  cairo_pattern_add_color_stop_rgb(wood, 0, 0.42, 0.27, 0.15);
  cairo_pattern_add_color_stop_rgb(wood, 1, 0.24, 0.14, 0.08);
  cairo_set_source(cr, wood);
  cairo_paint(cr);
  cairo_pattern_destroy(wood);
  for (int y = 32; y < h; y += 32) {
    cairo_rectangle(cr, 0, y - 1, w, 2);
    source(cr, kOutline, 0.55);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y + 1, w, 1);
    source(cr, kWhite, 0.08);
    cairo_fill(cr);
  }
  // Grain: long faint waves.
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 24; ++i) {
    double y = 5 + i * 10.5;
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= w; x += 16) cairo_line_to(cr, x, y + 1.6 * std::sin(x * 0.045 + i * 1.7));
    source(cr, kBlack, 0.1);
    cairo_stroke(cr);
  }

  const Rect grid = gb::kGrid;
  const double gx = grid.origin.x, gy = grid.origin.y, gw = grid.size.width, gh = grid.size.height;
  auto rounded = [cr](double x, double y, double rw, double rh, double rad) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + rw - rad, y + rad, rad, -M_PI / 2, 0);
    cairo_arc(cr, x + rw - rad, y + rh - rad, rad, 0, M_PI / 2);
    cairo_arc(cr, x + rad, y + rh - rad, rad, M_PI / 2, M_PI);
    cairo_arc(cr, x + rad, y + rad, rad, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
  };

  // Soft shadow, then the golden frame with its light inner rim.
  for (int i = 4; i >= 1; --i) {
    rounded(gx - 9 + 2, gy - 9 + 3, gw + 18, gh + 18, 9 + i);
    source(cr, kBlack, 0.08);
    cairo_fill(cr);
  }
  rounded(gx - 9, gy - 9, gw + 18, gh + 18, 9);
  cairo_pattern_t* gold = cairo_pattern_create_linear(gx - 9, gy - 9, gx + gw * 0.3, gy + gh + 9);
  cairo_pattern_add_color_stop_rgb(gold, 0, 0.96, 0.8, 0.45);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.6, 0.38, 0.14);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gold);
  source(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  rounded(gx - 6, gy - 6, gw + 12, gh + 12, 6);
  source(cr, kWhite, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);

  // The cells.
  const double cell = gb::kCell;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 6; ++col) {
      bool even = (row + col) % 2 == 0;
      double x = gx + col * cell, y = gy + row * cell;
      cairo_rectangle(cr, x, y, cell, cell);
      cairo_pattern_t* c = cairo_pattern_create_linear(x, y, x + cell, y + cell);
      if (even) {
        cairo_pattern_add_color_stop_rgb(c, 0, 0.27, 0.22, 0.36);
        cairo_pattern_add_color_stop_rgb(c, 1, 0.2, 0.16, 0.28);
      } else {
        cairo_pattern_add_color_stop_rgb(c, 0, 0.22, 0.18, 0.3);
        cairo_pattern_add_color_stop_rgb(c, 1, 0.16, 0.13, 0.23);
      }
      cairo_set_source(cr, c);
      cairo_fill(cr);
      cairo_pattern_destroy(c);
    }
  }
  // An inner shadow along the top and left edges sinks the grid into the frame.
  cairo_rectangle(cr, gx, gy, gw, 3);
  cairo_rectangle(cr, gx, gy + 3, 3, gh - 3);
  source(cr, kBlack, 0.3);
  cairo_fill(cr);
  cairo_rectangle(cr, gx, gy, gw, gh);
  source(cr, kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  cairo_destroy(cr);
  return s;
}

}  // namespace

static const Registration kGempieces{"gempieces", paintGempieces};
static const Registration kGemBoard{"gemboard", paintGemBoard};

}  // namespace art
