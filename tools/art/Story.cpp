// The story screens' art: the HUD sheet's own part ("HUD/HUD.png": count-down, banners, bars,
// captions, alerts, the end and pause panels' buttons and gnome), the flying bonus banners
// ("HUD/bonuses.png") and the options screen ("options512.png").
#include <cmath>

#include "Sheet.h"

namespace art {

namespace {

// ---------------------------------------------------------------- shared bits

// A small plaque of parchment with a dark rim, filling the cell less `margin` on every side.
void plaque(cairo_t* cr, const Cell& c, double margin, double radius) {
  PanelLook look;
  look.radius = radius;
  look.outline = 2;
  look.shadow = 2;
  panel(cr, margin, margin, c.width - 2 * margin - look.shadow, c.height - 2 * margin - look.shadow, look);
}

// A ribbon banner: a wide band with notched tails, in `colour`, filling the cell less `margin`
// (the corners stay clear).
void ribbon(cairo_t* cr, const Cell& c, double margin, const Colour& colour) {
  const double x0 = margin, x1 = c.width - margin, y0 = margin + 4, y1 = c.height - margin - 2;
  const double tail = std::min(16.0, (x1 - x0) * 0.15), notch = tail * 0.6;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0 + 6);
  cairo_line_to(cr, x0 + tail, y0 + 6);
  cairo_line_to(cr, x0 + tail, y1 - 6);
  cairo_line_to(cr, x0, y1 - 6);
  cairo_line_to(cr, x0 + notch, (y0 + y1) / 2);
  cairo_close_path(cr);
  cairo_move_to(cr, x1, y0 + 6);
  cairo_line_to(cr, x1 - tail, y0 + 6);
  cairo_line_to(cr, x1 - tail, y1 - 6);
  cairo_line_to(cr, x1, y1 - 6);
  cairo_line_to(cr, x1 - notch, (y0 + y1) / 2);
  cairo_close_path(cr);
  shade(cr, y0, y1, colour.scaled(0.8), colour.scaled(0.55), palette::kOutline, 2);
  roundedRect(cr, x0 + tail * 0.6, y0, x1 - x0 - tail * 1.2, y1 - y0 - 8, 6);
  shade(cr, y0, y1 - 8, colour.scaled(1.3), colour.scaled(0.85), palette::kOutline, 2);
  highlight(cr, x0 + (x1 - x0) * 0.3, y0 + 6, (x1 - x0) * 0.15, 2.5);
}

void letters(cairo_t* cr, const Cell& c, const char* text, double size, const Colour& fill, double dy = 0,
             double outline = 2) {
  lettering(cr, text, c.width / 2 - 1, c.height / 2 - 1 + dy, size, fill, outline);
}

// A push button with lettering on it, raised or pressed.
void textButton(cairo_t* cr, const Cell& c, const char* text, double size, const Colour& top, const Colour& bottom,
                bool pressed) {
  button(cr, c.width, c.height, top, bottom, pressed);
  lettering(cr, text, (c.width - 3) / 2, (c.height - 3) / 2 + (pressed ? 2 : 0), size, palette::kWhite, 1.5);
}

// A vertical glass tube: the bars' frames.
void tube(cairo_t* cr, double x, double y, double w, double h) {
  roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
  shade(cr, y, y + h, palette::kWoodTop, palette::kWoodBottom, palette::kOutline, 2);
  roundedRect(cr, x + 3, y + 3, w - 6, h - 6, std::min(w, h) / 2 - 3);
  rgb(cr, 0.12, 0.06, 0.03, 0.85);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- the HUD sheet

constexpr Colour kSkyTop{0.55, 0.8, 1.0}, kSkyBottom{0.15, 0.45, 0.8};
constexpr Colour kBerryTop{1.0, 0.55, 0.45}, kBerryBottom{0.75, 0.15, 0.12};

template <bool Pressed>
void drawSkip(cairo_t* cr, const Cell& c) {
  textButton(cr, c, "Skip", 24, palette::kButtonTop, palette::kButtonBottom, Pressed);
}

template <bool Pressed>
void drawMenu(cairo_t* cr, const Cell& c) {
  textButton(cr, c, "Menu", 24, kSkyTop, kSkyBottom, Pressed);
}

// Bars: the foregrounds are pale so the bar's colour tints them; the health bar shows its own red.
void drawPowerBarBack(cairo_t* cr, const Cell& c) { tube(cr, 1, 1, c.width - 2, c.height - 2); }

void drawPowerBarFront(cairo_t* cr, const Cell& c) {
  cairo_rectangle(cr, 2, 1, c.width - 4, c.height - 2);
  fillGradient(cr, 2, 0, c.width - 2, 0, {{0, {0.75, 0.75, 0.75}}, {0.35, {1, 1, 1}}, {1, {0.7, 0.7, 0.7}}});
}

void drawHealthBarBack(cairo_t* cr, const Cell& c) { tube(cr, 1, 1, c.width - 2, c.height - 2); }

void drawHealthBarFront(cairo_t* cr, const Cell& c) {
  cairo_rectangle(cr, 1, 0, c.width - 2, c.height);
  fillGradient(cr, 1, 0, c.width - 1, 0, {{0, {0.6, 0.05, 0.05}}, {0.35, {1, 0.35, 0.3}}, {1, {0.55, 0.05, 0.05}}});
}

void drawTimeBarBack(cairo_t* cr, const Cell& c) {
  roundedRect(cr, 1, 1, c.width - 2, c.height - 2, (c.height - 2) / 2);
  shade(cr, 1, c.height - 1, palette::kWoodTop, palette::kWoodBottom, palette::kOutline, 2);
  roundedRect(cr, 4, 4, c.width - 8, c.height - 8, (c.height - 8) / 2);
  rgb(cr, 0.12, 0.06, 0.03, 0.85);
  cairo_fill(cr);
}

void drawTimeBarFront(cairo_t* cr, const Cell& c) {
  cairo_rectangle(cr, 2, 2, c.width - 4, c.height - 4);
  fillGradient(cr, 0, 2, 0, c.height - 2, {{0, {1, 1, 0.85}}, {0.4, {1, 0.95, 0.6}}, {1, {0.85, 0.75, 0.35}}});
}

void drawScoreCaption(cairo_t* cr, const Cell& c) {
  plaque(cr, c, 3, 10);
  letters(cr, c, "Score", 24, palette::kGoldTop, -1);
}

// The turning hourglass: two glass bulbs between wooden caps, sand running down.
void drawHourGlass(cairo_t* cr, const Cell& c) {
  const double cx = c.width / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 8, 4);
  cairo_curve_to(cr, cx - 8, 11, cx - 1.5, 11, cx - 1.5, 13);
  cairo_curve_to(cr, cx - 1.5, 15, cx - 8, 15, cx - 8, 22);
  cairo_line_to(cr, cx + 8, 22);
  cairo_curve_to(cr, cx + 8, 15, cx + 1.5, 15, cx + 1.5, 13);
  cairo_curve_to(cr, cx + 1.5, 11, cx + 8, 11, cx + 8, 4);
  cairo_close_path(cr);
  rgb(cr, 0.85, 0.95, 1, 0.55);
  cairo_fill_preserve(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Sand: a little left on top, a heap below.
  cairo_move_to(cr, cx - 5, 8.5);
  cairo_line_to(cr, cx + 5, 8.5);
  cairo_line_to(cr, cx, 12.5);
  cairo_close_path(cr);
  cairo_move_to(cr, cx - 7, 21);
  cairo_curve_to(cr, cx - 4, 16.5, cx + 4, 16.5, cx + 7, 21);
  cairo_close_path(cr);
  setSource(cr, palette::kGoldBottom);
  cairo_fill(cr);
  for (double y : {1.5, 21.0}) {
    roundedRect(cr, cx - 11, y, 22, 3.5, 1.5);
    shade(cr, y, y + 3.5, palette::kWoodTop, palette::kWoodBottom, palette::kOutline, 1.2);
  }
}

// The start banner keeps its bottom-left corner clear: the end banner's top-right corner lies there.
void drawStartBanner(cairo_t* cr, const Cell& c) {
  ribbon(cr, Cell{c.name, c.width, c.height - 8}, 2, palette::kGem[2]);
  lettering(cr, "Go!", c.width / 2, (c.height - 8) / 2, 30, palette::kWhite, 2);
}

// The end banner keeps its top-right corner clear: the start banner's bottom-left corner lies there.
void drawEndBanner(cairo_t* cr, const Cell& c) {
  cairo_save(cr);
  cairo_translate(cr, 0, 14);
  const Cell band{c.name, c.width - 12, c.height - 14};
  ribbon(cr, band, 2, palette::kGem[4]);
  lettering(cr, "Finish!", band.width / 2, band.height / 2 - 2, 26, palette::kGoldTop, 2);
  cairo_restore(cr);
}

template <bool Pressed>
void drawPause(cairo_t* cr, const Cell& c) {
  button(cr, c.width, c.height, kSkyTop, kSkyBottom, Pressed);
  const double cx = (c.width - 3) / 2, cy = (c.height - 3) / 2 + (Pressed ? 2 : 0);
  for (double dx : {-5.0, 5.0}) {
    roundedRect(cr, cx + dx - 2.5, cy - 7, 5, 14, 1.5);
    setSource(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    setSource(cr, palette::kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// The attention arrow points up in the sheet; the HUD turns it to point ahead.
void arrow(cairo_t* cr, const Cell& c, const Colour& top, const Colour& bottom) {
  const double cx = c.width / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, 4);
  cairo_line_to(cr, c.width - 5, 30);
  cairo_line_to(cr, cx + 9, 30);
  cairo_line_to(cr, cx + 9, c.height - 5);
  cairo_line_to(cr, cx - 9, c.height - 5);
  cairo_line_to(cr, cx - 9, 30);
  cairo_line_to(cr, 5, 30);
  cairo_close_path(cr);
  shade(cr, 4, c.height - 5, top, bottom, palette::kOutline, 2.5);
  highlight(cr, cx - 6, 24, 4, 8);
}

void drawAttentionArrow(cairo_t* cr, const Cell& c) { arrow(cr, c, palette::kGoldTop, palette::kGoldBottom); }

void drawAttentionArrowFlash(cairo_t* cr, const Cell& c) {
  softDisc(cr, c.width / 2, c.height / 2, c.width / 2, Colour{1, 1, 0.8}, 0.6);
  arrow(cr, c, Colour{1, 1, 0.9}, palette::kGoldTop);
}

void drawStartMatching(cairo_t* cr, const Cell& c) {
  plaque(cr, c, 2, 12);
  letters(cr, c, "Start matching!", 23, palette::kGem[0].scaled(1.1), -1);
}

void drawUnavailable(cairo_t* cr, const Cell& c) {
  const double cx = c.width / 2, cy = c.height / 2, r = std::min(cx, cy) - 1.5;
  ellipse(cr, cx, cy, r, r);
  shade(cr, cy - r, cy + r, palette::kGem[4].scaled(1.3), palette::kGem[4].scaled(0.7), palette::kOutline, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 4.5, cy - 4.5);
  cairo_line_to(cr, cx + 4.5, cy + 4.5);
  cairo_move_to(cr, cx + 4.5, cy - 4.5);
  cairo_line_to(cr, cx - 4.5, cy + 4.5);
  setSource(cr, palette::kWhite);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The health-bonus caption holds the power-bonus caption in its lower 34 rows: it paints only its
// "Health" tab above them, and the "Bonus" plaque below is the power-bonus caption's.
void drawHealthBonusCaption(cairo_t* cr, const Cell& c) {
  PanelLook tab;
  tab.top = palette::kGem[4].scaled(1.3);
  tab.bottom = palette::kGem[4].scaled(0.8);
  tab.radius = 9;
  tab.outline = 2;
  tab.shadow = 2;
  panel(cr, 20, 3, c.width - 42, 40, tab);
  lettering(cr, "Health", c.width / 2 - 1, 20, 22, palette::kWhite, 2);
}

void drawPowerBonusCaption(cairo_t* cr, const Cell& c) {
  plaque(cr, c, 1, 10);
  letters(cr, c, "Bonus", 22, palette::kGoldTop, -1);
}

void drawShakeAlert(cairo_t* cr, const Cell& c) {
  plaque(cr, c, 2, 12);
  letters(cr, c, "Shake!", 26, palette::kGem[4].scaled(1.1), -1);
  // Motion marks at both ends.
  cairo_new_path(cr);
  for (double dy : {-7.0, 0.0, 7.0}) {
    cairo_move_to(cr, 7, c.height / 2 + dy);
    cairo_line_to(cr, 12, c.height / 2 + dy);
    cairo_move_to(cr, c.width - 14, c.height / 2 + dy);
    cairo_line_to(cr, c.width - 9, c.height / 2 + dy);
  }
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

// The puzzle HUD's small captions: golden lettering with a dark rim on the board's edge. The end
// panel reads the score caption one row taller: that row stays clear.
void smallCaption(cairo_t* cr, const Cell& c, const char* text, double height) {
  lettering(cr, text, c.width / 2, height / 2, height - 1, palette::kGoldTop, 1.3);
}

void drawScoreSmall(cairo_t* cr, const Cell& c) { smallCaption(cr, c, "Score", c.height); }
void drawHighScoreCaption(cairo_t* cr, const Cell& c) { smallCaption(cr, c, "High Score", c.height); }
void drawCoinsCaption(cairo_t* cr, const Cell& c) { smallCaption(cr, c, "Coins", c.height); }
void drawLevelCaption(cairo_t* cr, const Cell& c) { smallCaption(cr, c, "Level", c.height); }

// One gnome picture for both the end panel's icon (57 x 61) and the pause panel's gnome (35 x 62),
// which share its top-left corner: the gnome stands in the pause gnome's cell, ending above the
// icon's last row, and the icon adds a golden sparkle to its right.
void drawPauseGnome(cairo_t* cr, const Cell& c) {
  const double cx = c.width / 2;
  // Beard and body.
  ellipse(cr, cx, 44, 14, 15);
  shade(cr, 29, 59, Colour{0.3, 0.55, 0.9}, Colour{0.15, 0.3, 0.6}, palette::kOutline, 2);
  // Face.
  ellipse(cr, cx, 30, 9, 8);
  shade(cr, 22, 38, Colour{1, 0.85, 0.7}, Colour{0.9, 0.65, 0.5}, palette::kOutline, 1.5);
  // Beard.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 9, 31);
  cairo_curve_to(cr, cx - 9, 44, cx - 3, 50, cx, 52);
  cairo_curve_to(cr, cx + 3, 50, cx + 9, 44, cx + 9, 31);
  cairo_curve_to(cr, cx + 4, 36, cx - 4, 36, cx - 9, 31);
  cairo_close_path(cr);
  shade(cr, 31, 52, palette::kWhite, Colour{0.85, 0.85, 0.8}, palette::kOutline, 1.5);
  // Golden hat.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 11, 25);
  cairo_curve_to(cr, cx - 6, 14, cx - 2, 6, cx + 3, 2);
  cairo_curve_to(cr, cx + 5, 10, cx + 9, 18, cx + 11, 25);
  cairo_close_path(cr);
  shade(cr, 2, 25, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2);
  highlight(cr, cx - 3, 15, 2, 4);
  // Nose and eyes.
  ellipse(cr, cx, 31, 2.5, 2.2);
  rgb(cr, 0.95, 0.55, 0.45);
  cairo_fill(cr);
  for (double dx : {-4.0, 4.0}) {
    ellipse(cr, cx + dx, 27.5, 1.2, 1.4);
    setSource(cr, palette::kOutline);
    cairo_fill(cr);
  }
}

void drawGnomeIcon(cairo_t* cr, const Cell&) {
  starPath(cr, 46, 34, 4, 7, 2);
  shade(cr, 27, 41, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 1.2);
  starPath(cr, 42, 48, 4, 4, 1.2);
  setSource(cr, palette::kGoldTop);
  cairo_fill(cr);
}

template <bool Pressed>
void drawPost(cairo_t* cr, const Cell& c) {
  textButton(cr, c, "Post Score", 17, kSkyTop, kSkyBottom, Pressed);
}

template <bool Pressed>
void drawDashboard(cairo_t* cr, const Cell& c) {
  textButton(cr, c, "Scores", 18, kBerryTop, kBerryBottom, Pressed);
}

const SheetCells hudCells{"HUD/HUD.png",
                          {
                              {"skip", drawSkip<false>},
                              {"skip-pressed", drawSkip<true>},
                              {"menu", drawMenu<false>},
                              {"menu-pressed", drawMenu<true>},
                              {"power-bar-back", drawPowerBarBack},
                              {"power-bar-front", drawPowerBarFront},
                              {"health-bar-back", drawHealthBarBack},
                              {"health-bar-front", drawHealthBarFront},
                              {"score-caption", drawScoreCaption},
                              {"hourglass", drawHourGlass},
                              {"start-banner", drawStartBanner},
                              {"end-banner", drawEndBanner},
                              {"pause", drawPause<false>},
                              {"pause-pressed", drawPause<true>},
                              {"attention-arrow", drawAttentionArrow},
                              {"attention-arrow-flash", drawAttentionArrowFlash},
                              {"start-matching", drawStartMatching},
                              {"unavailable", drawUnavailable},
                              {"health-bonus-caption", drawHealthBonusCaption},
                              {"power-bonus-caption", drawPowerBonusCaption},
                              {"shake-alert", drawShakeAlert},
                              {"score-small", drawScoreSmall},
                              {"high-score-caption", drawHighScoreCaption},
                              {"coins-caption", drawCoinsCaption},
                              {"level-caption", drawLevelCaption},
                              {"time-bar-back", drawTimeBarBack},
                              {"time-bar-front", drawTimeBarFront},
                              {"gnome-icon", drawGnomeIcon},
                              {"pause-gnome", drawPauseGnome},
                              {"post", drawPost<false>},
                              {"post-pressed", drawPost<true>},
                              {"dashboard", drawDashboard<false>},
                              {"dashboard-pressed", drawDashboard<true>},
                          }};

// ---------------------------------------------------------------- bonus banners

struct Banner {
  const char* text;
  int colour;  // a gem colour
  double size;
};
constexpr Banner kBanners[5] = {
    {"Great!", 3, 34}, {"Wow!", 0, 34}, {"Cool!", 2, 28}, {"Super!", 4, 32}, {"Fantastic!", 1, 32}};

template <int I>
void drawBanner(cairo_t* cr, const Cell& c) {
  ribbon(cr, c, 2, palette::kGem[kBanners[I].colour]);
  lettering(cr, kBanners[I].text, c.width / 2, (c.height - 6) / 2 + 2, kBanners[I].size, palette::kWhite, 2.2);
}

const SheetCells bonusCells{"HUD/bonuses.png",
                            {
                                {"banner-0", drawBanner<0>},
                                {"banner-1", drawBanner<1>},
                                {"banner-2", drawBanner<2>},
                                {"banner-3", drawBanner<3>},
                                {"banner-4", drawBanner<4>},
                            }};

// ---------------------------------------------------------------- the options screen

// The screen: parchment on a wooden board with the title; the captions are run-time text.
void drawOptionsBackground(cairo_t* cr, const Cell& c) {
  PanelLook board;
  board.top = palette::kWoodTop;
  board.bottom = palette::kWoodBottom;
  board.radius = 0;
  board.shadow = 0;
  panel(cr, 0, 0, c.width, c.height, board);
  PanelLook paper;
  paper.radius = 14;
  paper.outline = 2;
  paper.shadow = 5;
  paper.gradientFrom = 0.15;
  panel(cr, 12, 12, c.width - 29, c.height - 29, paper);
  lettering(cr, "Options", c.width / 2, 58, 40, palette::kGoldTop, 2.5);
  // Rules under the title, between the sound and the hints, and above the difficulty.
  for (double y : {90.0, 222.0, 340.0}) {
    cairo_move_to(cr, 40, y + 0.5);
    cairo_line_to(cr, c.width - 44, y + 0.5);
  }
  setSource(cr, palette::kInk.scaled(1.6));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The difficulty choices lie on a dark slate, screen y 72 to 108: their captions' green, yellow
  // and red cannot all stand out from parchment, but they do from a near-black ground. Its light
  // rim keeps clear of the captions.
  const double top = 480 - 108, height = 36;
  roundedRect(cr, 20, top, c.width - 44, height, 10);
  fillGradient(cr, 0, top, 0, top + height, {{0, Colour{0.1, 0.06, 0.035}}, {1, Colour{0.075, 0.045, 0.03}}});
  roundedRect(cr, 20, top, c.width - 44, height, 10);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  roundedRect(cr, 22.5, top + 2.5, c.width - 49, height - 5, 8);
  rgb(cr, 1, 0.95, 0.85, 0.22);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawSliderBar(cairo_t* cr, const Cell& c) {
  roundedRect(cr, 1, 1, c.width - 2, c.height - 2, (c.height - 2) / 2);
  shade(cr, 1, c.height - 1, palette::kWoodBottom, palette::kWoodTop, palette::kOutline, 1.5);
}

void drawSliderNub(cairo_t* cr, const Cell& c) {
  const double r = c.width / 2 - 2.5;
  softDisc(cr, c.width / 2 + 1, c.height / 2 + 1.5, r + 2, Colour{0.15, 0.08, 0.02}, 0.4);
  ellipse(cr, c.width / 2 - 0.5, c.height / 2 - 0.5, r, r);
  shade(cr, c.height / 2 - r, c.height / 2 + r, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2);
  highlight(cr, c.width / 2 - 5, c.height / 2 - 6, 4, 2.5);
}

template <bool Pressed>
void drawCheckBox(cairo_t* cr, const Cell& c) {
  PanelLook look;
  look.top = Pressed ? Colour{0.85, 0.8, 0.7} : palette::kWhite;
  look.bottom = Pressed ? Colour{0.7, 0.62, 0.5} : Colour{0.9, 0.87, 0.8};
  look.radius = 5;
  look.outline = 2;
  look.shadow = Pressed ? 0 : 2;
  panel(cr, 3, 3 + (Pressed ? 1 : 0), c.width - 8, c.height - 8, look);
}

void drawCheckMark(cairo_t* cr, const Cell& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, 7, c.height / 2);
  cairo_line_to(cr, 13, c.height - 9);
  cairo_line_to(cr, c.width - 5, 5);
  cairo_set_line_width(cr, 6);
  setSource(cr, palette::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  setSource(cr, palette::kGem[2]);
  cairo_stroke(cr);
}

template <bool Pressed>
void drawReturn(cairo_t* cr, const Cell& c) {
  textButton(cr, c, "Return", 22, palette::kButtonTop, palette::kButtonBottom, Pressed);
}

template <bool Pressed>
void drawCredits(cairo_t* cr, const Cell& c) {
  textButton(cr, c, "Credits", 18, kSkyTop, kSkyBottom, Pressed);
}

template <bool Pressed>
void drawHowToPlay(cairo_t* cr, const Cell& c) {
  textButton(cr, c, "How to Play", 14, kSkyTop, kSkyBottom, Pressed);
}

const SheetCells optionCells{"options512.png",
                             {
                                 {"background", drawOptionsBackground},
                                 {"slider-bar", drawSliderBar},
                                 {"slider-nub", drawSliderNub},
                                 {"check-box", drawCheckBox<false>},
                                 {"check-box-pressed", drawCheckBox<true>},
                                 {"check-mark", drawCheckMark},
                                 {"return", drawReturn<false>},
                                 {"return-pressed", drawReturn<true>},
                                 {"credits", drawCredits<false>},
                                 {"credits-pressed", drawCredits<true>},
                                 {"how-to-play", drawHowToPlay<false>},
                                 {"how-to-play-pressed", drawHowToPlay<true>},
                             }};

}  // namespace

}  // namespace art
