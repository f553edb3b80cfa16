// The front end's shared figures and scenery.
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace art {

// Builds a vertical linear gradient from y0 (top colour) to y1 (bottom colour) and paints the
// current path with it. The y values are in the current user space, so callers pass them in the
// same transformed units as the path they just built.
void fillShaded(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom, double outline) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  // With a positive outline, fill_preserve keeps the path so the same shape can be stroked in the
  // outline colour. Zero or a negative width takes the plain fill, which consumes the path.
  if (outline > 0) {
    cairo_fill_preserve(cr);
    setSource(cr, palette::kOutline);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  // cairo_set_source took its own reference, so releasing ours leaves the context's source in
  // place until the next setSource.
  cairo_pattern_destroy(g);
}

// Everything below is drawn in figure units after the translate and scale, with the feet at y 0. A
// negative `facing` mirrors x. Parts are painted back to front (back limbs, cape, tunic, front
// leg, head, front arm) so each later part overlaps the earlier ones. The closing restore undoes
// the transform.
void drawHero(cairo_t* cr, double x, double feetY, double scale, const HeroPose& p, double facing) {
  cairo_save(cr);
  cairo_translate(cr, x, feetY);
  cairo_scale(cr, scale * facing, scale);
  // bob shifts all three anchors, and every limb hangs from one of them, so the whole figure rises
  // and falls by bob.
  const Pt hip{0, -19 + p.bob};
  const Pt shoulder{0, -33 + p.bob};
  const Pt head{1, -42 + p.bob};

  // Back arm and leg, a shade darker.
  const Pt bElbow = along(shoulder, p.backArm, 7), bHand = along(bElbow, p.backArm + 15, 7);
  // The upper arm hangs at backArm and the forearm bends 15 degrees further. With backArm -10 the
  // elbow is at (7·sin(-10°), -33+7·cos(10°)), about (-1.2, -26.1).
  limb(cr, {shoulder, bElbow}, 5, palette::kHeroTunicDark);
  limb(cr, {bElbow, bHand}, 4, palette::kSkin.scaled(0.85));
  const Pt bKnee = along(hip, p.backThigh, 10), bFoot = along(bKnee, p.backShin, 9);
  limb(cr, {hip, bKnee}, 5, palette::kHose.scaled(0.8));
  limb(cr, {bKnee, bFoot}, 5.5, palette::kBoot.scaled(0.75));

  // The cape swings back from the shoulders.
  const Pt capeEnd = along(shoulder, -p.cape, 24);
  // -p.cape points the cape backwards. With the default 20 its end lies 24 units out at -20°,
  // about (-8.2, -10.4). The two curves make a closed flap between the shoulder and that end.
  cairo_new_path(cr);
  cairo_move_to(cr, shoulder.x - 1, shoulder.y);
  cairo_curve_to(cr, shoulder.x - 9, shoulder.y + 6, capeEnd.x - 5, capeEnd.y - 5, capeEnd.x - 4, capeEnd.y);
  cairo_line_to(cr, capeEnd.x + 6, capeEnd.y + 1);
  cairo_curve_to(cr, hip.x - 2, hip.y, shoulder.x + 2, shoulder.y + 6, shoulder.x + 3, shoulder.y);
  cairo_close_path(cr);
  // scaled(1.3) blends the cape colour 30% towards white, so the cape is lightest at the shoulder.
  fillShaded(cr, shoulder.y, capeEnd.y, palette::kHeroCape.scaled(1.3), palette::kHeroCape, 1.8);

  // Tunic, flared, with a golden belt.
  cairo_new_path(cr);
  // The tunic flares from 12 units wide at the shoulders to 20 at the hem, 4 units below the hip.
  cairo_move_to(cr, -6, shoulder.y - 1);
  cairo_line_to(cr, 6, shoulder.y - 1);
  cairo_curve_to(cr, 8, shoulder.y + 7, 9, hip.y - 2, 10, hip.y + 4);
  cairo_line_to(cr, -10, hip.y + 4);
  cairo_curve_to(cr, -9, hip.y - 2, -8, shoulder.y + 7, -6, shoulder.y - 1);
  cairo_close_path(cr);
  fillShaded(cr, shoulder.y, hip.y + 4, palette::kHeroTunic.scaled(1.25), palette::kHeroTunic.scaled(0.85), 2);
  // The belt is 17 wide and 3 tall, ending one unit above the hip.
  cairo_rectangle(cr, -8.5, hip.y - 4, 17, 3);
  setSource(cr, palette::kGoldTop);
  cairo_fill(cr);
  highlight(cr, -3, shoulder.y + 5, 2, 4);

  // Front leg.
  const Pt fKnee = along(hip, p.frontThigh, 10), fFoot = along(fKnee, p.frontShin, 9);
  // The thigh starts 4 units down its own direction. For a straight leg along(hip, 0, 4) is
  // exactly the hem at hip.y + 4, so the leg's round cap does not paint over the tunic.
  limb(cr, {along(hip, p.frontThigh, 4), fKnee}, 5, palette::kHose);
  limb(cr, {fKnee, fFoot}, 6, palette::kBoot);

  // Head: face, hair, crown, eye.
  cairo_new_path(cr);
  // The face is a circle of radius 8, with its gradient spanning the full diameter.
  cairo_arc(cr, head.x, head.y, 8, 0, 2 * M_PI);
  fillShaded(cr, head.y - 8, head.y + 8, palette::kSkin, palette::kSkin.scaled(0.85), 1.8);
  cairo_new_path(cr);
  // The arc runs from 171° to 342° through straight up, because y grows downwards. Closing it with
  // a chord leaves a cap of hair over the top, shifted one unit up and left.
  cairo_arc(cr, head.x - 1, head.y - 1, 8, M_PI * 0.95, M_PI * 1.9);
  cairo_close_path(cr);
  setSource(cr, palette::kHair);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The crown is a seven-point outline with three spikes: two at x ±6 and a taller middle one
  // reaching 13.5 above the head's centre.
  cairo_move_to(cr, head.x - 6, head.y - 6);
  cairo_line_to(cr, head.x - 6, head.y - 12);
  cairo_line_to(cr, head.x - 3, head.y - 9);
  cairo_line_to(cr, head.x, head.y - 13.5);
  cairo_line_to(cr, head.x + 3, head.y - 9);
  cairo_line_to(cr, head.x + 6, head.y - 12);
  cairo_line_to(cr, head.x + 6, head.y - 6);
  cairo_close_path(cr);
  fillShaded(cr, head.y - 13, head.y - 6, palette::kGoldTop, palette::kGoldBottom, 1.5);
  cairo_new_path(cr);
  // The eye sits at +4, on the facing side, so it follows the mirror set by `facing`.
  ellipse(cr, head.x + 4, head.y - 0.5, 1.3, 1.8);
  setSource(cr, palette::kOutline);
  cairo_fill(cr);

  // Front arm.
  const Pt fElbow = along(shoulder, p.frontArm, 7), fHand = along(fElbow, p.frontArm + 20, 7);
  // The front arm is painted last so it lies over the tunic. The forearm bends 20 degrees further
  // than the upper arm.
  limb(cr, {shoulder, fElbow}, 5, palette::kHeroTunic);
  limb(cr, {fElbow, fHand}, 4.5, palette::kSkin);
  cairo_restore(cr);
}

void drawLune(cairo_t* cr, double x, double y, double r) {
  // The outer glow (2.4r) and inner glow (1.2r) are painted first. The four-point star (tips at
  // 1.4r, waist 0.35r) and the 0.45r core go on top of them.
  softDisc(cr, x, y, r * 2.4, Colour{1.0, 0.95, 0.7}, 0.55);
  softDisc(cr, x, y, r * 1.2, Colour{1.0, 1.0, 0.9}, 0.9);
  starPath(cr, x, y, 4, r * 1.4, r * 0.35);
  rgb(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r * 0.45, 0, 2 * M_PI);
  rgb(cr, 1, 1, 0.85);
  cairo_fill(cr);
}

void drawCastle(cairo_t* cr, double x, double baseY, double s, double fade) {
  // scaled above 1 blends towards white, so fade lightens each colour by a different share. At
  // fade 0.5 the wall top moves 15%, the wall bottom 25% and the roof 30% towards white.
  const Colour wallTop = Colour{0.92, 0.88, 0.82}.scaled(1 + fade * 0.3);
  const Colour wallLow = Colour{0.70, 0.64, 0.60}.scaled(1 + fade * 0.5);
  const Colour roof = Colour{0.62, 0.22, 0.55}.scaled(1 + fade * 0.6);
  // Past half fade the outline is dropped altogether.
  const double outline = fade > 0.5 ? 0 : 2;
  cairo_save(cr);
  cairo_translate(cr, x, baseY);
  cairo_scale(cr, s, s);
  // Each tower is a wall rectangle from -h to 0 with a roof triangle above it. The roof overhangs
  // 3 units on each side and peaks w·1.1 above the wall. A 4×7 rounded window sits at 0.7 of the
  // height.
  auto tower = [&](double cx, double w, double h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - w / 2, -h, w, h);
    fillShaded(cr, -h, 0, wallTop, wallLow, outline);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2 - 3, -h);
    cairo_line_to(cr, cx, -h - w * 1.1);
    cairo_line_to(cr, cx + w / 2 + 3, -h);
    cairo_close_path(cr);
    fillShaded(cr, -h - w, -h, roof.scaled(1.3), roof, outline);
    cairo_new_path(cr);
    roundedRect(cr, cx - 2, -h * 0.7, 4, 7, 2);
    setSource(cr, palette::kOutline);
    cairo_fill(cr);
  };
  cairo_new_path(cr);
  cairo_rectangle(cr, -30, -26, 60, 26);
  fillShaded(cr, -26, 0, wallTop, wallLow, outline);
  // All six merlons go into one path, so the single fillShaded below fills and outlines them
  // together.
  for (int i = 0; i < 6; ++i) {
    cairo_rectangle(cr, -30 + i * 11, -31, 6, 5);
  }
  fillShaded(cr, -31, -26, wallTop, wallLow, outline);
  cairo_new_path(cr);
  // The gate is 14 wide, with straight sides up to -10 and a half-circle top reaching -17.
  cairo_move_to(cr, -7, 0);
  cairo_line_to(cr, -7, -10);
  cairo_arc(cr, 0, -10, 7, M_PI, 2 * M_PI);
  cairo_line_to(cr, 7, 0);
  cairo_close_path(cr);
  setSource(cr, palette::kWoodBottom.scaled(1 + fade * 0.6));
  cairo_fill(cr);
  // The towers are drawn after the curtain wall so they stand in front of it: one at each wall
  // end, plus a taller middle one.
  tower(-30, 14, 44);
  tower(30, 14, 44);
  tower(0, 18, 58);
  cairo_restore(cr);
}

