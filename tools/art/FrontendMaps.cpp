// The maps' sheets: the map icons (the hero figure and its walk, the golden gnome, the back
// buttons, the merchant's stall), the world picture with its region icons, the three region
// pictures with their level icons, and the story pictures the maps tell.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Scenery.h"
#include "art/MapBackgroundArt.h"
#include "art/MapIconsArt.h"
#include "art/StoryPanelsArt.h"

namespace art {
namespace {

// A point in picture pixels, or in screen points before fromScreen converts it.
struct Pt {
  double x, y;
};

// Screen points of the map file (origin bottom-left) as picture pixels (origin top-left).
Pt fromScreen(double x, double y) { return Pt{x, 480 - y}; }

// A winding path through the points: a dark edge, then the path itself.
void drawPath(cairo_t* cr, const std::vector<Pt>& pts, double width, const Colour& colour) {
  // Both passes rebuild the same curve. The first strokes it 4 wider in the outline colour at 0.6
  // opacity, and the second strokes it in the path's colour, leaving a 2-unit dark edge on each
  // side. pts must hold at least one point, since pts[0] is read.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) {
      const Pt a = pts[i - 1], b = pts[i];
      const double mx = (a.x + b.x) / 2;
      // Both control points sit at the segment's middle x, one level with a and one level with b,
      // so the path leaves and arrives horizontally. For example, from (0, 0) to (40, 20) the
      // controls are (20, 0) and (20, 20).
      cairo_curve_to(cr, mx, a.y, mx, b.y, b.x, b.y);
    }
    setSource(cr, pass == 0 ? Colour{palette::kOutline.r, palette::kOutline.g, palette::kOutline.b, 0.6} : colour);
    cairo_set_line_width(cr, pass == 0 ? width + 4 : width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

// Dots along a path, for the world map's travelling routes.
// Whether (x, y) lies within `distance` of the winding path drawPath draws through the points.
bool nearPath(const std::vector<Pt>& pts, double x, double y, double distance) {
  // Follows the same cubics that drawPath strokes, sampling each segment at t = 0, 0.05 and so on
  // (about 21 points), and returns on the first sample closer than distance. Fewer than two points
  // gives false.
  for (size_t i = 1; i < pts.size(); ++i) {
    const Pt a = pts[i - 1], b = pts[i];
    const double mx = (a.x + b.x) / 2;
    for (double t = 0; t <= 1.0; t += 0.05) {
      const double u = 1 - t;
      // The cubic in Bernstein form, with control x values a.x, mx, mx, b.x and y values a.y, a.y,
      // b.y, b.y, matching drawPath.
      const double px = u * u * u * a.x + 3 * u * u * t * mx + 3 * u * t * t * mx + t * t * t * b.x;
      const double py = u * u * u * a.y + 3 * u * u * t * a.y + 3 * u * t * t * b.y + t * t * t * b.y;
      if (std::hypot(x - px, y - py) < distance) return true;
    }
  }
  return false;
}

// Pines from the back to the front, so nearer trees stand before farther ones.
void drawForest(cairo_t* cr, std::vector<Pt> pines, double height) {
  // The vector is taken by value, so the sort reorders only this copy. Smaller y comes first, so
  // trees higher in the picture are drawn first and lower ones cover them.
  std::sort(pines.begin(), pines.end(), [](Pt a, Pt b) { return a.y < b.y; });
  // The generator restarts at seed 3 on each call. Each tree in sorted order has its height scaled
  // by 0.85 plus 0.3 times the next value.
  Rng sizes{3};
  for (Pt p : pines)
    drawPine(cr, p.x, p.y, height * (0.85 + sizes.next() * 0.3), palette::kForestLight.scaled(1.15),
             palette::kForestDark);
}

void drawDots(cairo_t* cr, const std::vector<Pt>& pts, const Colour& colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) {
    const Pt a = pts[i - 1], b = pts[i];
    // Unlike drawPath, both control points share the segment's middle y, so dotted routes leave
    // and arrive vertically.
    const double my = (a.y + b.y) / 2;
    cairo_curve_to(cr, a.x, my, b.x, my, b.x, b.y);
  }
  // A dash 0.1 long every 9 units, with round caps, turns the stroke into a row of round dots as
  // wide as the line.
  const double dash[] = {0.1, 9};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 6);
  // The path is kept after the 6-wide outline stroke, so the 3.5-wide coloured dots land on the
  // same spots.
  cairo_stroke_preserve(cr);
  setSource(cr, colour);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  // The dash setting stays on the context, so it is cleared here; otherwise later strokes would
  // also come out dotted.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void scatterFlowers(cairo_t* cr, uint32_t seed, int count, double x0, double y0, double w, double h) {
  // The seed fixes the layout. Each flower takes three draws, for x, y and a radius of 1.6 + 1.4 ×
  // the draw, and its colour cycles through the five gem colours by index, brightened by 1.25.
  Rng rng{seed};
  for (int i = 0; i < count; ++i) {
    const double x = x0 + rng.next() * w, y = y0 + rng.next() * h;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 1.6 + rng.next() * 1.4, 0, 2 * M_PI);
    setSource(cr, palette::kGem[i % 5].scaled(1.25));
    cairo_fill(cr);
  }
}

