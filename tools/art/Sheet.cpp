// The shared look's helpers and the painter of sheets of named rectangles.
#include "Sheet.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "art/ArtSheets.h"

namespace art {

// A factor of 1 or less darkens by multiplying. A factor above 1 blends towards white by f - 1,
// capped at 1, so factors of 2 and up give white; alpha is kept. Example: {0.6, 0.2,
// 0.4}.scaled(1.25) gives {0.7, 0.4, 0.55}, and scaled(0.5) gives {0.3, 0.1, 0.2}.
Colour Colour::scaled(double f) const {
  if (f <= 1) return Colour{r * f, g * f, b * f, a};
  const double t = std::min(f - 1, 1.0);
  return Colour{r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}

// The colour's own alpha is multiplied by `alpha`.
void setSource(cairo_t* cr, const Colour& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }

void rgb(cairo_t* cr, double r, double g, double b, double a) { cairo_set_source_rgba(cr, r, g, b, a); }

// Like fillShaded, but always stroked, in `edge`. The gradient stops take only r, g and b, so the
// colours' alpha is not used for the fill.
void shade(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom, const Colour& edge,
           double width) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  rgb(cr, edge.r, edge.g, edge.b);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Stops are added in the order given along the (x0, y0)→(x1, y1) axis. The fill consumes the
// current path.
void fillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const Stop& s : stops) {
    const Colour& c = s.colour;
    cairo_pattern_add_color_stop_rgba(g, s.at, c.r, c.g, c.b, c.a);
  }
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Only sets the source; the caller builds the path and fills it.
void setRadialSource(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                     std::initializer_list<Stop> stops) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
  for (const Stop& s : stops) {
    const Colour& c = s.colour;
    cairo_pattern_add_color_stop_rgba(g, s.at, c.r, c.g, c.b, c.a);
  }
  // The context keeps its own reference.
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// Draws a unit circle under a translate and scale. cairo_restore brings back the matrix but keeps
// the path, so the shape stays an ellipse in the caller's units and later strokes are not
// squashed. new_sub_path keeps consecutive ellipses from being joined by lines, which lets clouds
// and tree crowns gather several ellipses in one path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// The ellipse is added without clearing the path first, so callers call this right after a fill or
// stroke has consumed their path. shine adds the clearing step.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipse(cr, cx, cy, rx, ry);
  rgb(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

void softDisc(cairo_t* cr, double x, double y, double radius, const Colour& c, double alpha) {
  // Alpha stays near full at the centre, drops to 70% of it at 55% of the radius, and falls to 0
  // at the rim.
  setRadialSource(cr, x, y, 0, x, y, radius,
                  {{0.0, {c.r, c.g, c.b, alpha}}, {0.55, {c.r, c.g, c.b, alpha * 0.7}}, {1.0, {c.r, c.g, c.b, 0}}});
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Draws 2·points vertices, π/points apart, alternating between the outer and inner radius. `turn`
// rotates the first tip away from +x. For 4 points the vertices are 45° apart.
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn) {
  cairo_new_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = turn + i * M_PI / points;
    double rad = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + std::cos(a) * rad, cy + std::sin(a) * rad);
  }
  cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // The radius is clamped to half the shorter side so the corner arcs never overlap. A 4×7 rect
  // asking for radius 5 gets 2.
  const double r = std::min({radius, w / 2, h / 2});
  cairo_new_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Shapes fit about ±1 around the origin, and the caller scales them. Any type other than 0 to 3
// falls through to the heart.
void gemPath(cairo_t* cr, int type) {
  cairo_new_path(cr);
  switch (type) {
    case 0:  // orange: a round cabochon
      cairo_arc(cr, 0, 0, 0.95, 0, 2 * M_PI);
      break;
    case 1:  // yellow: a triangle, point up
      cairo_move_to(cr, 0, -1.0);
      cairo_line_to(cr, 1.02, 0.8);
      cairo_line_to(cr, -1.02, 0.8);
      cairo_close_path(cr);
      break;
    case 2:  // green: an emerald cut, an octagon taller than wide
      cairo_move_to(cr, -0.42, -1.0);
      cairo_line_to(cr, 0.42, -1.0);
      cairo_line_to(cr, 0.85, -0.5);
      cairo_line_to(cr, 0.85, 0.5);
      cairo_line_to(cr, 0.42, 1.0);
      cairo_line_to(cr, -0.42, 1.0);
      cairo_line_to(cr, -0.85, 0.5);
      cairo_line_to(cr, -0.85, -0.5);
      cairo_close_path(cr);
      break;
    case 3:  // blue: a diamond standing on its point
      cairo_move_to(cr, 0, -1.02);
      cairo_line_to(cr, 0.85, 0);
      cairo_line_to(cr, 0, 1.02);
      cairo_line_to(cr, -0.85, 0);
      cairo_close_path(cr);
      break;
    default:  // red: a heart
      cairo_move_to(cr, 0, 0.98);
      cairo_curve_to(cr, -0.55, 0.55, -1.0, 0.2, -1.0, -0.3);
      cairo_curve_to(cr, -1.0, -0.85, -0.3, -1.05, 0, -0.55);
      cairo_curve_to(cr, 0.3, -1.05, 1.0, -0.85, 1.0, -0.3);
      cairo_curve_to(cr, 1.0, 0.2, 0.55, 0.55, 0, 0.98);
      cairo_close_path(cr);
      break;
  }
}

// The path is built under the scale, then the scale is restored, so the outline width below is in
// the caller's units. The diagonal gradient is lightest at the top left.
void gemBody(cairo_t* cr, double cx, double cy, double r, int type, const Colour& base) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r, r);
  gemPath(cr, type);
  cairo_restore(cr);
  const Colour light = base.scaled(1.45), dark = base.scaled(0.65);
  cairo_pattern_t* body = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(body, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  setSource(cr, palette::kOutline);
  // The outline is at least 1.5 wide and grows as r/6 once r passes 9.
  cairo_set_line_width(cr, std::max(1.5, r / 6));
  cairo_stroke(cr);
}

