// The puzzle mode's pictures: the spinning coins, the game-over screen's sheet, the turning night
// sky behind the board, and the tutorial's title page and four page pictures.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "Sheet.h"
#include "art/CoinsArt.h"
#include "art/GameOverScreenArt.h"
#include "art/PuzzleTutorialArt.h"

namespace art {

namespace {

// ---------------------------------------------------------------- shared pieces

// Lettering in the run-time font, as large as fits a w x h box centred on (cx, cy).
void fitLettering(cairo_t* cr, const std::string& text, double cx, double cy, double w, double h,
                  const Colour& fill, double outline) {
  cairo_save(cr);
  cairo_select_font_face(cr, kLetteringFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double size = h;
  cairo_text_extents_t e;
  for (; size > 6; size -= 0.5) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &e);
    if (e.width + 2 * outline <= w && e.height + 2 * outline <= h) break;
  }
  cairo_restore(cr);
  lettering(cr, text, cx, cy, size, fill, outline);
}

// The golden gnome of the currency, standing, its feet at (cx, base), `h` tall. With eyesShut the
// eyes are two closed lids.
void goldGnome(cairo_t* cr, double cx, double base, double h, bool eyesShut) {
  const double u = h / 100;  // the figure is drawn on a 100-unit grid
  auto gold = [&](double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - 30 * u, y0, cx + 30 * u, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.98, 0.77, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.68, 0.44, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, palette::kGoldEdge);
    cairo_set_line_width(cr, std::max(1.5, 1.6 * u));
    cairo_stroke(cr);
  };
  const double top = base - h;
  // Body: a round coat down to the feet.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 30 * u, base);
  cairo_curve_to(cr, cx - 32 * u, base - 30 * u, cx - 22 * u, top + 48 * u, cx, top + 46 * u);
  cairo_curve_to(cr, cx + 22 * u, top + 48 * u, cx + 32 * u, base - 30 * u, cx + 30 * u, base);
  cairo_close_path(cr);
  gold(top + 46 * u, base);
  // Arms folded over the belly.
  cairo_new_path(cr);
  ellipse(cr, cx, top + 72 * u, 20 * u, 7 * u);
  gold(top + 65 * u, top + 79 * u);
  // Face.
  cairo_new_path(cr);
  ellipse(cr, cx, top + 40 * u, 15 * u, 14 * u);
  gold(top + 26 * u, top + 54 * u);
  // Beard down over the chest.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 15 * u, top + 42 * u);
  cairo_curve_to(cr, cx - 16 * u, top + 62 * u, cx - 6 * u, top + 72 * u, cx, top + 76 * u);
  cairo_curve_to(cr, cx + 6 * u, top + 72 * u, cx + 16 * u, top + 62 * u, cx + 15 * u, top + 42 * u);
  cairo_curve_to(cr, cx + 8 * u, top + 50 * u, cx - 8 * u, top + 50 * u, cx - 15 * u, top + 42 * u);
  cairo_close_path(cr);
  gold(top + 42 * u, top + 76 * u);
  // Hat: tall, its tip bent to the right.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 19 * u, top + 33 * u);
  cairo_curve_to(cr, cx - 12 * u, top + 18 * u, cx - 2 * u, top + 6 * u, cx + 10 * u, top);
  cairo_curve_to(cr, cx + 8 * u, top + 10 * u, cx + 12 * u, top + 22 * u, cx + 19 * u, top + 33 * u);
  cairo_curve_to(cr, cx + 8 * u, top + 29 * u, cx - 8 * u, top + 29 * u, cx - 19 * u, top + 33 * u);
  cairo_close_path(cr);
  gold(top, top + 33 * u);
  // Nose.
  cairo_new_path(cr);
  ellipse(cr, cx, top + 43 * u, 4 * u, 3.6 * u);
  gold(top + 39 * u, top + 47 * u);
  // Eyes.
  setSource(cr, palette::kOutline);
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + side * 6.5 * u, ey = top + 37.5 * u;
    cairo_new_path(cr);
    if (eyesShut) {
      cairo_set_line_width(cr, std::max(1.5, 1.4 * u));
      cairo_arc(cr, ex, ey - 0.5 * u, 2.8 * u, 0.15 * M_PI, 0.85 * M_PI);
      cairo_stroke(cr);
    } else {
      ellipse(cr, ex, ey, 2.2 * u, 2.8 * u);
      cairo_fill(cr);
      cairo_new_path(cr);
      ellipse(cr, ex - 0.7 * u, ey - 1.1 * u, 0.7 * u, 0.7 * u);
      rgb(cr, 1, 1, 1, 0.9);
      cairo_fill(cr);
      setSource(cr, palette::kOutline);
    }
  }
  // Glints on the hat and the coat.
  highlight(cr, cx - 6 * u, top + 20 * u, 2.2 * u, 4 * u);
  highlight(cr, cx - 20 * u, base - 22 * u, 3 * u, 7 * u);
}