// ---------------------------------------------------------------- map icons

HeroPose standing() {
  HeroPose p;
  // A standing pose sets only the thighs, spread 6 degrees either way.
  p.frontThigh = 6;
  p.backThigh = -6;
  return p;
}

HeroPose walking(int frame) {
  HeroPose p;
  // s is +1 for frame 0 and -1 for any other frame, so frame 1 mirrors frame 0's limbs; the front
  // thigh, for example, is 24 in one and -24 in the other.
  const double s = frame == 0 ? 1 : -1;
  p.frontThigh = 24 * s;
  p.frontShin = 4 * s;
  p.backThigh = -20 * s;
  p.backShin = -26 * s;
  p.frontArm = -25 * s;
  p.backArm = 25 * s;
  // The second frame also dips by 1 and trails a shorter cape, 22 against 30.
  p.bob = frame == 0 ? 0 : -1;
  p.cape = frame == 0 ? 30 : 22;
  return p;
}

// The world map's way back: the hero standing beside a wooden "Menu" sign. The hero is also the
// figure's still picture, whose rectangle holds little of the sign, so it reads right alone too.
void worldBack(cairo_t* cr, const Cell& c, bool pressed) {
  // The wooden button starts 27 in from the left; the hero is placed at x = 17, in the space
  // before it.
  constexpr double kSignLeft = 27;
  cairo_save(cr);
  cairo_translate(cr, kSignLeft, 0);
  button(cr, c.width - kSignLeft, c.height, palette::kWoodTop, palette::kWoodBottom, pressed);
  cairo_restore(cr);
  const double drop = pressed ? 2 : 0;
  // The label is centred over the button part only; for a 200-wide cell, x = 27 + (200 - 27 - 3) /
  // 2 = 112. Pressing drops the label and the hero by 2.
  lettering(cr, "Menu", kSignLeft + (c.width - kSignLeft - 3) / 2, (c.height - 3) / 2 + drop, 22, palette::kWhite, 2);
  if (pressed) drawHero(cr, 17, 42 + drop, 0.68, standing());
}
void worldBackNormal(cairo_t* cr, const Cell& c) { worldBack(cr, c, false); }
void worldBackPressed(cairo_t* cr, const Cell& c) { worldBack(cr, c, true); }
void figure(cairo_t* cr, const Cell& c) { drawHero(cr, c.width / 2 + 1, c.height - 1, 0.68, standing()); }
// Both walk frames use the same placement and scale, so they alternate on one spot and only the
// pose changes.
void walk1(cairo_t* cr, const Cell& c) { drawHero(cr, c.width / 2, c.height - 1.5, 0.78, walking(0)); }
void walk2(cairo_t* cr, const Cell& c) { drawHero(cr, c.width / 2, c.height - 1.5, 0.78, walking(1)); }
void gnomeIcon(cairo_t* cr, const Cell& c) {
  // A translucent golden disc of radius 28 is drawn before the gnome so it glows behind it.
  softDisc(cr, c.width / 2, c.height / 2, 28, palette::kGoldTop, 0.4);
  drawGnome(cr, c.width / 2, c.height - 3, c.height - 6);
}

void regionBack(cairo_t* cr, const Cell& c, bool pressed) {
  // The same wooden button as the world map's, spanning the whole cell, with the 2-row label drop
  // when pressed.
  button(cr, c.width, c.height, palette::kWoodTop, palette::kWoodBottom, pressed);
  const double drop = pressed ? 2 : 0;
  // A little rolled map beside the words.
  cairo_new_path(cr);
  // A small parchment, 26 by 22, at (14, 15) with a dashed route across it. The dash is cleared
  // afterwards so later strokes are solid.
  roundedRect(cr, 14, 15 + drop, 26, 22, 3);
  fillShaded(cr, 15, 37, palette::kParchmentTop, palette::kParchmentBottom, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 30 + drop);
  cairo_curve_to(cr, 24, 20 + drop, 30, 32 + drop, 36, 21 + drop);
  const double dash[] = {2, 2};
  cairo_set_dash(cr, dash, 2, 0);
  setSource(cr, palette::kGem[4]);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  lettering(cr, "World", 84, (c.height - 3) / 2 + drop, 24, palette::kWhite, 2);
}
void regionBackNormal(cairo_t* cr, const Cell& c) { regionBack(cr, c, false); }
void regionBackPressed(cairo_t* cr, const Cell& c) { regionBack(cr, c, true); }