void drawHills(cairo_t* cr, double x0, double x1, double y, double amplitude, double waves, double phase,
               double bottom, const Colour& top, const Colour& low) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, bottom);
  // Samples are taken every 2 units. The 0.5 slack lets x1 itself be sampled when the span is
  // even; otherwise the line to (x1, bottom) closes the last gap. t runs from 0 to 1, so `waves`
  // whole periods fit across the band.
  for (double x = x0; x <= x1 + 0.5; x += 2) {
    const double t = (x - x0) / (x1 - x0);
    cairo_line_to(cr, x, y + amplitude * std::sin(t * waves * 2 * M_PI + phase));
  }
  cairo_line_to(cr, x1, bottom);
  cairo_close_path(cr);
  // The gradient starts at y - amplitude, the highest point the crest can reach, and runs down to
  // `bottom`.
  fillShaded(cr, y - amplitude, bottom, top, low, 0);
  // The crest gets the outline, the sides of the picture do not.
  cairo_new_path(cr);
  // The crest is traced again as an open path. On an empty path cairo's first line_to acts as a
  // move_to, so the stroke covers only the top edge.
  for (double x = x0; x <= x1 + 0.5; x += 2) {
    const double t = (x - x0) / (x1 - x0);
    cairo_line_to(cr, x, y + amplitude * std::sin(t * waves * 2 * M_PI + phase));
  }
  // The outline colour's own alpha is replaced by 0.5.
  setSource(cr, Colour{palette::kOutline.r, palette::kOutline.g, palette::kOutline.b, 0.5});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void drawPine(cairo_t* cr, double x, double baseY, double h, const Colour& light, const Colour& dark) {
  cairo_new_path(cr);
  // The trunk is 0.1h wide and 0.18h tall. Its gradient spans 0.2h, so the bottom colour is
  // reached only at baseY.
  cairo_rectangle(cr, x - h * 0.05, baseY - h * 0.18, h * 0.1, h * 0.18);
  fillShaded(cr, baseY - h * 0.2, baseY, palette::kWoodTop, palette::kWoodBottom, 1.5);
  for (int tier = 0; tier < 3; ++tier) {
    // Each tier narrows by 0.11h and rises by 0.22h, with its apex 0.12h above `top`. The apexes
    // land at 0.57h, 0.79h and 1.01h. Higher tiers are painted later, so they overlap the lower
    // ones.
    const double w = h * (0.5 - tier * 0.11), top = baseY - h * (0.45 + tier * 0.22), low = baseY - h * (0.12 + tier * 0.22);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, low);
    cairo_line_to(cr, x, top - h * 0.12);
    cairo_line_to(cr, x + w / 2, low);
    cairo_close_path(cr);
    fillShaded(cr, top, low, light, dark, 1.5);
  }
}

