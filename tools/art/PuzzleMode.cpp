// The puzzle-mode sheet: the gem board's cascade pop-ups, one cheering word on a starburst each,
// warmer for deeper cascades, and the puzzle mode's level-up and time-out banners.
#include <cmath>
#include <string>

#include "Sheet.h"
#include "art/PuzzleModeArt.h"

namespace art {

namespace {

const char* const kComboWords[5] = {"Combo!", "Great!", "Super!", "Amazing!", "Incredible!"};

// Stacked rectangles touch, so each picture keeps a clear texel inside its edges.
void drawComboPopup(cairo_t* cr, const Cell& c) {
  const int j = c.name.back() - '0';
  const double heat = j / 4.0;
  const double cx = c.width / 2, cy = c.height / 2;

  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, (c.width - 6) / 2, (c.height - 6) / 2);
  starPath(cr, 0, 0, 14, 1.0, 0.72);
  cairo_restore(cr);
  setRadialSource(cr, cx, cy, 4, cx, cy, c.width / 2,
                  {{0, {1, 0.97, 0.8, 0.95}}, {1, {1, 0.75 - 0.35 * heat, 0.25 - 0.2 * heat, 0.9}}});
  cairo_fill_preserve(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  // The word as large as the burst's heart holds it.
  cairo_select_font_face(cr, kLetteringFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double size = 44;
  cairo_text_extents_t e;
  for (;; size -= 1) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, kComboWords[j], &e);
    if ((e.width <= c.width - 64 && e.height <= c.height - 34) || size <= 10) break;
  }
  lettering(cr, kComboWords[j], cx, cy, size, Colour{1, 0.85 - 0.3 * heat, 0.2}, 2.5);
}

// A golden ribbon with its ends folded back behind a starburst, the words on it.
void drawLevelUp(cairo_t* cr, const Cell& c) {
  const double cx = c.width / 2, cy = c.height / 2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, (c.width - 8) / 2, (c.height - 6) / 2);
  starPath(cr, 0, 0, 12, 1.0, 0.78);
  cairo_restore(cr);
  setRadialSource(cr, cx, cy, 4, cx, cy, c.width / 2, {{0, {1, 1, 0.85, 0.95}}, {1, {0.55, 0.85, 1, 0.85}}});
  cairo_fill_preserve(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The folded ends, darker, then the band across.
  for (double side : {-1.0, 1.0}) {
    const double x0 = cx + side * (c.width / 2 - 4), x1 = cx + side * (c.width / 2 - 22);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, cy - 6);
    cairo_line_to(cr, x1, cy - 6);
    cairo_line_to(cr, x1, cy + 18);
    cairo_line_to(cr, x0, cy + 18);
    cairo_line_to(cr, x0 - side * 7, cy + 6);
    cairo_close_path(cr);
    shade(cr, cy - 6, cy + 18, palette::kGoldBottom, palette::kGoldEdge, palette::kOutline, 1.5);
  }
  roundedRect(cr, 16, cy - 13, c.width - 32, 26, 4);
  shade(cr, cy - 13, cy + 13, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 1.5);
  lettering(cr, "Level Up!", cx, cy, 19, palette::kWhite, 1.6);
}

// A red sign board with a small clock beside the words.
void drawTimeOut(cairo_t* cr, const Cell& c) {
  PanelLook look;
  look.top = palette::kGem[4].scaled(1.25);
  look.bottom = palette::kGem[4].scaled(0.6);
  look.radius = 14;
  look.shadow = 4;
  panel(cr, 2, 2, c.width - 8, c.height - 8, look);
  const double clockX = 24, clockY = c.height / 2 - 2, r = 12;
  cairo_new_path(cr);
  cairo_arc(cr, clockX, clockY, r, 0, 2 * M_PI);
  shade(cr, clockY - r, clockY + r, palette::kParchmentTop, palette::kParchmentBottom, palette::kOutline, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, clockX, clockY);
  cairo_line_to(cr, clockX, clockY - r * 0.7);
  cairo_move_to(cr, clockX, clockY);
  cairo_line_to(cr, clockX + r * 0.5, clockY + r * 0.2);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The words fill the board right of the clock.
  const double left = clockX + r + 4, right = c.width - 12;
  cairo_select_font_face(cr, kLetteringFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double size = 26;
  cairo_text_extents_t e;
  for (; size > 8; size -= 0.5) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, "Time's Up!", &e);
    if (e.width + 4 <= right - left) break;
  }
  lettering(cr, "Time's Up!", (left + right) / 2, clockY, size, palette::kWhite, 1.6);
}

}  // namespace

static const SheetCells puzzleMode{"PuzzleMode/puzzlemode.png",
                                   {{"combo-0", drawComboPopup},
                                    {"combo-1", drawComboPopup},
                                    {"combo-2", drawComboPopup},
                                    {"combo-3", drawComboPopup},
                                    {"combo-4", drawComboPopup},
                                    {"level-up", drawLevelUp},
                                    {"time-out", drawTimeOut}}};

}  // namespace art
