// The game effects' particle images. Quads show the whole texture stretched over the particle's
// size, so each picture fills a square and leaves a clear margin; tinted ones are drawn white.
#include "Sheet.h"

#include <cmath>
#include <cstdint>

namespace art {

namespace {

struct Canvas {
  cairo_surface_t* surface;
  cairo_t* cr;
  double w, h;
};

Canvas begin(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Draw on a 64 x 64 design grid whatever the pixel size.
  cairo_scale(cr, w / 64.0, h / 64.0);
  return {s, cr, static_cast<double>(w), static_cast<double>(h)};
}

cairo_surface_t* finish(Canvas& c) {
  cairo_destroy(c.cr);
  return c.surface;
}

}  // namespace

cairo_surface_t* paintLemon(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  // A pointed oval, tilted, with a rind gradient, a dark rim and a shine.
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, -M_PI / 6);
  cairo_new_path(cr);
  cairo_move_to(cr, -29, 0);
  cairo_curve_to(cr, -22, -22, 22, -22, 29, 0);
  cairo_curve_to(cr, 22, 22, -22, 22, -29, 0);
  cairo_close_path(cr);
  setRadialSource(cr, -6, -8, 2, 0, 0, 28, {{0, {1.0, 0.98, 0.55}}, {0.6, {1.0, 0.86, 0.1}}, {1, {0.85, 0.62, 0.0}}});
  cairo_fill_preserve(cr);
  rgb(cr, 0.55, 0.38, 0.0);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The tips.
  rgb(cr, 0.55, 0.6, 0.1);
  cairo_arc(cr, 29, 0, 2.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, -29, 0, 2, 0, 2 * M_PI);
  cairo_fill(cr);
  // A leaf at the stem end.
  rgb(cr, 0.25, 0.6, 0.15);
  cairo_move_to(cr, 27, -2);
  cairo_curve_to(cr, 30, -14, 20, -18, 16, -17);
  cairo_curve_to(cr, 17, -10, 22, -4, 27, -2);
  cairo_fill(cr);
  rgb(cr, 1, 1, 1, 0.7);
  cairo_save(cr);
  cairo_scale(cr, 1, 0.45);
  cairo_arc(cr, -8, -22, 7, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  return finish(c);
}

cairo_surface_t* paintExplosion(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  Rng rng{static_cast<uint32_t>(r.integer("seed", 5))};
  // Outer ragged fireball: a jagged star of uneven spikes, red at the rim to yellow-white inside.
  cairo_new_path(cr);
  const int spikes = 14;
  for (int i = 0; i < spikes * 2; ++i) {
    double a = i * M_PI / spikes;
    double rad = i % 2 == 0 ? 24 + 6 * rng.next() : 15 + 4 * rng.next();
    cairo_line_to(cr, 32 + std::cos(a) * rad, 32 + std::sin(a) * rad);
  }
  cairo_close_path(cr);
  setRadialSource(
      cr, 32, 32, 2, 32, 32, 30,
      {{0, {1, 1, 0.85, 1}}, {0.35, {1, 0.85, 0.2, 1}}, {0.7, {1, 0.45, 0.05, 1}}, {1, {0.75, 0.1, 0.02, 0.9}}});
  cairo_fill(cr);
  // Smoke-dark puffs at the edge and a hot core.
  for (int i = 0; i < 7; ++i) {
    double a = rng.next() * 2 * M_PI, d = 16 + 5 * rng.next();
    softDisc(cr, 32 + std::cos(a) * d, 32 + std::sin(a) * d, 7 + 3 * rng.next(), {0.35, 0.12, 0.05}, 0.45);
  }
  softDisc(cr, 32, 32, 14, {1, 1, 0.9}, 1);
  return finish(c);
}

cairo_surface_t* paintOuch(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  // A comic impact burst with the word on it.
  starPath(cr, 32, 32, 12, 30, 21, -M_PI / 2 + 0.1);
  rgb(cr, 1, 0.92, 0.2);
  cairo_fill_preserve(cr);
  rgb(cr, 0.85, 0.1, 0.05);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  starPath(cr, 32, 32, 12, 23, 17, -M_PI / 2 + 0.36);
  rgb(cr, 1, 0.55, 0.1);
  cairo_fill(cr);

  cairo_select_font_face(cr, r.str("font", "DejaVu Sans").c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 15);
  const char* word = "OUCH!";
  cairo_text_extents_t e;
  cairo_text_extents(cr, word, &e);
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, -0.15);
  cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
  cairo_text_path(cr, word);
  rgb(cr, 0.45, 0.0, 0.0);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
  return finish(c);
}