// A wooden plank across (x, y, w, h), its grain along the width, lit from the top.
void plank(cairo_t* cr, double x, double y, double w, double h, uint32_t seed) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  fillGradient(cr, 0, y, 0, y + h, {{0, palette::kWoodTop.scaled(1.1)}, {1, palette::kWoodBottom}});
  // Grain: long soft lines, a knot or two.
  Rng rng{seed};
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 7; ++i) {
    const double gy = y + 5 + (h - 10) * rng.next();
    cairo_new_path(cr);
    cairo_move_to(cr, x, gy);
    for (double gx = x; gx <= x + w; gx += 20) cairo_line_to(cr, gx, gy + 1.5 * std::sin(gx / 23 + i));
    rgb(cr, 0.3, 0.16, 0.05, 0.35);
    cairo_stroke(cr);
  }
  for (int k = 0; k < 2; ++k) {
    const double kx = x + 30 + (w - 60) * rng.next(), ky = y + h * (0.35 + 0.3 * rng.next());
    cairo_new_path(cr);
    ellipse(cr, kx, ky, 6, 2.5);
    rgb(cr, 0.3, 0.16, 0.05, 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // The lit top edge and the dark rim.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + 2.5);
  cairo_line_to(cr, x + w, y + 2.5);
  rgb(cr, 1, 0.9, 0.7, 0.55);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Nails at both ends.
  for (double nx : {x + 8, x + w - 8}) {
    cairo_new_path(cr);
    ellipse(cr, nx, y + h / 2, 2.2, 2.2);
    rgb(cr, 0.55, 0.55, 0.6);
    cairo_fill_preserve(cr);
    setSource(cr, palette::kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

// Scattered stars over a rectangle: dots of a few sizes, some with a soft glow, a few sparkles.
void stars(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed) {
  Rng rng{seed};
  for (int i = 0; i < count; ++i) {
    const double sx = x + w * rng.next(), sy = y + h * rng.next(), size = rng.next();
    const double warm = rng.next();
    const Colour c{1.0, 0.93 + 0.07 * warm, 0.75 + 0.25 * (1 - warm)};
    if (size > 0.93) {
      softDisc(cr, sx, sy, 7, c, 0.35);
      starPath(cr, sx, sy, 4, 4.5, 1.1, 0);
      setSource(cr, c);
      cairo_fill(cr);
    } else {
      cairo_new_path(cr);
      cairo_arc(cr, sx, sy, 0.5 + 1.1 * size, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.5 + 0.5 * size);
      cairo_fill(cr);
    }
  }
}

// A crescent moon centred on (cx, cy), radius r, lit from the left.
void moon(cairo_t* cr, double cx, double cy, double r) {
  softDisc(cr, cx, cy, r * 2.2, Colour{0.85, 0.9, 1.0}, 0.25);
  // The shadowed part is cut out of the disc inside a group, so the sky behind shows through it.
  cairo_push_group(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fillGradient(cr, cx - r, cy - r, cx + r, cy + r, {{0, {1.0, 0.98, 0.85}}, {1, {0.92, 0.82, 0.55}}});
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(cr);
  cairo_arc(cr, cx + r * 0.5, cy - r * 0.25, r * 0.85, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// A short arrow from (x0, y) to (x1, y), pointing right.
void arrow(cairo_t* cr, double x0, double x1, double y) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1 - 8, y);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, x1 - 11, y - 7);
  cairo_line_to(cr, x1 - 11, y + 7);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- coins

// A coin of one value turned to one of four angles: 0 face on, 1 a quarter turned, 2 edge on,
// 3 turned on towards its back. Copper 5, silver 10, gold 15, gold with a ruby 20.
template <int ValueIndex, int Frame>
void drawCoin(cairo_t* cr, const Cell& c) {
  static const Colour kFace[4][3] = {
      {{0.98, 0.72, 0.5}, {0.8, 0.45, 0.2}, {0.42, 0.2, 0.06}},
      {{0.98, 0.98, 1.0}, {0.66, 0.7, 0.76}, {0.3, 0.32, 0.38}},
      {palette::kGoldTop, palette::kGoldBottom, palette::kGoldEdge},
      {{1.0, 0.95, 0.6}, {0.95, 0.62, 0.08}, {0.45, 0.25, 0.02}},
  };
  static const char* kLabel[4] = {"5", "10", "15", "20"};
  static const double kWidth[4] = {1.0, 0.55, 0.14, 0.55};
  const Colour& top = kFace[ValueIndex][0];
  const Colour& bottom = kFace[ValueIndex][1];
  const Colour& edge = kFace[ValueIndex][2];
  const double cx = c.width / 2, cy = c.height / 2, r = ValueIndex == 3 ? 14 : 12.5, k = kWidth[Frame];

  // The coin's thickness shows beside a turned face.
  if (Frame != 0) {
    const double side = Frame == 3 ? -1 : 1;
    cairo_new_path(cr);
    ellipse(cr, cx + side * 1.6, cy, std::max(r * k, 1.6), r);
    setSource(cr, bottom.scaled(0.7));
    cairo_fill_preserve(cr);
    setSource(cr, palette::kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  ellipse(cr, cx, cy, std::max(r * k, 1.2), r);
  shade(cr, cy - r, cy + r, top, bottom, palette::kOutline, 1.5);
  if (Frame == 2) return;

  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, k, 1);
  // The inner ring and the embossed value; the back shows a star.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r - 3.2, 0, 2 * M_PI);
  setSource(cr, edge);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  if (Frame == 3) {
    starPath(cr, 0, 0.5, 5, r * 0.55, r * 0.24);
    setSource(cr, top);
    cairo_fill_preserve(cr);
    setSource(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else {
    const double size = ValueIndex == 0 ? 15 : 12;
    lettering(cr, kLabel[ValueIndex], 0, 0.5, size, top.scaled(1.3), 1.1);
  }
  cairo_restore(cr);
  if (ValueIndex == 3 && Frame == 0) {
    // The twenty carries a ruby above its number.
    starPath(cr, cx, cy - r + 3.2, 4, 2.6, 1.2, 0);
    setSource(cr, palette::kGem[4]);
    cairo_fill(cr);
  }
  highlight(cr, cx - r * 0.45 * k, cy - r * 0.5, std::max(r * 0.22 * k, 0.8), r * 0.14);
}

const SheetCells coinCells{"Sprites/Pickups/coins.png",
                           {
                               {"coin-5-0", drawCoin<0, 0>},
                               {"coin-5-1", drawCoin<0, 1>},
                               {"coin-5-2", drawCoin<0, 2>},
                               {"coin-5-3", drawCoin<0, 3>},
                               {"coin-10-0", drawCoin<1, 0>},
                               {"coin-10-1", drawCoin<1, 1>},
                               {"coin-10-2", drawCoin<1, 2>},
                               {"coin-10-3", drawCoin<1, 3>},
                               {"coin-15-0", drawCoin<2, 0>},
                               {"coin-15-1", drawCoin<2, 1>},
                               {"coin-15-2", drawCoin<2, 2>},
                               {"coin-15-3", drawCoin<2, 3>},
                               {"coin-20-0", drawCoin<3, 0>},
                               {"coin-20-1", drawCoin<3, 1>},
                               {"coin-20-2", drawCoin<3, 2>},
                               {"coin-20-3", drawCoin<3, 3>},
                           }};

// ---------------------------------------------------------------- game-over screen

namespace go = GameOverScreenArt;

// The whole picture (320 x 480, y down): a night sky over a hill, the golden gnome statue on its
// pedestal in the middle, a wooden sign board under the scores at the top and two planks at the
// bottom for the buttons. The statue's eyes sit where the blinking overlay is shown, (163, 207).
void gameOverPicture(cairo_t* cr, bool eyesShut) {
  // Sky.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 320, 480);
  fillGradient(cr, 0, 0, 0, 400, {{0, {0.05, 0.07, 0.2}}, {0.65, {0.15, 0.16, 0.38}}, {1, {0.38, 0.27, 0.45}}});
  stars(cr, 0, 0, 320, 330, 110, 21);
  moon(cr, 268, 178, 16);

  // Far hills, paler and bluer, then the near hill the statue stands on.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 330);
  cairo_curve_to(cr, 60, 300, 110, 318, 160, 312);
  cairo_curve_to(cr, 220, 304, 270, 296, 320, 318);
  cairo_line_to(cr, 320, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  rgb(cr, 0.22, 0.26, 0.42);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 360);
  cairo_curve_to(cr, 80, 336, 240, 334, 320, 356);
  cairo_line_to(cr, 320, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  cairo_pattern_t* hill = cairo_pattern_create_linear(0, 336, 0, 380);
  cairo_pattern_add_color_stop_rgb(hill, 0, 0.2, 0.38, 0.25);
  cairo_pattern_add_color_stop_rgb(hill, 1, 0.1, 0.22, 0.14);
  cairo_set_source(cr, hill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(hill);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  // A warm glow behind the statue, the pedestal, the statue.
  softDisc(cr, 163, 250, 105, Colour{1.0, 0.85, 0.4}, 0.35);
  roundedRect(cr, 118, 330, 90, 34, 5);
  shade(cr, 330, 364, Colour{0.72, 0.7, 0.68}, Colour{0.42, 0.4, 0.42}, palette::kOutline, 2);
  roundedRect(cr, 110, 356, 106, 16, 4);
  shade(cr, 356, 372, Colour{0.66, 0.64, 0.62}, Colour{0.38, 0.36, 0.38}, palette::kOutline, 2);
  fitLettering(cr, "25 = 1", 163, 347, 70, 22, palette::kGoldTop, 1.2);
  goldGnome(cr, 163, 332, 180, eyesShut);

  // The sign board under the scores, hung across the top.
  PanelLook board;
  board.top = palette::kWoodTop;
  board.bottom = palette::kWoodBottom;
  board.radius = 10;
  board.shadow = 5;
  panel(cr, 2, 4, 200, 120, board);
  PanelLook inner;
  inner.top = Colour{0.2, 0.12, 0.06};
  inner.bottom = Colour{0.12, 0.07, 0.03};
  inner.radius = 7;
  inner.outline = 1.5;
  inner.shadow = 0;
  panel(cr, 2 + 6, 4 + 6, 200 - 12, 120 - 12, inner);

  // The two planks of the bottom frame: the upper one is also its own strip of the sheet.
  plank(cr, 0, 376, 320, 52, 7);
  plank(cr, 0, 428, 320, 52, 11);
}

void drawBackground(cairo_t* cr, const Cell&) { gameOverPicture(cr, false); }

// The same picture with the statue's eyes shut, seen through the overlay's window at (122, 181).
void drawBlink(cairo_t* cr, const Cell&) {
  cairo_translate(cr, -(163 - go::kBlink.size.width / 2), -(480 - 273 - go::kBlink.size.height / 2));
  gameOverPicture(cr, true);
}

// The upper plank, drawn upright: the game turns it 270 degrees, so its right side ends on top.
void drawStripSide(cairo_t* cr, const Cell& c) {
  cairo_translate(cr, c.width, 0);
  cairo_rotate(cr, M_PI / 2);
  plank(cr, 0, 0, c.height, c.width, 7);
}

void drawStripBottom(cairo_t* cr, const Cell& c) { plank(cr, 0, 0, c.width, c.height, 11); }

template <const char* Text>
void drawCaption(cairo_t* cr, const Cell& c) {
  fitLettering(cr, Text, c.width / 2, c.height / 2, c.width - 1, c.height - 1, Colour{1.0, 0.96, 0.84}, 1.4);
}
constexpr char kFinalScore[] = "Final Score:";
constexpr char kHighScore[] = "High Score:";
constexpr char kLevel[] = "Level:";
constexpr char kCoins[] = "Coins Collected:";
constexpr char kGnomes[] = "Gnome Collection:";

template <const char* Text, bool Pressed>
void drawGreenButton(cairo_t* cr, const Cell& c) {
  button(cr, c.width, c.height, palette::kButtonTop, palette::kButtonBottom, Pressed);
  fitLettering(cr, Text, c.width / 2 - 1 + (Pressed ? 0.5 : 0), c.height / 2 - 1 + (Pressed ? 2 : 0), c.width - 24,
               c.height - 22, palette::kWhite, 1.5);
}
constexpr char kPlayAgainText[] = "Play Again";
constexpr char kMainMenuText[] = "Main Menu";

template <bool Pressed>
void drawFacebook(cairo_t* cr, const Cell& c) {
  button(cr, c.width, c.height, palette::kPageButtonTop, palette::kPageButtonBottom, Pressed);
  fitLettering(cr, "Post to Facebook", c.width / 2 - 1, c.height / 2 - 1 + (Pressed ? 2 : 0), c.width - 20,
               c.height - 12, palette::kWhite, 1.2);
}

template <bool Pressed>
void drawStore(cairo_t* cr, const Cell& c) {
  button(cr, c.width, c.height, palette::kGoldTop, palette::kGoldBottom, Pressed);
  fitLettering(cr, "Gnome Store", c.width / 2 - 1, c.height / 2 - 1 + (Pressed ? 2 : 0), c.width - 20,
               c.height - 20, palette::kWhite, 1.4);
}

const SheetCells gameOverCells{"PuzzleMode/gameOverScreen.png",
                               {
                                   {"background", drawBackground},
                                   {"strip-side", drawStripSide},
                                   {"strip-bottom", drawStripBottom},
                                   {"blink", drawBlink},
                                   {"caption-final-score", drawCaption<kFinalScore>},
                                   {"caption-high-score", drawCaption<kHighScore>},
                                   {"caption-level", drawCaption<kLevel>},
                                   {"caption-coins", drawCaption<kCoins>},
                                   {"caption-gnomes", drawCaption<kGnomes>},
                                   {"play-again", drawGreenButton<kPlayAgainText, false>},
                                   {"play-again-pressed", drawGreenButton<kPlayAgainText, true>},
                                   {"main-menu", drawGreenButton<kMainMenuText, false>},
                                   {"main-menu-pressed", drawGreenButton<kMainMenuText, true>},
                                   {"facebook", drawFacebook<false>},
                                   {"facebook-pressed", drawFacebook<true>},
                                   {"store", drawStore<false>},
                                   {"store-pressed", drawStore<true>},
                               }};

// ---------------------------------------------------------------- night sky

// The sky that turns behind the board about the middle of the image: every texel is opaque (at
// scale 2 about a point 6 points under the screen, the image covers the screen at every angle).
// Lighter about the middle, which stays low behind the board; a moon and bright stars in the ring
// that passes over the top of the screen.
cairo_surface_t* paintNightSky(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  if (w != 512 || h != 512) r.fail("size must be 512x512");
  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  const double c = 256;
  setRadialSource(
      cr, c, c, 0, c, c, 362,
      {{0, {0.42, 0.3, 0.5}}, {0.3, {0.2, 0.18, 0.42}}, {0.6, {0.07, 0.09, 0.26}}, {1, {0.03, 0.04, 0.14}}});
  cairo_paint(cr);
  // A faint band of the milky way across the middle.
  cairo_save(cr);
  cairo_translate(cr, c, c);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, 1, 0.22);
  setRadialSource(cr, 0, 0, 0, 0, 0, 360, {{0, {0.8, 0.75, 1.0, 0.22}}, {1, {0.8, 0.75, 1.0, 0}}});
  cairo_arc(cr, 0, 0, 360, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  stars(cr, 0, 0, w, h, r.integer("stars", 420), static_cast<uint32_t>(r.integer("seed", 17)));
  moon(cr, c + 150, c - 120, 20);
  cairo_destroy(cr);
  return s;
}

const Registration nightSky{"nightsky", paintNightSky};

// ---------------------------------------------------------------- tutorial

// A small gem board of `cell`-pixel cells from (x, y) holding the board's own gems, one a spot
// (GempiecesArt::gemGrid of the same corner, columns and cell); `underGems` paints between the
// cells and the gems.
template <size_t N, class UnderGems>
void miniBoard(cairo_t* cr, double x, double y, int columns, double cell,
               const std::array<GempiecesArt::GemSpot, N>& gems, UnderGems underGems) {
  const int rows = int(N) / columns;
  PanelLook look;
  look.top = palette::kWoodTop;
  look.bottom = palette::kWoodBottom;
  look.radius = 8;
  look.shadow = 4;
  panel(cr, x - 6, y - 6, columns * cell + 12, rows * cell + 12, look);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      cairo_new_path(cr);
      cairo_rectangle(cr, x + col * cell, y + row * cell, cell, cell);
      if ((row + col) % 2) rgb(cr, 0.3, 0.18, 0.08, 0.55);
      else rgb(cr, 0.36, 0.22, 0.1, 0.55);
      cairo_fill(cr);
    }
  }
  underGems();
  for (const GempiecesArt::GemSpot& g : gems) boardGem(cr, g.x, g.y, g.type);
}
template <size_t N>
void miniBoard(cairo_t* cr, double x, double y, int columns, double cell, const std::array<GempiecesArt::GemSpot, N>& gems) {
  miniBoard(cr, x, y, columns, cell, gems, [] {});
}

// A clock face with its hands, radius r.
void clockFace(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r, r);
  shade(cr, cy - r, cy + r, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r * 0.78, r * 0.78);
  shade(cr, cy - r, cy + r, palette::kParchmentTop, palette::kParchmentBottom, palette::kOutline, 1.5);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.6);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.4, cy + r * 0.15);
  cairo_stroke(cr);
}

// A power bar standing at (x, y) (its top-left), w x h, filled to `fill` 0..1 in the power's colour.
void powerBar(cairo_t* cr, double x, double y, double w, double h, int power, double fill) {
  roundedRect(cr, x, y, w, h, 3);
  rgb(cr, 0.15, 0.1, 0.05, 0.8);
  cairo_fill_preserve(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  const double fh = (h - 4) * fill;
  roundedRect(cr, x + 2, y + h - 2 - fh, w - 4, fh, 2);
  setSource(cr, palette::kGem[power]);
  cairo_fill(cr);
}

// The HUD's power button of the power, centred on (cx, cy) with a face of radius r (the HUD's
// 40-pixel cell holds a face of radius 17 about (19, 19)).
void roundButton(cairo_t* cr, double cx, double cy, double r, int power) {
  const double scale = r / 17;
  hudPowerButton(cr, cx - 19 * scale, cy - 19 * scale, scale, power);
}

// A small coin as the coin sheet draws it, face on.
void smallCoin(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r, r);
  shade(cr, cy - r, cy + r, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 1.5);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
  setSource(cr, palette::kGoldEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  highlight(cr, cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.15);
}

// A pointing finger (a rounded fingertip from below) touching (x, y).
void finger(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 9, y + 60);
  cairo_line_to(cr, x - 9, y + 8);
  cairo_arc(cr, x, y + 8, 9, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + 9, y + 60);
  cairo_close_path(cr);
  shade(cr, y, y + 60, Colour{1.0, 0.86, 0.72}, Colour{0.88, 0.66, 0.5}, palette::kOutline, 2);
  cairo_new_path(cr);
  ellipse(cr, x, y + 7, 5, 4);
  rgb(cr, 1, 0.95, 0.9, 0.8);
  cairo_fill(cr);
}

// A page picture's frame: parchment with the tutorial's rim, 256 x 256 from (x, y).
void pageGround(cairo_t* cr, double x, double y) {
  PanelLook look;
  look.radius = 14;
  look.shadow = 0;
  panel(cr, x + 2, y + 2, 252, 252, look);
}

// 1: a line of three matched, points and time gained.
void pageMatch(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y);
  miniBoard(cr, x + 32, y + 56, 6, PuzzleTutorialArt::kPagePitch, PuzzleTutorialArt::kMatchGems);
  // The matched line glows, round the gems and not over them.
  cairo_new_path(cr);
  roundedRect(cr, x + 32 + 1, y + 56 + 32 + 1, 32 * 3 - 2, 30, 8);
  rgb(cr, 1, 1, 0.7, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  fitLettering(cr, "+50", x + 70, y + 34, 70, 30, Colour{0.5, 1.0, 0.45}, 1.8);
  clockFace(cr, x + 190, y + 34, 20);
  fitLettering(cr, "+5", x + 232, y + 34, 34, 28, Colour{0.45, 1.0, 1.0}, 1.8);
  fitLettering(cr, "Match to score and win time!", x + 128, y + 212, 230, 24, palette::kInk, 0);
}

// 2: coins drop beside the board; 25 coins make a golden gnome.
void pageCoins(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y);
  miniBoard(cr, x + 48, y + 22, 5, PuzzleTutorialArt::kPagePitch, PuzzleTutorialArt::kCoinsGems);
  smallCoin(cr, x + 30, y + 60, 12);
  smallCoin(cr, x + 226, y + 48, 12);
  finger(cr, x + 226, y + 56);
  smallCoin(cr, x + 70, y + 160, 16);
  fitLettering(cr, "x 25", x + 120, y + 160, 60, 30, palette::kInk, 0);
  arrow(cr, x + 152, x + 182, y + 160);
  goldGnome(cr, x + 210, y + 190, 64, false);
  fitLettering(cr, "Touch the coins!", x + 128, y + 220, 220, 24, palette::kInk, 0);
}

// 3: a bar fills with each match; a full bar gives a power point to press.
void pagePowerBar(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y);
  for (int i = 0; i < 3; ++i) {
    const GempiecesArt::GemSpot& g = PuzzleTutorialArt::kBarGems[i];
    powerBar(cr, x + g.x + 6, y + 58, 20, 86, g.type, 0.3 + 0.35 * i);
    boardGem(cr, x + g.x, y + g.y, g.type);
  }
  arrow(cr, x + 140, x + 172, y + 100);
  softDisc(cr, x + 205, y + 98, 40, Colour{1.0, 0.95, 0.6}, 0.6);
  roundButton(cr, x + 205, y + 98, 24, 2);
  // Its point, counted beside it as the HUD counts a power's points.
  fitLettering(cr, "1", x + 238, y + 70, 20, 26, palette::kGoldTop, 1.5);
  finger(cr, x + 214, y + 116);
  fitLettering(cr, "Fill a bar, press its power!", x + 128, y + 212, 230, 24, palette::kInk, 0);
}

// 4: a power explodes every gem of its colour.
void pageExplosion(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y);
  // The red gems burst: a blaze behind each and sparks in its cell's corners, clear of the gem.
  const auto& gems = PuzzleTutorialArt::kBurstGems;
  auto blaze = [&] {
    for (const GempiecesArt::GemSpot& g : gems) {
      if (g.type == 4) softDisc(cr, x + g.x + 16, y + g.y + 16, 30, Colour{1.0, 0.9, 0.35}, 1.0);
    }
  };
  miniBoard(cr, x + 32, y + 36, 6, PuzzleTutorialArt::kPagePitch, gems, blaze);
  for (const GempiecesArt::GemSpot& g : gems) {
    if (g.type != 4) continue;
    for (const auto& [dx, dy] : {std::pair{3.0, 3.0}, std::pair{29.0, 3.0}, std::pair{3.0, 29.0}, std::pair{29.0, 29.0}}) {
      starPath(cr, x + g.x + dx, y + g.y + dy, 4, 5, 1.2);
      rgb(cr, 1.0, 0.95, 0.6, 0.95);
      cairo_fill(cr);
    }
  }
  roundButton(cr, x + 128, y + 190, 16, 4);
  fitLettering(cr, "Boom! A whole colour goes", x + 128, y + 222, 230, 22, palette::kInk, 0);
}

template <void (*Page)(cairo_t*, double, double)>
void drawPage(cairo_t* cr, const Cell&) {
  Page(cr, 0, 0);
}

// The title page; the viewer's buttons lie over its bottom 50 rows, which hold only the ground.
void drawHeader(cairo_t* cr, const Cell& c) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, c.width, c.height);
  fillGradient(cr, 0, 0, 0, 480, {{0, {0.05, 0.07, 0.22}}, {1, {0.36, 0.26, 0.46}}});
  stars(cr, 0, 0, 320, 300, 90, 5);
  moon(cr, 60, 60, 18);

  PanelLook look;
  look.top = palette::kWoodTop;
  look.bottom = palette::kWoodBottom;
  look.radius = 16;
  look.shadow = 6;
  panel(cr, 30, 96, 260, 92, look);
  fitLettering(cr, "Puzzle Mode", 160, 130, 230, 46, palette::kGoldTop, 2.5);
  fitLettering(cr, "Beat the clock!", 160, 168, 200, 24, palette::kParchmentTop, 1.5);

  miniBoard(cr, 60, 230, 5, PuzzleTutorialArt::kHeaderPitch, PuzzleTutorialArt::kHeaderGems);
  clockFace(cr, 288, 208, 20);
  smallCoin(cr, 40, 246, 14);
  smallCoin(cr, 282, 380, 14);
  goldGnome(cr, 40, 420, 70, false);

  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 430, 320, 50);
  rgb(cr, 0.12, 0.22, 0.14);
  cairo_fill(cr);
}

const SheetCells headerCells{"TutorialPanels/puzzlemodeheader.pvr", {{"header", drawHeader}}};
const SheetCells pageCells{"TutorialPanels/puzzle_pages.pvr",
                           {
                               {"page-1", drawPage<pageMatch>},
                               {"page-2", drawPage<pageCoins>},
                               {"page-3", drawPage<pagePowerBar>},
                               {"page-4", drawPage<pageExplosion>},
                           }};

}  // namespace

}  // namespace art