// The merchant's stall: a wooden counter under a striped awning, with gems and a coin sign.
void stall(cairo_t* cr, const Cell& c) {
  const double w = c.width, h = c.height;
  // Two posts, 6 wide, at x = 14 and w - 14 run from row 30 down to h - 10, under the awning and
  // behind the counter.
  for (double x : {14.0, w - 14}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 3, 30, 6, h - 40);
    fillShaded(cr, 30, h - 10, palette::kWoodTop, palette::kWoodBottom, 1.5);
  }
  cairo_new_path(cr);
  roundedRect(cr, 6, h - 50, w - 12, 42, 5);
  fillShaded(cr, h - 50, h - 8, palette::kWoodTop, palette::kWoodBottom, 2.5);
  for (int i = 1; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 8, h - 50 + i * 10.5);
    cairo_line_to(cr, w - 8, h - 50 + i * 10.5);
    setSource(cr, palette::kWoodBottom.scaled(0.75));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // Goods on the counter.
  for (int g = 0; g < 4; ++g) drawGem(cr, 24 + g * 19, h - 58, 7, g);
  // The awning: red and cream stripes with a scalloped edge.
  const int stripes = 6;
  // top and low bound the awning. Each of the six stripes is (w - 8) / 6 wide, its upper edge is
  // shifted 4 right, and it ends in a half-circle hanging below low, since cairo's arc from 0 to π
  // runs through the downward side in y-down coordinates.
  const double top = 6, low = 40;
  for (int i = 0; i < stripes; ++i) {
    const double x0 = 4 + i * (w - 8) / stripes, x1 = x0 + (w - 8) / stripes;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 4, top);
    cairo_line_to(cr, x1 + 4, top);
    cairo_line_to(cr, x1, low);
    cairo_arc(cr, (x0 + x1) / 2, low, (x1 - x0) / 2, 0, M_PI);
    cairo_close_path(cr);
    // Even stripes use the fifth gem colour and odd ones parchment. The shading runs 8 past low,
    // into the scallops.
    const Colour col = i % 2 ? palette::kParchmentTop : palette::kGem[4];
    fillShaded(cr, top, low + 8, col.scaled(1.1), col.scaled(0.85), 2);
  }
  // The sign: a golden coin.
  cairo_new_path(cr);
  // The coin spans rows 9 to 31, which is exactly the span its shading uses.
  cairo_arc(cr, w / 2, 20, 11, 0, 2 * M_PI);
  fillShaded(cr, 9, 31, palette::kGoldTop, palette::kGoldBottom, 2);
  lettering(cr, "$", w / 2, 20, 13, palette::kWhite, 1);
}

// The normal and pressed back buttons share one painter per map, differing only in the pressed
// flag passed on.
const SheetCells kMapIcons{MapIconsArt::kFile, {{"world-back", worldBackNormal},
                                                {"world-back-pressed", worldBackPressed},
                                                {"figure", figure},
                                                {"walk-1", walk1},
                                                {"walk-2", walk2},
                                                {"gnome", gnomeIcon},
                                                {"region-back", regionBackNormal},
                                                {"region-back-pressed", regionBackPressed},
                                                {"stall", stall}}};

// ---------------------------------------------------------------- badges

// A round badge on a stone base: the icons of regions and levels, shown at half size.
void badge(cairo_t* cr, const Cell& c, const Colour& colour) {
  // Layers, back to front: a shadow ellipse offset 2 right and 4 down at 35% opacity, then the
  // face shaded from 1.25 to 0.7 of colour, then a 35% white ring 8 and 6 inside the face, then a
  // highlight at the upper left.
  const double cx = c.width / 2, cy = c.height / 2;
  cairo_new_path(cr);
  ellipse(cr, cx + 2, cy + 4, c.width / 2 - 4, c.height / 2 - 5);
  rgb(cr, 0.15, 0.08, 0.02, 0.35);
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipse(cr, cx, cy + 1, c.width / 2 - 5, c.height / 2 - 5);
  fillShaded(cr, 4, c.height - 4, colour.scaled(1.25), colour.scaled(0.7), 3);
  cairo_new_path(cr);
  ellipse(cr, cx, cy + 1, c.width / 2 - 13, c.height / 2 - 11);
  setSource(cr, Colour{1, 1, 1, 0.35});
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  highlight(cr, cx - 18, cy - 10, 10, 4);
}

// The level icons, one per colour row: the unlock fireworks' colours, softened.
template <int Row>
void levelIcon(cairo_t* cr, const Cell& c) {
  // kRows has six colours, so Row must be 0 to 5. Each instantiation is a separate painter taking
  // only the context and the cell.
  constexpr Colour kRows[] = {{0.80, 0.80, 0.82}, {0.98, 0.90, 0.20}, {0.90, 0.22, 0.20},
                              {0.98, 0.58, 0.15}, {0.40, 0.85, 0.25}, {0.50, 0.30, 0.90}};
  badge(cr, c, kRows[Row]);
}