void drawLeafyTree(cairo_t* cr, double x, double baseY, double h, const Colour& light, const Colour& dark) {
  cairo_new_path(cr);
  // The trunk tapers from 0.12h wide at the ground to 0.08h at 0.45h.
  cairo_move_to(cr, x - h * 0.06, baseY);
  cairo_line_to(cr, x - h * 0.04, baseY - h * 0.45);
  cairo_line_to(cr, x + h * 0.04, baseY - h * 0.45);
  cairo_line_to(cr, x + h * 0.06, baseY);
  cairo_close_path(cr);
  fillShaded(cr, baseY - h * 0.45, baseY, palette::kWoodTop, palette::kWoodBottom, 1.5);
  cairo_new_path(cr);
  // The three ellipses share one path and one gradient. The gradient runs from the main ellipse's
  // top (0.62h + 0.3h = 0.92h) to its bottom (0.32h).
  ellipse(cr, x, baseY - h * 0.62, h * 0.32, h * 0.3);
  ellipse(cr, x - h * 0.2, baseY - h * 0.5, h * 0.2, h * 0.18);
  ellipse(cr, x + h * 0.2, baseY - h * 0.52, h * 0.2, h * 0.18);
  fillShaded(cr, baseY - h * 0.92, baseY - h * 0.32, light, dark, 1.5);
  highlight(cr, x - h * 0.1, baseY - h * 0.75, h * 0.08, h * 0.05);
}