cairo_surface_t* paintStar(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  // White so the effect's yellow tints it; a grey rim and a glint keep its shape readable.
  softDisc(cr, 32, 32, 31, {1, 1, 1}, 0.35);
  starPath(cr, 32, 33, 5, 28, 12);
  setRadialSource(cr, 28, 26, 2, 32, 32, 28, {{0, {1, 1, 1}}, {1, {0.78, 0.78, 0.78}}});
  cairo_fill_preserve(cr);
  rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  return finish(c);
}

cairo_surface_t* paintTurtle(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  // Seen from above: head, four flippers, a domed shell with plates.
  auto limb = [&](double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    rgb(cr, 0.55, 0.78, 0.35);
    cairo_fill_preserve(cr);
    rgb(cr, 0.18, 0.35, 0.1);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  };
  limb(32, 9, 6.5, 7.5);  // head
  limb(14, 20, 7, 5);
  limb(50, 20, 7, 5);
  limb(15, 45, 6, 4.5);
  limb(49, 45, 6, 4.5);
  limb(32, 54, 3, 5);  // tail
  rgb(cr, 0.05, 0.1, 0.05);
  cairo_arc(cr, 29, 7, 1.3, 0, 2 * M_PI);
  cairo_arc(cr, 35, 7, 1.3, 0, 2 * M_PI);
  cairo_fill(cr);

  cairo_save(cr);
  cairo_translate(cr, 32, 33);
  cairo_scale(cr, 19, 21);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setRadialSource(cr, 28, 28, 2, 32, 33, 21, {{0, {0.55, 0.75, 0.25}}, {1, {0.2, 0.42, 0.1}}});
  cairo_fill_preserve(cr);
  rgb(cr, 0.12, 0.25, 0.05);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // The plates: a hexagon in the middle and spokes to the rim.
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3;
    cairo_line_to(cr, 32 + std::cos(a) * 8, 33 + std::sin(a) * 9);
  }
  cairo_close_path(cr);
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3;
    cairo_move_to(cr, 32 + std::cos(a) * 8, 33 + std::sin(a) * 9);
    cairo_line_to(cr, 32 + std::cos(a) * 18, 33 + std::sin(a) * 20);
  }
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return finish(c);
}

