// The puzzle-mode sheet: so far the gem board's cascade pop-ups, one cheering word on a starburst
// per rectangle; the rest of the sheet stays clear for the puzzle mode's own pictures.
#include "Painters.h"

#include <cairo-ft.h>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "art/PuzzleModeArt.h"

namespace art {

namespace {

// Fails unless cairo found the family itself: a fallback face would change the art.
void requireFamily(const content::RecipeLine& r, cairo_t* cr, const std::string& family) {
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  std::string found;
  if (cairo_scaled_font_get_type(scaled) == CAIRO_FONT_TYPE_FT) {
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    if (face && face->family_name) found = face->family_name;
    cairo_ft_scaled_font_unlock_face(scaled);
  }
  if (found != family) r.fail("font family '" + family + "' is not installed (scripts/install-deps installs it)");
}

void popup(cairo_t* cr, const Rect& box, const std::string& word, double hue) {
  const double cx = box.origin.x + box.size.width / 2, cy = box.origin.y + box.size.height / 2;
  // A starburst behind the word, squashed to the rectangle, warmer for deeper cascades.
  const int points = 14;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, (box.size.width - 6) / 2, (box.size.height - 6) / 2);
  cairo_new_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    double a = M_PI * i / points - M_PI / 2, rad = i % 2 == 0 ? 1.0 : 0.72;
    if (i == 0)
      cairo_move_to(cr, rad * std::cos(a), rad * std::sin(a));
    else
      cairo_line_to(cr, rad * std::cos(a), rad * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_restore(cr);
  cairo_pattern_t* burst = cairo_pattern_create_radial(cx, cy, 4, cx, cy, box.size.width / 2);
  cairo_pattern_add_color_stop_rgba(burst, 0, 1, 0.97, 0.8, 0.95);
  cairo_pattern_add_color_stop_rgba(burst, 1, 1, 0.75 - 0.35 * hue, 0.25 - 0.2 * hue, 0.9);
  cairo_set_source(cr, burst);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(burst);
  cairo_set_source_rgb(cr, 0.23, 0.14, 0.08);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);

  // The word, as large as fits, golden with a dark warm outline and a light top.
  double size = 44;
  cairo_text_extents_t e;
  for (;; size -= 1) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, word.c_str(), &e);
    if ((e.width <= box.size.width - 64 && e.height <= box.size.height - 34) || size <= 10) break;
  }
  const double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
  cairo_move_to(cr, x + 1.5, y + 2);
  cairo_text_path(cr, word.c_str());
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, word.c_str());
  cairo_set_source_rgb(cr, 0.23, 0.14, 0.08);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 0.97, 0.7);
  cairo_pattern_add_color_stop_rgb(fill, 1, 1, 0.62 - 0.3 * hue, 0.05);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

// Rectangles of the sheet that touch (the pop-ups are stacked) keep a clear texel between them:
// each picture is clipped one texel inside its rectangle.
cairo_surface_t* paintPuzzleMode(const content::RecipeLine& r) {
  namespace pm = puzzlemode_art;
  const auto [w, h] = r.pair("size");
  if (w != static_cast<int>(pm::kSheet.width) || h != static_cast<int>(pm::kSheet.height)) r.fail("size must be 512x512");
  std::vector<std::string> words;
  std::stringstream list(r.str("combo-words"));
  for (std::string word; std::getline(list, word, ',');) words.push_back(word);
  if (words.size() != 5) r.fail("combo-words needs five words");

  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  const std::string family = r.str("font", "Comic Neue");
  cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  requireFamily(r, cr, family);
  for (int j = 0; j < 5; ++j) {
    const Rect& box = pm::kComboPopup[j];
    cairo_save(cr);
    cairo_rectangle(cr, box.origin.x + 1, box.origin.y + 1, box.size.width - 2, box.size.height - 2);
    cairo_clip(cr);
    popup(cr, box, words[static_cast<size_t>(j)], j / 4.0);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  return s;
}

}  // namespace

static const Registration kPuzzleMode{"puzzlemode", paintPuzzleMode};

}  // namespace art
