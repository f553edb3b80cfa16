// The story world's pickups sheet: so far the five power orbs, one row each, each a glowing ball
// of its power's colour with the power's sign on it.
#include "Painters.h"

#include <cmath>

#include "art/PickupsArt.h"

namespace art {

namespace {

struct Rgb {
  double r, g, b;
};

// The power colours, those of the gems: 0 orange, 1 yellow, 2 green, 3 blue, 4 red.
const Rgb kPowerColour[5] = {
    {1.0, 0.549, 0.102}, {1.0, 0.878, 0.2}, {0.247, 0.812, 0.29}, {0.227, 0.49, 1.0}, {0.933, 0.169, 0.169},
};
const Rgb kOutline{0.23, 0.14, 0.08};

void source(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The sign of each power around (0, 0), about 9 points across, drawn in cream on the ball.
void powerSign(cairo_t* cr, int power) {
  cairo_new_path(cr);
  switch (power) {
    case 0:  // invincibility: a shield
      cairo_move_to(cr, 0, -8);
      cairo_curve_to(cr, 3, -6, 5, -6, 7, -6);
      cairo_curve_to(cr, 7, 1, 4, 5, 0, 8);
      cairo_curve_to(cr, -4, 5, -7, 1, -7, -6);
      cairo_curve_to(cr, -5, -6, -3, -6, 0, -8);
      cairo_close_path(cr);
      break;
    case 1:  // duck: an arrow down onto a bar
      cairo_move_to(cr, -3, -8);
      cairo_line_to(cr, 3, -8);
      cairo_line_to(cr, 3, -1);
      cairo_line_to(cr, 7, -1);
      cairo_line_to(cr, 0, 6);
      cairo_line_to(cr, -7, -1);
      cairo_line_to(cr, -3, -1);
      cairo_close_path(cr);
      cairo_rectangle(cr, -7, 7, 14, 2);
      break;
    case 2:  // jump: an arrow up over a bar
      cairo_move_to(cr, -3, 6);
      cairo_line_to(cr, 3, 6);
      cairo_line_to(cr, 3, -1);
      cairo_line_to(cr, 7, -1);
      cairo_line_to(cr, 0, -8);
      cairo_line_to(cr, -7, -1);
      cairo_line_to(cr, -3, -1);
      cairo_close_path(cr);
      cairo_rectangle(cr, -7, 7, 14, 2);
      break;
    case 3:  // shoot: a bolt flying right
      cairo_arc(cr, 2, 0, 4.5, 0, 2 * M_PI);
      cairo_move_to(cr, -8, -3);
      cairo_line_to(cr, -2, -1.5);
      cairo_line_to(cr, -2, 1.5);
      cairo_line_to(cr, -8, 3);
      cairo_close_path(cr);
      break;
    default:  // stop time: a clock face
      cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
      break;
  }
}

cairo_surface_t* paintPickups(const content::RecipeLine& r) {
  namespace pk = pickups_art;
  const auto [w, h] = r.pair("size");
  if (w != static_cast<int>(pk::kSheet.width) || h != static_cast<int>(pk::kSheet.height)) r.fail("size must be 256x256");
  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  for (int p = 0; p < 5; ++p) {
    const Rect& box = pk::kPowerOrb[p];
    const double cx = box.origin.x + box.size.width / 2, cy = box.origin.y + box.size.height / 2;
    const double radius = box.size.height / 2 - 4;
    const Rgb c = kPowerColour[p];
    cairo_save(cr);
    // One clear texel around each row; the top-left texel of the sheet is never painted.
    cairo_rectangle(cr, box.origin.x + 1, box.origin.y + 1, box.size.width - 2, box.size.height - 2);
    cairo_clip(cr);

    // Glow around the ball.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, radius * 0.8, cx, cy, radius + 3.5);
    cairo_pattern_add_color_stop_rgba(halo, 0, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(halo, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, cx, cy, radius + 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);

    // The ball, lit from the top left.
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_pattern_t* ball = cairo_pattern_create_radial(cx - radius * 0.4, cy - radius * 0.4, 1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(ball, 0, 1, 1, 0.92);
    cairo_pattern_add_color_stop_rgb(ball, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(ball, 1, c.r * 0.6, c.g * 0.6, c.b * 0.6);
    cairo_set_source(cr, ball);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ball);
    source(cr, kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // The sign.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 0.5);
    powerSign(cr, p);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 0.98, 0.88, 0.95);
    cairo_fill_preserve(cr);
    source(cr, kOutline, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (p == 4) {
      // The clock's hands.
      cairo_move_to(cr, cx, cy + 0.5);
      cairo_line_to(cr, cx, cy - 5);
      cairo_move_to(cr, cx, cy + 0.5);
      cairo_line_to(cr, cx + 4, cy + 0.5);
      source(cr, kOutline);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    }

    // One highlight.
    cairo_save(cr);
    cairo_translate(cr, cx - radius * 0.45, cy - radius * 0.5);
    cairo_scale(cr, 3.5, 2.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  return s;
}

}  // namespace

static const Registration kPickups{"pickups", paintPickups};

}  // namespace art