void drawMountain(cairo_t* cr, double x, double baseY, double w, double h, const Colour& top, const Colour& low,
                  bool snow) {
  cairo_new_path(cr);
  // The outline is a lopsided four-point shape: the true peak at -0.08w, and a lower second point
  // at +0.06w and 0.92h.
  cairo_move_to(cr, x - w / 2, baseY);
  cairo_line_to(cr, x - w * 0.08, baseY - h);
  cairo_line_to(cr, x + w * 0.06, baseY - h * 0.92);
  cairo_line_to(cr, x + w / 2, baseY);
  cairo_close_path(cr);
  fillShaded(cr, baseY - h, baseY, top, low, 2);
  cairo_new_path(cr);
  // The cap reuses both peak points and zig-zags between 0.58h and 0.7h below them.
  cairo_move_to(cr, x - w * 0.22, baseY - h * 0.6);
  cairo_line_to(cr, x - w * 0.08, baseY - h);
  cairo_line_to(cr, x + w * 0.06, baseY - h * 0.92);
  cairo_line_to(cr, x + w * 0.2, baseY - h * 0.62);
  cairo_line_to(cr, x + w * 0.05, baseY - h * 0.7);
  cairo_line_to(cr, x - w * 0.07, baseY - h * 0.58);
  cairo_close_path(cr);
  setSource(cr, snow ? Colour{0.97, 0.97, 1.0} : top.scaled(1.25));
  cairo_fill(cr);
}

void drawGem(cairo_t* cr, double x, double y, double r, int type) {
  // Type is clamped, so any value below 0 draws as gem 0 and any value above 4 draws as gem 4.
  const Colour c = palette::kGem[std::clamp(type, 0, 4)];
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    // The first vertex is at -90°, straight up in y-down space, and the others follow 60° apart,
    // giving a pointy-topped hexagon.
    const double a = -M_PI / 2 + i * M_PI / 3;
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
  fillShaded(cr, y - r, y + r, c.scaled(1.4), c.scaled(0.75), 2);
  cairo_new_path(cr);
  // The inner facet is the same hexagon at half the radius, in a lighter tone.
  for (int i = 0; i < 6; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 3;
    cairo_line_to(cr, x + r * 0.5 * std::cos(a), y + r * 0.5 * std::sin(a));
  }
  cairo_close_path(cr);
  setSource(cr, c.scaled(1.2));
  cairo_fill(cr);
  highlight(cr, x - r * 0.3, y - r * 0.4, r * 0.22, r * 0.14);
}