cairo_surface_t* paintSplat(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  Rng rng{static_cast<uint32_t>(r.integer("seed", 3))};
  // A white paint blob with lobes and a few flung droplets; the effects tint it.
  const Colour white{1, 1, 1};
  cairo_new_path(cr);
  const int lobes = 9;
  for (int i = 0; i <= lobes * 4; ++i) {
    double a = i * 2 * M_PI / (lobes * 4);
    double rad = 15 + 5 * std::sin(a * lobes) + 1.5 * rng.next();
    cairo_line_to(cr, 32 + std::cos(a) * rad, 32 + std::sin(a) * rad);
  }
  cairo_close_path(cr);
  rgb(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    double a = rng.next() * 2 * M_PI, d = 22 + 6 * rng.next();
    rgb(cr, 1, 1, 1, 0.9);
    cairo_arc(cr, 32 + std::cos(a) * d, 32 + std::sin(a) * d, 1.8 + 2 * rng.next(), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  softDisc(cr, 28, 27, 8, white, 0.5);
  return finish(c);
}

cairo_surface_t* paintGnome(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  // A golden gnome: pointed hat, round face, big beard, body; all in gold with dark outlines.
  auto gold = [&](double x0, double y0, double x1, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.98, 0.76, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.48, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    rgb(cr, 0.4, 0.25, 0.0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  };
  // Body.
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 60);
  cairo_curve_to(cr, 18, 44, 24, 38, 32, 38);
  cairo_curve_to(cr, 40, 38, 46, 44, 46, 60);
  cairo_close_path(cr);
  gold(18, 38, 46, 60);
  // Face.
  cairo_arc(cr, 32, 30, 9, 0, 2 * M_PI);
  gold(24, 22, 40, 38);
  // Beard.
  cairo_new_path(cr);
  cairo_move_to(cr, 23, 31);
  cairo_curve_to(cr, 23, 46, 29, 52, 32, 54);
  cairo_curve_to(cr, 35, 52, 41, 46, 41, 31);
  cairo_curve_to(cr, 37, 36, 27, 36, 23, 31);
  cairo_close_path(cr);
  gold(23, 31, 41, 54);
  // Hat.
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 25);
  cairo_curve_to(cr, 26, 18, 30, 8, 34, 3);
  cairo_curve_to(cr, 37, 10, 40, 18, 44, 25);
  cairo_close_path(cr);
  gold(20, 3, 44, 25);
  // Eyes and nose.
  rgb(cr, 0.3, 0.18, 0.0);
  cairo_arc(cr, 28.5, 28, 1.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 35.5, 28, 1.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 32, 31.5, 2.4, 0, 2 * M_PI);
  gold(30, 29, 34, 34);
  // Glints.
  rgb(cr, 1, 1, 0.9, 0.9);
  cairo_arc(cr, 29, 14, 1.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 24, 46, 1.5, 0, 2 * M_PI);
  cairo_fill(cr);
  return finish(c);
}

cairo_surface_t* paintSmoke(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  Rng rng{static_cast<uint32_t>(r.integer("seed", 9))};
  // A grey, cloudy puff of overlapping soft discs.
  softDisc(cr, 32, 32, 28, {0.72, 0.72, 0.74}, 0.7);
  for (int i = 0; i < 9; ++i) {
    double a = rng.next() * 2 * M_PI, d = 6 + 10 * rng.next();
    double shade = 0.6 + 0.3 * rng.next();
    softDisc(cr, 32 + std::cos(a) * d, 32 + std::sin(a) * d, 10 + 6 * rng.next(), {shade, shade, shade + 0.02}, 0.55);
  }
  return finish(c);
}

cairo_surface_t* paintCoin(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  // A gold coin face on: rim, inner ring, embossed star, shine.
  cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_linear(10, 8, 54, 56);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.95, 0.72, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.45, 0.05);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  rgb(cr, 0.45, 0.28, 0.0);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_arc(cr, 32, 32, 21, 0, 2 * M_PI);
  rgb(cr, 0.6, 0.4, 0.02);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  starPath(cr, 32, 33, 5, 13, 5.5);
  rgb(cr, 1.0, 0.85, 0.3);
  cairo_fill_preserve(cr);
  rgb(cr, 0.55, 0.35, 0.0);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  rgb(cr, 1, 1, 0.95, 0.7);
  cairo_arc(cr, 21, 18, 4, 0, 2 * M_PI);
  cairo_fill(cr);
  return finish(c);
}

cairo_surface_t* paintShard(const content::RecipeLine& r) {
  Canvas c = begin(r);
  cairo_t* cr = c.cr;
  // A gem type takes the palette's gem colour; a colour may be given instead.
  Colour colour;
  if (r.has("gem")) {
    const int gem = r.integer("gem", 0);
    if (gem < 0 || gem > 4) r.fail("'gem' must be 0 to 4");
    colour = palette::kGem[gem];
  } else {
    const auto given = r.colour("colour", {1, 1, 1, 1});
    colour = Colour{given[0], given[1], given[2], given[3]};
  }
  // A faceted gem fragment in the colour of its gem type.
  cairo_new_path(cr);
  cairo_move_to(cr, 32, 4);
  cairo_line_to(cr, 58, 24);
  cairo_line_to(cr, 46, 58);
  cairo_line_to(cr, 16, 58);
  cairo_line_to(cr, 6, 24);
  cairo_close_path(cr);
  setSource(cr, colour);
  cairo_fill_preserve(cr);
  rgb(cr, colour.r * 0.45, colour.g * 0.45, colour.b * 0.45);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Light facet at the top left, dark at the bottom right.
  cairo_move_to(cr, 32, 8);
  cairo_line_to(cr, 12, 25);
  cairo_line_to(cr, 32, 30);
  cairo_close_path(cr);
  rgb(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  cairo_move_to(cr, 32, 30);
  cairo_line_to(cr, 52, 26);
  cairo_line_to(cr, 43, 54);
  cairo_close_path(cr);
  rgb(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  return finish(c);
}

}  // namespace art