Pt along(Pt from, double degrees, double length) {
  // Angle 0 points straight down (+y) and positive angles swing towards +x. along({0, 0}, 90, 10)
  // is about (10, 0).
  return {from.x + length * std::sin(degrees * kDeg), from.y + length * std::cos(degrees * kDeg)};
}

void limb(cairo_t* cr, std::initializer_list<Pt> pts, double width, const Colour& c, double outline) {
  // The round caps and joins stay set on the context after the call.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The outline is the same stroke, wider and underneath.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
    setSource(cr, pass == 0 ? palette::kOutline : c);
    cairo_set_line_width(cr, pass == 0 ? width + 2 * outline : width);
    cairo_stroke(cr);
  }
}

// One colour is turned into a gradient that is 25% lighter at the top and 20% darker at the
// bottom.
void shadeFill(cairo_t* cr, const Colour& c, double y0, double y1, double outline) {
  shade(cr, y0, y1, c.scaled(1.25), c.scaled(0.8), palette::kOutline, outline);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  highlight(cr, cx, cy, rx, ry);
}

namespace {

// A soft shadow: the shape offset down and right, in rings fading outwards.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double size) {
  // Six rings are painted from the largest to the smallest, each at alpha 0.5/6. Where all six
  // overlap, the shadow builds up to about 1 - (11/12)^6 ≈ 0.41; the outermost band stays at about
  // 0.08. The whole shadow is shifted 0.6·size right and 0.8·size down.
  if (size <= 0) return;
  const int rings = 6;
  for (int i = rings; i >= 1; --i) {
    const double grow = size * i / rings;
    roundedRect(cr, x + size * 0.6 - grow / 2, y + size * 0.8 - grow / 2, w + grow, h + grow, radius + grow / 2);
    rgb(cr, 0.15, 0.08, 0.02, 0.5 / rings);
    cairo_fill(cr);
  }
}

}  // namespace