void drawGnome(cairo_t* cr, double x, double feetY, double h) {
  const Colour top = palette::kGoldTop, low = palette::kGoldBottom;
  // Body.
  cairo_new_path(cr);
  // The body ellipse spans from the feet up to 0.5h.
  ellipse(cr, x, feetY - h * 0.25, h * 0.26, h * 0.25);
  fillShaded(cr, feetY - h * 0.5, feetY, top, low, 2);
  // Beard and face.
  cairo_new_path(cr);
  ellipse(cr, x, feetY - h * 0.5, h * 0.17, h * 0.15);
  fillShaded(cr, feetY - h * 0.65, feetY - h * 0.35, Colour{1.0, 0.97, 0.8}, top, 1.5);
  cairo_new_path(cr);
  // The beard is a flap hanging from the face's midline. Its Bézier reaches (0.5 + 0.6 + 0.6 +
  // 0.5)/8 = 0.275h at its midpoint, inside the gradient's lower end at 0.25h.
  cairo_move_to(cr, x - h * 0.14, feetY - h * 0.5);
  cairo_curve_to(cr, x - h * 0.12, feetY - h * 0.2, x + h * 0.12, feetY - h * 0.2, x + h * 0.14, feetY - h * 0.5);
  cairo_close_path(cr);
  fillShaded(cr, feetY - h * 0.5, feetY - h * 0.25, Colour{1.0, 1.0, 0.92}, Colour{0.95, 0.88, 0.6}, 1.5);
  cairo_new_path(cr);
  // A small dark ellipse at the face's centre.
  ellipse(cr, x, feetY - h * 0.5, h * 0.035, h * 0.03);
  setSource(cr, low.scaled(0.8));
  cairo_fill(cr);
  // Hat.
  cairo_new_path(cr);
  // The hat runs from 0.6h up to its tip at full height h, which leans 0.14h to the right.
  cairo_move_to(cr, x - h * 0.2, feetY - h * 0.6);
  cairo_curve_to(cr, x - h * 0.1, feetY - h * 0.8, x + h * 0.02, feetY - h * 0.95, x + h * 0.14, feetY - h);
  cairo_curve_to(cr, x + h * 0.08, feetY - h * 0.85, x + h * 0.15, feetY - h * 0.7, x + h * 0.2, feetY - h * 0.6);
  cairo_close_path(cr);
  fillShaded(cr, feetY - h, feetY - h * 0.6, top.scaled(1.1), low, 2);
  highlight(cr, x - h * 0.1, feetY - h * 0.35, h * 0.06, h * 0.04);
}

void drawPadlock(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_path(cr);
  // The shackle is the top half of a circle stroked twice along one preserved path: a dark band
  // 0.2w wide, then a grey band 0.11w inside it. Its ends at 0.42h fall inside the body, which
  // starts at 0.4h.
  cairo_arc(cr, x + w / 2, y + h * 0.42, w * 0.3, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, w * 0.2);
  setSource(cr, palette::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.11);
  rgb(cr, 0.78, 0.78, 0.82);
  cairo_stroke(cr);
  cairo_new_path(cr);
  roundedRect(cr, x + w * 0.08, y + h * 0.4, w * 0.84, h * 0.56, w * 0.15);
  fillShaded(cr, y + h * 0.4, y + h, palette::kGoldTop, palette::kGoldBottom, 2);
  cairo_new_path(cr);
  // The keyhole circle and the trapezoid below it share one path and one dark fill.
  cairo_arc(cr, x + w / 2, y + h * 0.62, w * 0.09, 0, 2 * M_PI);
  cairo_move_to(cr, x + w * 0.47, y + h * 0.64);
  cairo_line_to(cr, x + w * 0.53, y + h * 0.64);
  cairo_line_to(cr, x + w * 0.55, y + h * 0.82);
  cairo_line_to(cr, x + w * 0.45, y + h * 0.82);
  cairo_close_path(cr);
  setSource(cr, palette::kOutline);
  cairo_fill(cr);
  highlight(cr, x + w * 0.3, y + h * 0.5, w * 0.1, h * 0.05);
}

void drawSky(cairo_t* cr, double x, double y, double w, double h, const Colour& top, const Colour& bottom) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The sky has no outline.
  fillShaded(cr, y, y + h, top, bottom, 0);
}

void drawCloud(cairo_t* cr, double x, double y, double w, double alpha) {
  // Each ellipse runs the same direction, so under the default winding rule the overlaps are
  // filled once. One paint at `alpha` also keeps the overlaps from getting darker.
  cairo_new_path(cr);
  ellipse(cr, x, y, w * 0.3, w * 0.16);
  ellipse(cr, x - w * 0.25, y + w * 0.05, w * 0.22, w * 0.12);
  ellipse(cr, x + w * 0.26, y + w * 0.04, w * 0.24, w * 0.13);
  rgb(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

}  // namespace art