void meadowIcon(cairo_t* cr, const Cell& c) {
  badge(cr, c, palette::kGrassTop);
  drawCastle(cr, c.width / 2, c.height / 2 + 12, 0.33);
}
void forestIcon(cairo_t* cr, const Cell& c) {
  badge(cr, c, palette::kForestLight);
  // Two pines of heights 34 and 28 stand either side of the centre, both based 14 below it.
  drawPine(cr, c.width / 2 - 12, c.height / 2 + 14, 34, palette::kForestLight.scaled(1.4), palette::kForestDark);
  drawPine(cr, c.width / 2 + 10, c.height / 2 + 14, 28, palette::kForestLight.scaled(1.4), palette::kForestDark);
}
void minesIcon(cairo_t* cr, const Cell& c) {
  badge(cr, c, palette::kRockTop);
  cairo_new_path(cr);
  // The arc from π to 2π is the upper half of the circle, closed across its base into a cave
  // mouth. Its shading span, c.height / 2 - 2 to + 12, is exactly its top (centre + 12 minus
  // radius 14) and its base.
  cairo_arc(cr, c.width / 2, c.height / 2 + 12, 14, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  fillShaded(cr, c.height / 2 - 2, c.height / 2 + 12, palette::kCaveTop, palette::kCaveBottom, 2);
  drawGem(cr, c.width / 2 + 18, c.height / 2 + 2, 6, 3);
}

// ---------------------------------------------------------------- the world picture

// The world, seen from above like a storybook map: the castle's meadows at the bottom left, the
// Forest of Unrest across the middle, the mountains of the mines at the top right, the sea
// around, and dotted roads between them; the merchant's stall stands where a side road ends.
void worldPicture(cairo_t* cr, const Cell& c) {
  // Painted back to front: sea, wave crests, land, mountains, forest, flowers and castle, trees,
  // and finally the roads on top.
  const double w = c.width, h = c.height;
  cairo_rectangle(cr, 0, 0, w, h);
  fillShaded(cr, 0, h, palette::kWater.scaled(1.15), palette::kWater, 0);
  // Forty crests: each is the upper part of a radius-5 circle (1.15π to 1.85π), stroked at 35%
  // white, at positions from a generator seeded 11.
  Rng waves{11};
  for (int i = 0; i < 40; ++i) {
    const double x = waves.next() * w, y = waves.next() * h;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 5, M_PI * 1.15, M_PI * 1.85);
    rgb(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // The land.
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 470);
  cairo_curve_to(cr, -10, 360, 40, 260, 20, 150);
  cairo_curve_to(cr, 10, 70, 90, 20, 180, 28);
  cairo_curve_to(cr, 260, 20, 318, 40, 306, 140);
  cairo_curve_to(cr, 300, 240, 318, 330, 290, 420);
  cairo_curve_to(cr, 260, 478, 120, 482, 20, 470);
  cairo_close_path(cr);
  fillShaded(cr, 20, 480, palette::kGrassTop.scaled(1.1), palette::kGrassBottom.scaled(1.1), 2.5);
  // The mountains of the mines.
  drawMountain(cr, 210, 120, 120, 80, palette::kRockTop, palette::kRockBottom, true);
  drawMountain(cr, 275, 135, 90, 95, palette::kRockTop, palette::kRockBottom, true);
  drawMountain(cr, 150, 110, 80, 55, palette::kRockTop, palette::kRockBottom, false);
  // The forest.
  Rng trees{7};
  std::vector<Pt> pines;
  for (int i = 0; i < 34; ++i) {
    // 34 candidate positions. The clearing's centre, (205, 218), is fromScreen(205, 262), the
    // forest point of the road drawn below, so that stop stays free of trees.
    const double x = 120 + trees.next() * 170, y = 175 + trees.next() * 95;
    if (std::hypot(x - 205, y - 218) < 30) continue;  // a clearing for the forest's icon
    pines.push_back(Pt{x, y});
  }
  drawForest(cr, pines, 26);
  // The meadows and the castle.
  scatterFlowers(cr, 5, 60, 30, 300, 200, 150);
  drawCastle(cr, 55, 430, 0.55);
  drawLeafyTree(cr, 200, 380, 34, palette::kForestLight.scaled(1.3), palette::kForestLight);
  drawLeafyTree(cr, 245, 350, 28, palette::kForestLight.scaled(1.3), palette::kForestLight);
  // Roads: castle to meadows to forest to mines, and the side road to the merchant.
  const Colour road{1.0, 0.95, 0.75};
  // The road's castle end, (70, 420), is already in picture pixels; the others are converted
  // screen points. fromScreen(108, 150) is (108, 330), where the side road in the next call
  // branches off to (75, 160).
  drawDots(cr, {Pt{70, 420}, fromScreen(108, 150), fromScreen(205, 262), fromScreen(250, 378)}, road);
  drawDots(cr, {fromScreen(108, 150), fromScreen(75, 320)}, road);
}

const SheetCells kWorldCells{MapBackgroundArt::kWorld.path, {{"picture", worldPicture},
                                                             {"icon-0", meadowIcon},
                                                             {"icon-1", forestIcon},
                                                             {"icon-2", minesIcon}}};

// ---------------------------------------------------------------- the region pictures

// The level positions of each region, as the map file places them (screen points).
const std::vector<Pt> kMeadowLevels = {{60, 112},  {135, 140}, {215, 118}, {275, 168}, {222, 222},
                                       {140, 238}, {68, 290},  {128, 350}, {222, 372}};
// Nine meadow, six forest and five mine positions; each region's path passes through them in this
// order.
const std::vector<Pt> kForestLevels = {{250, 108}, {170, 146}, {84, 176}, {110, 256}, {200, 282}, {160, 372}};
const std::vector<Pt> kMinesLevels = {{70, 110}, {160, 150}, {250, 200}, {150, 276}, {170, 372}};

// Converts each point with fromScreen and keeps the order; for example, (60, 112) becomes (60,
// 368).
std::vector<Pt> inPicture(const std::vector<Pt>& screen) {
  std::vector<Pt> out;
  for (Pt p : screen) out.push_back(fromScreen(p.x, p.y));
  return out;
}

void meadowsPicture(cairo_t* cr, const Cell& c) {
  const double w = c.width, h = c.height;
  cairo_rectangle(cr, 0, 0, w, h);
  fillShaded(cr, 0, h, palette::kGrassTop.scaled(1.1), palette::kGrassBottom.scaled(1.15), 0);
  // The castle the hero leaves, far at the top.
  drawSky(cr, 0, 0, w, 70, palette::kSkyTop, palette::kSkyBottom);
  drawHills(cr, 0, w, 62, 6, 1.5, 1, 90, palette::kFarHill, palette::kGrassTop.scaled(1.1));
  drawCastle(cr, 255, 66, 0.4, 0.5);
  // A pond and scattered trees.
  cairo_new_path(cr);
  // The pond ellipse spans rows 230 to 270, which is the span its shading uses.
  ellipse(cr, 60, 250, 38, 20);
  fillShaded(cr, 230, 270, palette::kWater.scaled(1.2), palette::kWater, 2);
  // 90 flowers spread over the full width, in a band starting at row 80 and 400 tall. They are
  // drawn before the trees and the path, which cover them.
  scatterFlowers(cr, 21, 90, 0, 80, w, 400);
  drawLeafyTree(cr, 290, 300, 50, palette::kForestLight.scaled(1.3), palette::kForestLight);
  drawLeafyTree(cr, 30, 150, 46, palette::kForestLight.scaled(1.3), palette::kForestLight);
  drawLeafyTree(cr, 180, 200, 40, palette::kForestLight.scaled(1.3), palette::kForestLight);
  drawLeafyTree(cr, 280, 430, 44, palette::kForestLight.scaled(1.3), palette::kForestLight);
  // The path goes last so it stays visible above the flowers and trees.
  drawPath(cr, inPicture(kMeadowLevels), 12, palette::kDirtTop);
}

void forestPicture(cairo_t* cr, const Cell& c) {
  const double w = c.width, h = c.height;
  cairo_rectangle(cr, 0, 0, w, h);
  fillShaded(cr, 0, h, palette::kForestLight.scaled(0.9), palette::kForestDark.scaled(1.3), 0);
  Rng trees{17};
  // The path is drawn first; the candidate tests below keep pines off it, instead of relying on
  // draw order.
  const std::vector<Pt> levels = inPicture(kForestLevels);
  drawPath(cr, levels, 11, palette::kDirtBottom.scaled(1.1));
  std::vector<Pt> pines;
  for (int i = 0; i < 80; ++i) {
    // Each candidate is tested at its base (margin 30) and 20 rows higher (margin 24), and is also
    // rejected inside a box 120 wide, centred on x = 160, below row 400.
    const double x = trees.next() * w, y = 30 + trees.next() * (h - 30);
    // Keep the path, its levels and the back button clear.
    if (nearPath(levels, x, y + 0, 30) || nearPath(levels, x, y - 20, 24) || (y > 400 && std::abs(x - 160) < 60))
      continue;
    pines.push_back(Pt{x, y});
  }
  drawForest(cr, pines, 42);
  // Watching eyes in the dark between the trees.
  const Pt eyes[] = {{40, 70}, {280, 250}, {30, 330}};
  // Each pair's two eyes sit 5 either side of the point.
  for (Pt e : eyes) {
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      ellipse(cr, e.x + s * 5, e.y, 3, 2);
      rgb(cr, 1, 0.9, 0.2, 0.9);
      cairo_fill(cr);
    }
  }
}