void panel(cairo_t* cr, double x, double y, double w, double h, const PanelLook& look) {
  cairo_save(cr);
  // The shadow is painted first so the body covers its inner part.
  dropShadow(cr, x, y, w, h, look.radius, look.shadow);
  roundedRect(cr, x, y, w, h, look.radius);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  // The top and bottom colours sit at the look's gradientFrom and gradientTo positions. Outside
  // that range the gradient holds the end colours.
  cairo_pattern_add_color_stop_rgb(g, look.gradientFrom, look.top.r, look.top.g, look.top.b);
  cairo_pattern_add_color_stop_rgb(g, look.gradientTo, look.bottom.r, look.bottom.g, look.bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The inner light rim: brighter along the lit top and left.
  const double inset = look.outline + 1.5;
  roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(1.0, look.radius - inset));
  // The rim's gradient axis leans only 0.3w across while running the full height, so the rim fades
  // mostly from top to bottom and somewhat from left to right.
  cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(rim, 1, 1, 1, 1, 0.25);
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  // The outline is inset by half its width, so the whole stroke stays inside x..x+w.
  roundedRect(cr, x + look.outline / 2, y + look.outline / 2, w - look.outline, h - look.outline,
              look.radius - look.outline / 2);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, look.outline);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void buttonBody(cairo_t* cr, double w, double h, const Colour& top, const Colour& bottom, bool pressed) {
  // Raised: the body sits up and left with a shadow; pressed: two pixels lower, darker, flat.
  const double shadow = 3, drop = pressed ? 2 : 0;
  PanelLook look;
  look.top = pressed ? top.scaled(0.85) : top;
  look.bottom = pressed ? bottom.scaled(0.8) : bottom;
  look.radius = std::min(h * 0.4, 16.0);
  look.outline = 2;
  look.shadow = pressed ? 0 : shadow;
  panel(cr, 1 + drop / 2, 1 + drop, w - 2 - shadow, h - 2 - shadow, look);
}

void button(cairo_t* cr, double w, double h, const Colour& top, const Colour& bottom, bool pressed) {
  buttonBody(cr, w, h, top, bottom, pressed);
  // Only a raised button gets the gloss spot.
  if (!pressed) highlight(cr, w * 0.3, h * 0.28, w * 0.18, h * 0.1);
}

// A missing family is silently substituted by cairo, so this reads the family name of the FreeType
// face actually chosen and compares it exactly, including case. A font of any other backend type
// leaves `found` empty and returns false. save/restore keeps the font choice off the caller's
// context.
bool fontInstalled(cairo_t* cr, const std::string& family, bool bold) {
  cairo_save(cr);
  cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  std::string found;
  if (cairo_scaled_font_get_type(scaled) == CAIRO_FONT_TYPE_FT) {
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    if (face && face->family_name) found = face->family_name;
    cairo_ft_scaled_font_unlock_face(scaled);
  }
  cairo_restore(cr);
  return found == family;
}

