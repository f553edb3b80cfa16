// The ledge atlas: one ledge per row of equal height, across the whole width, in a named material.
// Levels pick a ledge by its rectangle; row i spans y = i x row height, so rectangles stay stable.
#include "Sheet.h"

#include <cmath>
#include <cstdint>
#include <sstream>

namespace art {

namespace {

// The four colours of one ledge material, with `grass` adding a green top band and tufts.
struct Material {
  Colour top, bottom, edge, grain;
  bool grass;
};

// Maps a `rows=` entry to its colours; any name other than wood, stone, grass or ice is passed to
// `r.fail`.
Material material(const content::RecipeLine& r, const std::string& name) {
  if (name == "wood") return {palette::kWoodTop, palette::kWoodBottom, palette::kOutline, {0.35, 0.2, 0.08, 0.6}, false};
  if (name == "stone") return {{0.72, 0.72, 0.70, 1}, {0.42, 0.42, 0.45, 1}, {0.2, 0.2, 0.22, 1}, {0.3, 0.3, 0.32, 0.5}, false};
  if (name == "grass") return {{0.62, 0.45, 0.28, 1}, {0.40, 0.26, 0.14, 1}, {0.2, 0.12, 0.05, 1}, {0.3, 0.18, 0.08, 0.5}, true};
  if (name == "ice") return {{0.85, 0.95, 1.0, 1}, {0.55, 0.75, 0.92, 1}, {0.25, 0.4, 0.6, 1}, {1, 1, 1, 0.5}, false};
  r.fail("unknown ledge material '" + name + "' (wood, stone, grass, ice)");
}

}  // namespace

cairo_surface_t* paintLedges(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  const int rowHeight = r.integer("row-height", 64);
  std::vector<std::string> rows;
  std::stringstream in(r.str("rows"));
  // Splits `rows=` on commas, one ledge per entry, top to bottom; an empty entry such as
  // "wood,,ice" reaches `material` as "".
  for (std::string name; std::getline(in, name, ',');) rows.push_back(name);
  if (rows.empty()) r.fail("missing 'rows='");
  // Rows must fit the image: with the default 64 px row height, 3 rows need h of at least 192.
  if (static_cast<int>(rows.size()) * rowHeight > h) r.fail("rows do not fit the image height");

  // A fixed seed drawn from in row order, so the same recipe paints the same grain, while a row's
  // grain depends on the rows above it.
  Rng rng{11};
  auto next = [&rng]() { return rng.next(); };

  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Material m = material(r, rows[i]);
    // Each ledge is inset 3 px inside its row: row 2 at 64 px gives y0 = 131, bh = 58 and radius
    // about 20.3.
    const double y0 = static_cast<double>(i) * rowHeight + 3, x0 = 3, bw = w - 6, bh = rowHeight - 6;
    const double radius = bh * 0.35;
    auto body = [&]() {
      cairo_new_path(cr);
      cairo_arc(cr, x0 + bw - radius, y0 + radius, radius, -M_PI / 2, 0);
      // The bottom corners sit 1.6 radii in from the sides, so the ledge narrows toward its
      // underside.
      cairo_arc(cr, x0 + bw - radius * 1.6, y0 + bh - radius, radius, 0, M_PI / 2);
      cairo_arc(cr, x0 + radius * 1.6, y0 + bh - radius, radius, M_PI / 2, M_PI);
      cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 1.5 * M_PI);
      cairo_close_path(cr);
    };
    cairo_save(cr);
    body();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + bh);
    cairo_pattern_add_color_stop_rgba(g, 0, m.top.r, m.top.g, m.top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, m.bottom.r, m.bottom.g, m.bottom.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Clipping to the body keeps the grain, highlight and grass inside the outline; the restore
    // below lifts the clip.
    cairo_clip_preserve(cr);
    // Grain or cracks.
    setSource(cr, m.grain);
    cairo_set_line_width(cr, 1.5);
    for (int k = 0; k < 9; ++k) {
      double gy = y0 + bh * (0.3 + 0.6 * next());
      double gx = x0 + bw * next();
      cairo_move_to(cr, gx, gy);
      cairo_curve_to(cr, gx + 20, gy - 2, gx + 40, gy + 2, gx + 30 + 40 * next(), gy);
      cairo_stroke(cr);
    }
    // A lit top face.
    cairo_rectangle(cr, x0, y0, bw, bh * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    if (m.grass) {
      cairo_rectangle(cr, x0, y0, bw, bh * 0.3);
      cairo_set_source_rgba(cr, 0.3, 0.7, 0.2, 1);
      cairo_fill(cr);
      cairo_set_source_rgba(cr, 0.45, 0.85, 0.3, 1);
      for (double gx = x0; gx < x0 + bw; gx += 6) {
        cairo_move_to(cr, gx, y0 + bh * 0.3);
        // Each 6 px step adds one tuft triangle to a single path, filled once after the loop.
        cairo_line_to(cr, gx + 3, y0 + bh * (0.32 + 0.15 * next()));
        cairo_line_to(cr, gx + 6, y0 + bh * 0.3);
      }
      cairo_fill(cr);
    }
    cairo_restore(cr);
    // The fills consumed the path, so the body is rebuilt to stroke its edge unclipped and on top.
    body();
    setSource(cr, m.edge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  return s;
}

}  // namespace art