void minesPicture(cairo_t* cr, const Cell& c) {
  const double w = c.width, h = c.height;
  cairo_rectangle(cr, 0, 0, w, h);
  fillShaded(cr, 0, h, palette::kCaveTop.scaled(1.6), palette::kCaveTop, 0);
  // Rock walls with glittering crystals.
  Rng rocks{23};
  const std::vector<Pt> stops = inPicture(kMinesLevels);
  for (int i = 0; i < 40; ++i) {
    // Every candidate takes three draws, and kept ones take twelve more for their six corners, so
    // which candidates are dropped shifts the values every later boulder gets.
    const double x = rocks.next() * w, y = rocks.next() * h, r = 10 + rocks.next() * 16;
    bool nearLevel = false;
    // A candidate within 30 of any level stop is skipped, leaving the stops on open ground.
    for (Pt p : stops) nearLevel = nearLevel || std::hypot(x - p.x, y - p.y) < 30;
    if (nearLevel) continue;
    // An angular boulder, lit from the top left.
    cairo_new_path(cr);
    for (int k = 0; k < 6; ++k) {
      // Six corners at 60-degree steps, each turned further by 0.5 × a draw, at 0.7 to 1.0 of r
      // scaled by a draw; the y offsets are flattened to 0.75.
      const double a = k * M_PI / 3 + rocks.next() * 0.5, rr = r * (0.7 + rocks.next() * 0.3);
      cairo_line_to(cr, x + rr * std::cos(a), y + rr * 0.75 * std::sin(a));
    }
    cairo_close_path(cr);
    fillShaded(cr, y - r, y + r, palette::kRockTop.scaled(0.85), palette::kRockBottom.scaled(0.6), 1.5);
  }
  Rng gems{29};
  // Fourteen gems whose kind alternates between 3 and 2 by parity.
  for (int i = 0; i < 14; ++i) drawGem(cr, gems.next() * w, gems.next() * h, 4 + gems.next() * 4, 3 - (i % 2));
  // The cart track between the levels: rails with sleepers.
  const std::vector<Pt> levels = inPicture(kMinesLevels);
  // Three strokes along the same points, each with drawPath's own dark edge: 16 wide in wood, 8
  // wide in rock, and a 3-wide light grey line on top.
  drawPath(cr, levels, 16, palette::kWoodBottom);
  drawPath(cr, levels, 8, palette::kRockBottom.scaled(0.9));
  drawPath(cr, levels, 3, Colour{0.75, 0.75, 0.78});
  // Lanterns.
  for (Pt l : {Pt{30, 200}, Pt{290, 330}, Pt{90, 420}}) softDisc(cr, l.x, l.y, 22, Colour{1.0, 0.8, 0.4}, 0.6);
}

