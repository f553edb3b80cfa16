// The puzzle-mode sheet: so far the gem board's cascade pop-ups, one cheering word on a starburst
// each, warmer for deeper cascades; the puzzle mode adds its own pictures to the sheet.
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
  cairo_pattern_t* burst = cairo_pattern_create_radial(cx, cy, 4, cx, cy, c.width / 2);
  cairo_pattern_add_color_stop_rgba(burst, 0, 1, 0.97, 0.8, 0.95);
  cairo_pattern_add_color_stop_rgba(burst, 1, 1, 0.75 - 0.35 * heat, 0.25 - 0.2 * heat, 0.9);
  cairo_set_source(cr, burst);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(burst);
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

}  // namespace

static const SheetCells puzzleMode{"PuzzleMode/puzzlemode.png",
                                   {{"combo-0", drawComboPopup},
                                    {"combo-1", drawComboPopup},
                                    {"combo-2", drawComboPopup},
                                    {"combo-3", drawComboPopup},
                                    {"combo-4", drawComboPopup}}};

}  // namespace art
