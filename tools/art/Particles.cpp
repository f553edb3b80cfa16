// Particle images: a soft round glow and a cloudy flame puff, white so that particle colours tint them.
// Both fade to nothing before the image edge, since point sprites show the whole texture.
#include "Sheet.h"

#include <cmath>
#include <cstdint>

namespace art {

// Stops of a bell-shaped falloff that reaches exactly zero at the rim.
static void addBellStops(cairo_pattern_t* p, const std::vector<double>& c, double alpha, double sharpness) {
  const int steps = 12;
  const double rim = std::exp(-sharpness);
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    double a = (std::exp(-sharpness * t * t) - rim) / (1.0 - rim);
    cairo_pattern_add_color_stop_rgba(p, t, c[0], c[1], c[2], c[3] * alpha * a);
  }
}

cairo_surface_t* paintGlow(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  const auto colour = r.colour("colour", {1, 1, 1, 1});
  const auto core = r.colour("core", {1, 1, 1, 1});
  const double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) / 2.0 - 1.0;

  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  addBellStops(halo, colour, r.num("halo", 0.8), r.num("softness", 3.0));
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);

  cairo_pattern_t* hot = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius * r.num("core-radius", 0.35));
  addBellStops(hot, core, 1.0, 2.5);
  cairo_set_source(cr, hot);
  cairo_paint(cr);
  cairo_pattern_destroy(hot);
  cairo_destroy(cr);
  return s;
}

cairo_surface_t* paintFlame(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  const auto colour = r.colour("colour", {1, 1, 1, 1});
  const double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) / 2.0 - 1.0;
  Rng rng{static_cast<uint32_t>(r.integer("seed", 7))};
  auto next = [&rng]() { return rng.next(); };

  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  // The body: a wide soft puff.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  addBellStops(body, colour, 0.55, 2.2);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  cairo_pattern_destroy(body);

  // Wisps: smaller puffs scattered around the centre give the body a cloudy, licking texture.
  const int wisps = r.integer("wisps", 14);
  for (int i = 0; i < wisps; ++i) {
    double angle = next() * 2 * M_PI;
    double dist = std::sqrt(next()) * radius * 0.45;
    double wr = radius * (0.25 + 0.3 * next());
    double x = cx + std::cos(angle) * dist, y = cy + std::sin(angle) * dist;
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, wr);
    addBellStops(p, colour, 0.18 + 0.22 * next(), 3.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  }

  // A hot centre.
  cairo_pattern_t* hot = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius * 0.4);
  addBellStops(hot, colour, 0.6, 2.0);
  cairo_set_source(cr, hot);
  cairo_paint(cr);
  cairo_pattern_destroy(hot);

  // Fade everything to zero at the rim so the square of the point sprite never shows.
  cairo_pattern_t* mask = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(mask, 0.0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(mask, 0.7, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(mask, 1.0, 0, 0, 0, 0);
  cairo_surface_t* faded = newSurface(w, h);
  cairo_t* fc = cairo_create(faded);
  cairo_set_source_surface(fc, s, 0, 0);
  cairo_mask(fc, mask);
  cairo_destroy(fc);
  cairo_pattern_destroy(mask);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return faded;
}

}  // namespace art