// A region picture and its six level icons.
SheetCells regionCells(const char* sheet, CellPainter picture) {
  // Every region sheet gets the same six level badges, one per row colour; only the picture
  // painter differs.
  return SheetCells(sheet, {{"picture", picture},
                            {"icon-0", levelIcon<0>},
                            {"icon-1", levelIcon<1>},
                            {"icon-2", levelIcon<2>},
                            {"icon-3", levelIcon<3>},
                            {"icon-4", levelIcon<4>},
                            {"icon-5", levelIcon<5>}});
}
const SheetCells kMeadowCells = regionCells(MapBackgroundArt::kMeadows.path, meadowsPicture);
const SheetCells kForestCells = regionCells(MapBackgroundArt::kForest.path, forestPicture);
const SheetCells kMinesCells = regionCells(MapBackgroundArt::kMines.path, minesPicture);

// ---------------------------------------------------------------- story pictures

// Every page is a painted vignette in a rounded frame.
void frame(cairo_t* cr, const Cell& c) {
  cairo_new_path(cr);
  // The frame is inset 3 and stroked 4 wide, so its outer edge falls 1 inside the cell.
  roundedRect(cr, 3, 3, c.width - 6, c.height - 6, 14);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void skyAndHills(cairo_t* cr, const Cell& c, const Colour& skyTop, const Colour& skyLow) {
  // The sky fills the page; far hills from row 170 and near hills from row 200 cover its lower
  // part. Every page calls frame last, so the border lies on top.
  drawSky(cr, 0, 0, c.width, c.height, skyTop, skyLow);
  drawHills(cr, 0, c.width, 170, 10, 1.2, 0.4, c.height, palette::kFarHill, palette::kFarHill.scaled(0.9));
  drawHills(cr, 0, c.width, 200, 8, 0.9, 2.0, c.height, palette::kGrassTop, palette::kGrassBottom);
}

HeroPose strideLeft() {
  // walking(0) with the cape raised from 30 to 35.
  HeroPose p = walking(0);
  p.cape = 35;
  return p;
}

// The introduction: the castle at sunrise; setting out with Lune; the five gems; the map.
void introCastle(cairo_t* cr, const Cell& c) {
  skyAndHills(cr, c, Colour{0.98, 0.75, 0.50}, Colour{0.78, 0.90, 1.0});
  // A soft sun of radius 60 is drawn before the castle, so the castle stands in front of it.
  softDisc(cr, 190, 120, 60, Colour{1.0, 0.95, 0.7}, 0.7);
  drawCastle(cr, 128, 180, 1.3);
  drawCloud(cr, 60, 50, 70);
  frame(cr, c);
}
void introSettingOut(cairo_t* cr, const Cell& c) {
  skyAndHills(cr, c, palette::kSkyTop, palette::kSkyBottom);
  drawCastle(cr, 210, 172, 0.5, 0.6);
  drawHero(cr, 110, 225, 2.4, strideLeft());
  drawLune(cr, 170, 110, 10);
  frame(cr, c);
}
void introGems(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kNightSky, palette::kNight);
  for (int g = 0; g < 5; ++g) {
    // Five gems 44 apart from x = 40, alternating 20 above and below row 128: x = 40, 84, 128,
    // 172, 216 and y = 108, 148, 108, 148, 108.
    const double x = 40 + g * 44, y = 128 + (g % 2 ? 20 : -20);
    softDisc(cr, x, y, 34, palette::kGem[g], 0.6);
    drawGem(cr, x, y, 18, g);
  }
  frame(cr, c);
}
void introMap(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kWoodTop, palette::kWoodBottom);
  cairo_new_path(cr);
  // A 200 by 184 parchment on the wooden backdrop. The dotted route ends at (200, 70), where a
  // star is filled gold over rows 56 to 84, 14 either side of its centre.
  roundedRect(cr, 28, 36, 200, 184, 10);
  fillShaded(cr, 36, 220, palette::kParchmentTop, palette::kParchmentBottom, 2.5);
  drawDots(cr, {Pt{60, 190}, Pt{110, 140}, Pt{150, 170}, Pt{200, 70}}, palette::kGem[4]);
  starPath(cr, 200, 70, 5, 14, 6);
  fillShaded(cr, 56, 84, palette::kGoldTop, palette::kGoldBottom, 2);
  drawHero(cr, 66, 196, 0.9, standing());
  frame(cr, c);
}

