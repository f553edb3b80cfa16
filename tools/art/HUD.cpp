// The widgets' part of the HUD sheet ("HUD/HUD.png"): the message-box panel, the push button in
// both looks, and the five power buttons with their lock, glow frames and infinity mark.
#include <cmath>
#include <string>

#include "Sheet.h"
#include "art/HUDArt.h"

namespace art {

namespace {

// The panel: a wooden frame around parchment. The pause panel stretches a 10-pixel strip across
// its middle, so nothing but the frame's sides crosses the band y 110..140.
void drawPanel(cairo_t* cr, const Cell& c) {
  PanelLook wood;
  wood.top = palette::kWoodTop;
  wood.bottom = palette::kWoodBottom;
  wood.radius = 22;
  wood.shadow = 6;
  const double frame = 3, body = c.width - frame - wood.shadow - 2;
  panel(cr, frame, frame, body, body, wood);

  PanelLook paper;
  paper.radius = 12;
  paper.outline = 1.5;
  paper.shadow = 0;
  paper.gradientFrom = 0.3;
  paper.gradientTo = 1;
  const double inset = 14;
  panel(cr, frame + inset, frame + inset, body - 2 * inset, body - 2 * inset, paper);

  // Gold studs in the frame's corners.
  for (double x : {frame + 7.5, frame + body - 7.5}) {
    for (double y : {frame + 7.5, frame + body - 7.5}) {
      ellipse(cr, x, y, 3.5, 3.5);
      shade(cr, y - 3.5, y + 3.5, palette::kGoldTop, palette::kGoldBottom, palette::kGoldEdge, 1);
    }
  }
}

// The panels' and message boxes' push button carries the game's words in white ("Continue",
// "Done", "OK"): a deeper green than the painted buttons, so they stand out (3:1) across the band
// they are written in, with its highlight kept in the corner above them.
const Colour kWordButtonTop{0.42, 0.72, 0.26};
const Colour kWordButtonBottom{0.16, 0.45, 0.12};

void drawButton(cairo_t* cr, const Cell& c) {
  buttonBody(cr, c.width, c.height, kWordButtonTop, kWordButtonBottom, false);
  highlight(cr, c.width * 0.2, c.height * 0.18, c.width * 0.12, c.height * 0.06);
}

void drawButtonPressed(cairo_t* cr, const Cell& c) {
  buttonBody(cr, c.width, c.height, kWordButtonTop, kWordButtonBottom, true);
}

// The power's symbol, white with a dark rim, about the cell's centre (cx, cy).
void powerIcon(cairo_t* cr, int power, double cx, double cy) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_new_path(cr);
  switch (power) {
    case 0:  // invincibility: a shield
      cairo_move_to(cr, 0, -10);
      cairo_curve_to(cr, 4, -7, 7, -7, 9, -7);
      cairo_curve_to(cr, 9, 2, 6, 7, 0, 11);
      cairo_curve_to(cr, -6, 7, -9, 2, -9, -7);
      cairo_curve_to(cr, -7, -7, -4, -7, 0, -10);
      cairo_close_path(cr);
      break;
    case 1:  // duck: a chevron pointing down over a floor line
      cairo_move_to(cr, -9, -8);
      cairo_line_to(cr, 0, 1);
      cairo_line_to(cr, 9, -8);
      cairo_line_to(cr, 9, -2);
      cairo_line_to(cr, 0, 7);
      cairo_line_to(cr, -9, -2);
      cairo_close_path(cr);
      cairo_rectangle(cr, -9, 8, 18, 3);
      break;
    case 2:  // jump: an arrow pointing up
      cairo_move_to(cr, 0, -11);
      cairo_line_to(cr, 9, -1);
      cairo_line_to(cr, 3.5, -1);
      cairo_line_to(cr, 3.5, 10);
      cairo_line_to(cr, -3.5, 10);
      cairo_line_to(cr, -3.5, -1);
      cairo_line_to(cr, -9, -1);
      cairo_close_path(cr);
      break;
    case 3:  // shoot: an arrow in flight
      cairo_move_to(cr, 11, 0);
      cairo_line_to(cr, 3, -7);
      cairo_line_to(cr, 3, -2.5);
      cairo_line_to(cr, -7, -2.5);
      cairo_line_to(cr, -11, -6);
      cairo_line_to(cr, -9, 0);
      cairo_line_to(cr, -11, 6);
      cairo_line_to(cr, -7, 2.5);
      cairo_line_to(cr, 3, 2.5);
      cairo_line_to(cr, 3, 7);
      cairo_close_path(cr);
      break;
    default:  // stop time: a clock face
      ellipse(cr, 0, 0, 10, 10);
      break;
  }
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  setSource(cr, palette::kWhite);
  cairo_fill(cr);
  if (power == 4) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -7);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 5, 3);
    setSource(cr, palette::kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A round button in the power's gem colour, lit from the top left.
void powerButton(cairo_t* cr, const Cell& c, int power) {
  const Colour colour = palette::kGem[power];
  const double cx = c.width / 2 - 1, cy = c.height / 2 - 1, r = c.width / 2 - 3;
  softDisc(cr, cx + 1.5, cy + 2, r + 2, Colour{0.15, 0.08, 0.02}, 0.45);
  ellipse(cr, cx, cy, r, r);
  shade(cr, cy - r, cy + r, colour.scaled(1.35), colour.scaled(0.7), palette::kOutline, 2);
  // The inner light rim.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - 2.5, M_PI * 0.85, M_PI * 1.65);
  rgb(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  powerIcon(cr, power, cx, cy + 0.5);
  highlight(cr, cx - r * 0.45, cy - r * 0.55, r * 0.28, r * 0.16);
}

template <int Power>
void drawPower(cairo_t* cr, const Cell& c) {
  powerButton(cr, c, Power);
}

// The lock, shown at three quarters of the button's size over it.
void drawLock(cairo_t* cr, const Cell& c) {
  const double cx = c.width / 2;
  // Shackle.
  cairo_new_path(cr);
  cairo_arc(cr, cx, 16, 8, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 8, 20);
  cairo_move_to(cr, cx - 8, 20);
  cairo_line_to(cr, cx - 8, 16);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  rgb(cr, 0.75, 0.75, 0.78);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Body with a keyhole.
  roundedRect(cr, cx - 12, 18, 24, 19, 4);
  shade(cr, 18, 37, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2);
  ellipse(cr, cx, 25.5, 2.6, 2.6);
  cairo_move_to(cr, cx - 1.5, 27);
  cairo_line_to(cr, cx + 1.5, 27);
  cairo_line_to(cr, cx + 2, 32);
  cairo_line_to(cr, cx - 2, 32);
  cairo_close_path(cr);
  setSource(cr, palette::kOutline);
  cairo_fill(cr);
  highlight(cr, cx - 6, 22, 3, 1.6);
}

// The glow: a warm ring about the button, clear in the middle so the symbol shows.
void glow(cairo_t* cr, const Cell& c, double strength, bool sparkles) {
  const double cx = c.width / 2 - 1, cy = c.height / 2 - 1;
  setRadialSource(
      cr, cx, cy, 0, cx, cy, c.width / 2,
      {{0.0, {1, 0.95, 0.6, 0}}, {0.5, {1, 0.95, 0.6, 0}}, {0.8, {1, 0.97, 0.7, strength}}, {1.0, {1, 0.85, 0.3, 0}}});
  cairo_paint(cr);
  if (!sparkles) return;
  const double at[][2] = {{cx - 13, cy - 11}, {cx + 14, cy - 8}, {cx + 10, cy + 14}, {cx - 12, cy + 12}};
  for (const auto& s : at) {
    starPath(cr, s[0], s[1], 4, 4.5, 1.2, 0);
    rgb(cr, 1, 1, 0.9, 0.95);
    cairo_fill(cr);
  }
}

void drawGlow(cairo_t* cr, const Cell& c) { glow(cr, c, 0.8, false); }
void drawGlow2(cairo_t* cr, const Cell& c) { glow(cr, c, 1.0, true); }

// The infinity mark: a golden figure of eight lying down.
void drawInfinite(cairo_t* cr, const Cell& c) {
  cairo_save(cr);
  cairo_translate(cr, c.width / 2, c.height / 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 4, -7, 11, -7, 11, 0);
  cairo_curve_to(cr, 11, 7, 4, 7, 0, 0);
  cairo_curve_to(cr, -4, -7, -11, -7, -11, 0);
  cairo_curve_to(cr, -11, 7, -4, 7, 0, 0);
  cairo_restore(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  setSource(cr, palette::kGoldTop);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

const SheetCells cells{"HUD/HUD.png",
                       {
                           {"panel", drawPanel},
                           {"clear-texel", clearCell},  // a message box's invisible button shows it
                           {"button", drawButton},
                           {"button-pressed", drawButtonPressed},
                           {"power-0", drawPower<0>},
                           {"power-1", drawPower<1>},
                           {"power-2", drawPower<2>},
                           {"power-3", drawPower<3>},
                           {"power-4", drawPower<4>},
                           {"power-lock", drawLock},
                           {"power-glow", drawGlow},
                           {"power-glow-2", drawGlow2},
                           {"power-infinite", drawInfinite},
                       }};

}  // namespace

void hudPowerButton(cairo_t* cr, double x, double y, double scale, int power) {
  const Rect cell = HUDArt::powerButton(power);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  powerButton(cr, Cell{"power-" + std::to_string(power), cell.size.width, cell.size.height}, power);
  cairo_restore(cr);
}

}  // namespace art