void lettering(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Colour& fill,
               double outline) {
  cairo_save(cr);
  cairo_select_font_face(cr, kLetteringFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_new_path(cr);
  // This centres the ink box, not the advance box, on (cx, cy). With width 40, x_bearing 2 and cx
  // 100 the pen starts at 78, and the ink spans 80 to 120.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (outline > 0) {
    setSource(cr, palette::kOutline);
    // The stroke is twice `outline` wide and half of it is covered by the fill that follows, so
    // `outline` units show outside the letters.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
  }
  setSource(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- sheets

namespace {

// Maps sheet path → cell name → painter. As a function-local static it exists before any
// SheetCells constructor, in any translation unit, registers into it.
std::map<std::string, std::map<std::string, CellPainter>>& cellPainters() {
  static std::map<std::string, std::map<std::string, CellPainter>> painters;
  return painters;
}

// Linear search by exact path, returning nullptr when no sheet matches.
const ArtSheet* findSheet(const std::string& path) {
  for (const ArtSheet* sheet : kArtSheets) {
    if (path == sheet->path) return sheet;
  }
  return nullptr;
}

}  // namespace

SheetCells::SheetCells(const char* sheet, std::initializer_list<std::pair<const char*, CellPainter>> cells) {
  // A cell name registered twice for the same sheet keeps the later painter.
  for (const auto& [name, painter] : cells) cellPainters()[sheet][name] = painter;
}

double wave(double x, double phase, std::initializer_list<std::pair<int, double>> terms) {
  // u runs from 0 to 1 across the visible span. Each term k makes k whole cycles over it. Because
  // phase is multiplied by k, every term shifts by the same φ/(2π) of the span, so changing phase
  // slides the whole shape sideways without changing it.
  const double u = (x - kVisibleFrom) / kVisibleWidth;
  double v = 0;
  for (auto [k, amplitude] : terms) v += amplitude * std::sin(2 * M_PI * k * u + phase * k);
  return v;
}

cairo_surface_t* tileSurface(const content::RecipeLine& r, cairo_t*& cr) {
  const auto [w, h] = r.pair("size");
  // Any tile size other than 256 × 256 is reported through r.fail.
  if (w != 256 || h != 256) r.fail("a background tile is 256 x 256");
  // The caller receives both the surface and, through `cr`, its context, and destroys both.
  cairo_surface_t* s = newSurface(w, h);
  cr = cairo_create(s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  return s;
}

std::vector<int> numbers(const content::RecipeLine& r, const std::string& key) {
  std::vector<int> out;
  if (!r.has(key)) return out;
  const std::string text = r.str(key);
  // Commas and dashes both separate numbers, so "2-4,7" yields 2, 4, 7 and nothing between 2 and
  // 4. A missing key gives an empty list.
  for (size_t i = 0; i < text.size();) {
    size_t j = text.find_first_of(",-", i);
    out.push_back(std::stoi(text.substr(i, j - i)));
    // When no separator is left, j is npos: the substr above runs to the end and the loop stops.
    i = j == std::string::npos ? text.size() : j + 1;
  }
  return out;
}

void clearCell(cairo_t* cr, const Cell&) {
  cairo_save(cr);
  // CLEAR with paint erases whatever the clip allows; inside paintSheet that is just this cell.
  // The restore brings back the previous operator.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Paints a cell of any registered sheet into the current context at (x, y) and `scale`, clipped to
// that cell's size. It throws RecipeError when either the rectangle or its painter is missing.
// Indexing cellPainters() with an unknown sheet adds an empty entry for it.
void paintCell(cairo_t* cr, const std::string& sheet, const std::string& cell, double x, double y, double scale) {
  const ArtSheet* art = findSheet(sheet);
  const Rect* rect = art ? art->find(cell) : nullptr;
  const auto& painters = cellPainters()[sheet];
  auto it = painters.find(cell);
  if (!rect || it == painters.end()) throw content::RecipeError("no painted rectangle '" + cell + "' in " + sheet);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, rect->size.width, rect->size.height);
  cairo_clip(cr);
  cairo_new_path(cr);
  it->second(cr, Cell{cell, rect->size.width, rect->size.height});
  cairo_restore(cr);
}

// The checks run in order: the recipe's path must name a known sheet, its size must match that
// sheet's header, at least one rect name must be given, and the lettering font must be installed.
// Each named cell is then painted in turn. Every failure after the surface exists destroys the
// context and surface before r.fail. On success only the context is destroyed, and the surface
// goes to the caller.
cairo_surface_t* paintSheet(const content::RecipeLine& r) {
  const ArtSheet* sheet = findSheet(r.path);
  if (!sheet) r.fail("no sheet of that path in Classes/art/ArtSheets.h");
  const auto [w, h] = r.pair("size");
  if (w != sheet->width || h != sheet->height) r.fail("size differs from the sheet's header");
  std::vector<std::string> names;
  std::stringstream in(r.str("rects"));
  // Names are split on commas and kept exactly as written, so spaces stay part of the name.
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  if (names.empty()) r.fail("missing 'rects='");

  const auto& painters = cellPainters()[r.path];
  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  if (!fontInstalled(cr, kLetteringFont, true)) {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    r.fail(std::string("font family '") + kLetteringFont + "' is not installed (scripts/install-deps installs it)");
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const std::string& name : names) {
    const Rect* rect = sheet->find(name);
    auto it = painters.find(name);
    if (!rect || it == painters.end()) {
      cairo_destroy(cr);
      cairo_surface_destroy(s);
      r.fail(!rect ? "the sheet has no rectangle '" + name + "'" : "no painter for rectangle '" + name + "'");
    }
    // Each cell gets its own save/restore so translations and clips do not pile up from cell to
    // cell. The painter receives a coordinate system with (0, 0) at the cell's top left, the
    // cell's size and an empty path.
    cairo_save(cr);
    cairo_translate(cr, rect->origin.x, rect->origin.y);
    cairo_rectangle(cr, 0, 0, rect->size.width, rect->size.height);
    cairo_clip(cr);
    cairo_new_path(cr);
    it->second(cr, Cell{name, rect->size.width, rect->size.height});
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  return s;
}

// Built during static initialisation, this object passes paintSheet to Registration under the name
// "sheet".
static const Registration sheetPainter{"sheet", paintSheet};

}  // namespace art