// The forest: the road away from home; Lune's promise; the dark forest; its ruler.
void forestRoad(cairo_t* cr, const Cell& c) {
  skyAndHills(cr, c, palette::kSkyTop, palette::kSkyBottom);
  drawCastle(cr, 60, 172, 0.5, 0.6);
  cairo_new_path(cr);
  cairo_move_to(cr, 60, 200);
  // An 18-wide dirt stroke from below the castle at (60, 200) to (200, 256).
  cairo_curve_to(cr, 120, 210, 140, 230, 200, 256);
  setSource(cr, palette::kDirtTop);
  cairo_set_line_width(cr, 18);
  cairo_stroke(cr);
  drawHero(cr, 160, 236, 1.8, strideLeft());
  frame(cr, c);
}
void forestPromise(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kNightSky, palette::kNight);
  drawLune(cr, 150, 100, 22);
  HeroPose p = standing();
  // Only the front arm differs from standing.
  p.frontArm = 120;
  drawHero(cr, 90, 230, 2.4, p);
  frame(cr, c);
}
void forestDark(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kForestDark.scaled(1.4), palette::kForestDark.scaled(0.6));
  Rng trees{41};
  std::vector<Pt> pines;
  // 14 pines from a generator seeded 41, spread across the width between row 120 and 140 rows
  // below it; drawForest sorts them before drawing.
  for (int i = 0; i < 14; ++i) pines.push_back(Pt{trees.next() * c.width, 120 + trees.next() * 140});
  drawForest(cr, pines, 100);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    // A pair of red eyes at x = 114 and 142 on row 110, drawn over the trees.
    ellipse(cr, 128 + s * 14, 110, 8, 5);
    rgb(cr, 1, 0.3, 0.1, 0.95);
    cairo_fill(cr);
  }
  frame(cr, c);
}
void forestRuler(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kForestLight, palette::kForestDark);
  // Barlok: an old tree with a stern face.
  cairo_new_path(cr);
  // The trunk widens from 60 across at the top (100 to 160) to 96 at the base (80 to 176). The
  // crown ellipse, spanning rows 10 to 110, is drawn over its top.
  cairo_move_to(cr, 80, 256);
  cairo_curve_to(cr, 90, 180, 70, 120, 100, 70);
  cairo_line_to(cr, 160, 70);
  cairo_curve_to(cr, 186, 120, 166, 180, 176, 256);
  cairo_close_path(cr);
  fillShaded(cr, 70, 256, palette::kWoodTop, palette::kWoodBottom, 3);
  cairo_new_path(cr);
  ellipse(cr, 128, 60, 80, 50);
  fillShaded(cr, 10, 110, palette::kForestLight.scaled(1.3), palette::kForestDark, 3);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    // Brows run from 30 out to 10 out, dropping 8 toward the middle. The eye discs below are
    // filled with the outline colour still set for the brows.
    cairo_move_to(cr, 128 + s * 30, 118);
    cairo_line_to(cr, 128 + s * 10, 126);
    setSource(cr, palette::kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 128 + s * 18, 136, 5, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  // The mouth reuses that colour and the 4-wide line. An arc from 1.15π to 1.85π is the top of its
  // circle, so it bows upward.
  cairo_arc(cr, 128, 180, 14, M_PI * 1.15, M_PI * 1.85);
  cairo_stroke(cr);
  frame(cr, c);
}

