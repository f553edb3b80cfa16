// Character-map images: one row of equal cells, one glyph per cell in code order.
// Glyphs are outlined and filled as vector paths and must fit their cell, so no cell bleeds into the next.
#include "Sheet.h"

#include <cmath>
#include <string>

namespace art {

cairo_surface_t* paintCharMap(const content::RecipeLine& r) {
  const auto [cw, ch] = r.pair("cell");
  const std::string chars = r.str("chars");
  if (chars.empty()) r.fail("missing 'chars='");
  const int n = static_cast<int>(chars.size());
  const double size = r.num("size");
  const double outlineWidth = r.num("outline-width", 0.0);
  const auto outline = r.colour("outline", {0, 0, 0, 1});
  const auto top = r.colour("fill-top", r.colour("fill", {1, 1, 1, 1}));
  const auto bottom = r.colour("fill-bottom", top);
  const auto shadow = r.colour("shadow", {0, 0, 0, 0});
  const double shadowOffset = r.num("shadow-offset", 1.5);
  const std::string family = r.str("font", "DejaVu Sans");
  const bool bold = r.str("weight", "bold") == "bold";
  // Texels kept clear along every cell edge: linear filtering at a cell's border reads half a texel
  // of its neighbour.
  const double margin = r.num("margin", 1.0);

  cairo_surface_t* surface = newSurface(n * cw, ch);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  // Cairo falls back to another font without a word; a different face would change the art.
  if (!fontInstalled(cr, family, bold)) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    r.fail("font family '" + family + "' is not installed (scripts/install-deps installs it)");
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Digits share one baseline, centred on the height of "0"; every other glyph sits on it too.
  cairo_text_extents_t zero;
  cairo_text_extents(cr, "0", &zero);
  const double baseline = std::round((ch - zero.height) / 2.0 - zero.y_bearing);

  std::string failure;
  for (int i = 0; i < n && failure.empty(); ++i) {
    const char text[2] = {chars[static_cast<size_t>(i)], 0};
    const double left = i * cw;

    // A glyph taller or wider than the digits (a slash, say) is drawn smaller until it fits its cell.
    cairo_save(cr);
    cairo_path_t* glyph = nullptr;
    double glyphSize = size;
    for (int attempt = 0;; ++attempt) {
      cairo_set_font_size(cr, glyphSize);
      cairo_text_extents_t ext;
      cairo_text_extents(cr, text, &ext);
      const double x = std::round(left + (cw - ext.width) / 2.0 - ext.x_bearing);
      double x1, y1, x2, y2;
      auto trace = [&](double y) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text);
        cairo_set_line_width(cr, outlineWidth * 2.0);
        if (outlineWidth > 0) cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
        else cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        if (shadow[3] > 0) {
          x2 += shadowOffset;
          y2 += shadowOffset;
        }
      };
      trace(baseline);
      // A glyph that hangs below the baseline (a slash) but is no taller than the cell is centred instead.
      if ((y1 < margin || y2 > ch - margin) && y2 - y1 <= ch - 2 * margin)
        trace(std::round(baseline + (ch - (y2 - y1)) / 2.0 - y1));
      if (x1 >= left + margin - 0.01 && x2 <= left + cw - margin + 0.01 && y1 >= margin - 0.01 &&
          y2 <= ch - margin + 0.01) {
        glyph = cairo_copy_path(cr);
        break;
      }
      if (attempt == 12) {
        failure = std::string("glyph '") + text + "' does not fit its cell; lower size= or outline-width=";
        break;
      }
      glyphSize *= 0.95;
    }
    if (!glyph) {
      cairo_restore(cr);
      break;
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, left, 0, cw, ch);
    cairo_clip(cr);

    if (shadow[3] > 0) {
      cairo_save(cr);
      cairo_translate(cr, shadowOffset, shadowOffset);
      cairo_append_path(cr, glyph);
      setColour(cr, shadow);
      if (outlineWidth > 0) cairo_stroke_preserve(cr);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_append_path(cr, glyph);
    if (outlineWidth > 0) {
      setColour(cr, outline);
      cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline + zero.y_bearing, 0, baseline);
    cairo_pattern_add_color_stop_rgba(fill, 0, top[0], top[1], top[2], top[3]);
    cairo_pattern_add_color_stop_rgba(fill, 1, bottom[0], bottom[1], bottom[2], bottom[3]);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    // A soft gloss over the upper half of the glyph gives the counters some body.
    const double gloss = r.num("gloss", 0.0);
    if (gloss > 0) {
      cairo_append_path(cr, glyph);
      cairo_clip(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline + zero.y_bearing, 0, baseline + zero.y_bearing / 2);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, gloss);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
    }
    cairo_path_destroy(glyph);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  if (!failure.empty()) {
    cairo_surface_destroy(surface);
    r.fail(failure);
  }
  return surface;
}

}  // namespace art
