// The story world's pickups sheet: so far the five power orbs, one row each, each a glowing ball
// of its power's colour with the power's sign on it.
#include <cmath>

#include "Sheet.h"
#include "art/PickupsArt.h"

namespace art {

namespace {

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

// A glowing ball of the power's colour, lit from the top left, with the power's sign on it. Each
// row keeps a clear texel around its ball.
void drawOrb(cairo_t* cr, const Cell& c) {
  const int p = c.name.back() - '0';
  const double cx = c.width / 2, cy = c.height / 2, radius = c.height / 2 - 4;
  const Colour& colour = palette::kGem[p];
  softDisc(cr, cx, cy, radius + 3.5, colour, 0.6);

  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  const Colour dark = colour.scaled(0.6);
  setRadialSource(cr, cx - radius * 0.4, cy - radius * 0.4, 1, cx, cy, radius,
                  {{0, {1, 1, 0.92}}, {0.45, {colour.r, colour.g, colour.b}}, {1, {dark.r, dark.g, dark.b}}});
  cairo_fill_preserve(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  cairo_save(cr);
  cairo_translate(cr, cx, cy + 0.5);
  powerSign(cr, p);
  cairo_restore(cr);
  rgb(cr, 1, 0.98, 0.88, 0.95);
  cairo_fill_preserve(cr);
  Colour rim = palette::kOutline;
  rim.a = 0.8;
  setSource(cr, rim);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (p == 4) {
    // The clock's hands.
    cairo_move_to(cr, cx, cy + 0.5);
    cairo_line_to(cr, cx, cy - 5);
    cairo_move_to(cr, cx, cy + 0.5);
    cairo_line_to(cr, cx + 4, cy + 0.5);
    setSource(cr, palette::kOutline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  highlight(cr, cx - radius * 0.45, cy - radius * 0.5, 3.5, 2.2);
}

}  // namespace

static const SheetCells pickups{"Sprites/Pickups/pickups.png",
                                {{"orb-0", drawOrb},
                                 {"orb-1", drawOrb},
                                 {"orb-2", drawOrb},
                                 {"orb-3", drawOrb},
                                 {"orb-4", drawOrb},
                                 // The story board's hidden orb sprite shows this texel.
                                 {"clear-hidden-orb", clearCell}}};

}  // namespace art