// The end of the forest: Devuzar falls; the fall through the ground; the hat; the mine shaft.
void devuzarFalls(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kForestLight, palette::kForestDark);
  // Devuzar, the great beast, knocked flat: body, head with ears, shut eyes, claws.
  const Colour fur{0.45, 0.30, 0.20}, furDark{0.25, 0.15, 0.10};
  cairo_new_path(cr);
  // Body first, then claws, ears and head, so each later shape covers the earlier ones.
  ellipse(cr, 160, 200, 80, 38);
  fillShaded(cr, 162, 238, fur, furDark, 3);
  for (int claw = 0; claw < 2; ++claw) {
    cairo_new_path(cr);
    ellipse(cr, 120 + claw * 70, 236, 16, 8);
    fillShaded(cr, 228, 244, fur.scaled(1.2), furDark, 2.5);
  }
  for (double ear : {70.0, 104.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, ear, 152, 10, 0, 2 * M_PI);
    fillShaded(cr, 142, 162, fur, furDark, 2.5);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 88, 180, 30, 0, 2 * M_PI);
  fillShaded(cr, 150, 210, fur.scaled(1.2), furDark, 3);
  for (double eye : {78.0, 100.0}) {
    // Each shut eye is two crossed strokes, for d = -1 and d = 1, spanning 8 across and 8 down
    // around row 174.
    for (int d = -1; d <= 1; d += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, eye - 4, 174 - d * 4);
      cairo_line_to(cr, eye + 4, 174 + d * 4);
      setSource(cr, palette::kOutline);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
  ellipse(cr, 88, 194, 9, 6);
  fillShaded(cr, 188, 200, Colour{0.35, 0.25, 0.2}, furDark, 2);
  // Eight small stars 22 apart, cycling through rows 90, 110 and 130.
  for (int i = 0; i < 8; ++i) {
    starPath(cr, 60 + i * 22, 90 + (i % 3) * 20, 4, 8, 3);
    rgb(cr, 1, 0.95, 0.7, 0.9);
    cairo_fill(cr);
  }
  drawHero(cr, 222, 170, 1.5, standing(), -1);
  frame(cr, c);
}
void fallingDown(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kCaveTop.scaled(1.5), palette::kCaveBottom);
  for (int i = 0; i < 10; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 30 + i * 22, 20);
    cairo_line_to(cr, 30 + i * 22, 60 + (i % 3) * 30);
    rgb(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_save(cr);
  // The hero is drawn in a frame moved to (128, 150) and turned 0.6 radians, so he tumbles. The
  // restore returns to upright before the border.
  cairo_translate(cr, 128, 150);
  cairo_rotate(cr, 0.6);
  drawHero(cr, 0, 40, 1.6, walking(1));
  cairo_restore(cr);
  frame(cr, c);
}
void dustingHat(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kCaveTop.scaled(1.3), palette::kCaveBottom);
  softDisc(cr, 128, 60, 70, Colour{1.0, 0.95, 0.8}, 0.35);
  HeroPose p = standing();
  p.frontArm = 150;
  drawHero(cr, 128, 236, 2.6, p);
  // Six dust puffs 12 apart, alternating between rows 90 and 100.
  for (int i = 0; i < 6; ++i) softDisc(cr, 100 + i * 12, 90 + (i % 2) * 10, 8, Colour{0.8, 0.75, 0.7}, 0.6);
  frame(cr, c);
}
void mineShaft(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kCaveTop.scaled(1.2), palette::kCaveBottom);
  // The shaft's timber frame is an open stroke of two posts and a beam, not closed along the
  // bottom.
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 256);
  cairo_line_to(cr, 40, 90);
  cairo_line_to(cr, 216, 90);
  cairo_line_to(cr, 216, 256);
  cairo_set_line_width(cr, 16);
  setSource(cr, palette::kWoodBottom);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // Six planks step down 18 apart, widening by 12 each while moving 6 left, so all stay centred
    // on x = 128: 90 - 6i + (76 + 12i) / 2 = 128.
    cairo_rectangle(cr, 90 - i * 6, 150 + i * 18, 76 + i * 12, 5);
    setSource(cr, palette::kWoodTop);
    cairo_fill(cr);
  }
  softDisc(cr, 190, 120, 26, Colour{1.0, 0.8, 0.4}, 0.8);
  frame(cr, c);
}

// The end of the mines: the light at the tunnel's end; the burning village ahead.
void tunnelLight(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, palette::kCaveTop, palette::kCaveBottom);
  softDisc(cr, 170, 110, 90, Colour{1.0, 0.98, 0.9}, 0.95);
  // Five gems of kind 3, 18 apart, alternating between rows 220 and 210.
  for (int i = 0; i < 5; ++i) drawGem(cr, 40 + i * 18, 220 - (i % 2) * 10, 7, 3);
  drawHero(cr, 90, 236, 1.8, strideLeft());
  frame(cr, c);
}
void burningVillage(cairo_t* cr, const Cell& c) {
  drawSky(cr, 0, 0, c.width, c.height, Colour{0.45, 0.12, 0.10}, palette::kFire);
  for (int i = 0; i < 6; ++i) {
    // Six houses 40 apart from x = 30. Each 28-wide outline has walls from row 200 up to 176 and a
    // peak at 160, with a fire glow centred 10 above the peak.
    const double x = 30 + i * 40;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 14, 200);
    cairo_line_to(cr, x - 14, 176);
    cairo_line_to(cr, x, 160);
    cairo_line_to(cr, x + 14, 176);
    cairo_line_to(cr, x + 14, 200);
    cairo_close_path(cr);
    fillShaded(cr, 160, 200, Colour{0.3, 0.15, 0.12}, Colour{0.15, 0.08, 0.06}, 2);
    softDisc(cr, x, 150, 22, palette::kFire.scaled(1.3), 0.8);
  }
  drawHills(cr, 0, c.width, 215, 6, 1, 0, c.height, Colour{0.3, 0.2, 0.12}, Colour{0.15, 0.1, 0.06});
  drawHero(cr, 60, 250, 1.4, standing(), -1);
  frame(cr, c);
}

// Each sheet pairs its page names with painters in story order.
const SheetCells kIntroCells{StoryPanelsArt::kWorldIntro.path, {{"page-1", introCastle},
                                                                {"page-2", introSettingOut},
                                                                {"page-3", introGems},
                                                                {"page-4", introMap}}};
const SheetCells kForestIntroCells{StoryPanelsArt::kForestIntro.path, {{"page-1", forestRoad},
                                                                       {"page-2", forestPromise},
                                                                       {"page-3", forestDark},
                                                                       {"page-4", forestRuler}}};
const SheetCells kEndOfForestCells{StoryPanelsArt::kEndOfForest.path, {{"page-1", devuzarFalls},
                                                                       {"page-2", fallingDown},
                                                                       {"page-3", dustingHat},
                                                                       {"page-4", mineShaft}}};
const SheetCells kEndOfMinesCells{StoryPanelsArt::kEndOfMines.path,
                                  {{"page-1", tunnelLight}, {"page-2", burningVillage}}};

}  // namespace
}  // namespace art
