// The ranch's pictures: the critter sheet (two eggs, the four stages of the trihorn and of the stump
// crab in their walk and eat frames, the hunger sign), the ranch scene sheet (the pen, its buttons,
// food icons, coin bar, gnome and pellets) and the ranch's tutorial pages. The two critters are
// parametric: a stage is a line of proportions and a frame a line of pose values, all drawn facing
// left by one painter per kind.
#include <cmath>
#include <string>

#include "Sheet.h"
#include "art/CrittersArt.h"
#include "art/RanchSceneArt.h"
#include "art/RanchTutorialArt.h"

namespace art {

namespace {

using namespace palette;

// The pen's grass: the turf of the story world's ground, in the ranch's sunnier light.
const Colour kMeadow = kTurf.scaled(1.2);

// Fills the current path top-lit in the colour and outlines it, in the ranch's softer light and
// finer line than the story figures'.
void softFill(cairo_t* cr, const Colour& c, double y0, double y1, double outline = 1.5) {
  shade(cr, y0, y1, c.scaled(1.2), c.scaled(0.82), kOutline, outline);
}

void dot(cairo_t* cr, double x, double y, double r, const Colour& c, double a = 1) {
  cairo_new_path(cr);
  ellipse(cr, x, y, r, r);
  setSource(cr, c, a);
  cairo_fill(cr);
}

// An eye looking left: white, a dark pupil and a glint.
void eye(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  ellipse(cr, x, y, r, r);
  setSource(cr, kWhite);
  cairo_fill_preserve(cr);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  dot(cr, x - r * 0.3, y + r * 0.1, r * 0.55, kOutline);
  dot(cr, x - r * 0.5, y - r * 0.25, r * 0.22, kWhite);
}

// Draws in a box of the given design size stretched over the cell, one pixel clear on every side: the
// stump crab's baby and kid eat frames share a row of the sheet, which each leaves empty.
template <class Draw>
void inBox(cairo_t* cr, const Cell& c, double designW, double designH, Draw draw) {
  cairo_save(cr);
  cairo_translate(cr, 1, 1);
  cairo_scale(cr, (c.width - 2) / designW, (c.height - 2) / designH);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw();
  cairo_restore(cr);
}

// ---------------------------------------------------------------- the trihorn

// Proportions of a stage: young ones have big heads and stubs for horns; the old one is darker,
// with long pale horns and a wide frill.
struct TrihornStage {
  double head, body, horns, frill, hide;
};
constexpr TrihornStage kTrihornStages[4] = {
    {1.18, 0.86, 0.35, 0.75, 1.18},
    {1.10, 0.93, 0.60, 0.90, 1.08},
    {1.00, 1.00, 0.90, 1.00, 1.00},
    {0.98, 1.04, 1.20, 1.12, 0.84},
};

// A frame: the walk phase (legs and bob), how far the head dips and whether the jaw is open.
struct CritterPose {
  double phase;
  double dip;
  bool open;
};
// The walk's six phases; the trihorn stands in its third frame, the stump crab in its first, so
// those two phases are the standing pose.
constexpr double kWalkStep = 2 * M_PI / 6;
CritterPose walkPose(int frame, int standing) { return {(frame - standing) * kWalkStep, 0, false}; }
constexpr CritterPose kEatPoses[4] = {{0, 10, true}, {0, 16, false}, {0, 12, true}, {0, 17, false}};

// In a 38 x 32 box facing left, the ground at the box's bottom; the mouth near the bottom-left corner.
void drawTrihorn(cairo_t* cr, const TrihornStage& s, const CritterPose& p) {
  const Colour hide = kTrihornHide.scaled(s.hide), dark = hide.scaled(0.68), belly = hide.scaled(1.3);
  const double ground = 31.5, bob = 0.7 * std::fabs(std::sin(p.phase));
  const double bx = 23.5, by = 19 - bob, brx = 10.5 * s.body, bry = 7.6 * s.body;
  // Legs: (x, phase offset, near); far legs first, darker, behind the body.
  struct Leg {
    double x, offset;
    bool near;
  };
  const Leg legs[4] = {{19, M_PI, false}, {30, 0, false}, {16.5, 0, true}, {27.5, M_PI, true}};
  auto leg = [&](const Leg& l) {
    const double swing = std::sin(p.phase + l.offset), lift = 1.6 * std::max(0.0, std::cos(p.phase + l.offset));
    const double top = by + bry * 0.3, foot = ground - 1.8 - lift * (1 - std::fabs(swing));
    limb(cr, {{l.x, top}, {l.x - 2.4 * swing, foot}}, 3.9, l.near ? hide : dark, 1.1);
  };
  for (const Leg& l : legs)
    if (!l.near) leg(l);
  // Tail, swaying with the walk.
  cairo_new_path(cr);
  const double sway = std::sin(p.phase) * 1.2;
  cairo_move_to(cr, bx + brx * 0.75, by - 2.5);
  cairo_curve_to(cr, bx + brx + 2, by - 1 + sway, 35.5, by + 2 + sway, 36.5, by + 4 + sway);
  cairo_curve_to(cr, 33.5, by + 4.5 + sway, bx + brx, by + 4, bx + brx * 0.7, by + 3.5);
  cairo_close_path(cr);
  softFill(cr, hide, by - 3, by + 6, 1.1);
  // Body with its pale belly and a row of darker back spots.
  cairo_new_path(cr);
  ellipse(cr, bx, by, brx, bry);
  softFill(cr, hide, by - bry, by + bry);
  cairo_save(cr);
  cairo_new_path(cr);
  ellipse(cr, bx, by, brx - 0.8, bry - 0.8);
  cairo_clip(cr);
  cairo_new_path(cr);
  ellipse(cr, bx - 1, by + bry * 0.8, brx * 0.85, bry * 0.45);
  setSource(cr, belly, 0.9);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) dot(cr, bx - 3 + i * 4.5, by - bry * 0.5, 1.4, dark, 0.8);
  cairo_restore(cr);
  highlight(cr, bx + 1, by - bry * 0.62, brx * 0.35, bry * 0.18);
  for (const Leg& l : legs)
    if (l.near) leg(l);

  // The head turns down about the neck as it eats.
  const double hs = s.head;
  cairo_save(cr);
  cairo_translate(cr, 16, by + 1);
  cairo_rotate(cr, -p.dip * kDeg);
  cairo_translate(cr, -16, -(by + 1));
  const double hx = 11, hy = by + 2;
  // Frill: a scalloped disc standing up behind the head.
  const double fr = 6.8 * s.frill, fx = hx + 3.5, fy = hy - 4;
  cairo_new_path(cr);
  for (int i = 0; i < 14; ++i) {
    const double a = i * 2 * M_PI / 14, rad = i % 2 ? fr * 0.86 : fr;
    cairo_line_to(cr, fx + std::cos(a) * rad, fy + std::sin(a) * rad);
  }
  cairo_close_path(cr);
  softFill(cr, kTrihornFrill, fy - fr, fy + fr, 1.2);
  dot(cr, fx, fy, fr * 0.45, kTrihornFrill.scaled(0.8), 0.8);
  // Brow horns pointing forward and up, the far one first.
  const double hl = 6.5 * s.horns + 2;
  for (double dx : {2.2, -0.5}) {
    const double baseX = hx + dx, baseY = hy - 4.2 * hs;
    cairo_new_path(cr);
    cairo_move_to(cr, baseX - 1.6, baseY + 0.6);
    cairo_curve_to(cr, baseX - hl * 0.5, baseY - 0.5, baseX - hl * 0.8, baseY - hl * 0.4, baseX - hl, baseY - hl * 0.7);
    cairo_curve_to(cr, baseX - hl * 0.5, baseY - hl * 0.6, baseX + 0.5, baseY - 1.5, baseX + 1.8, baseY);
    cairo_close_path(cr);
    const Colour horn = dx > 1 ? kIvory.scaled(0.85) : kIvory;
    shade(cr, baseY - hl, baseY + 1, horn, horn.scaled(s.hide < 0.9 ? 0.7 : 0.85), kOutline, 1.1);
  }
  // Head and snout.
  cairo_new_path(cr);
  ellipse(cr, hx, hy, 6.2 * hs, 5.2 * hs);
  softFill(cr, hide, hy - 5.2 * hs, hy + 5.2 * hs);
  cairo_new_path(cr);
  ellipse(cr, hx - 5.6 * hs, hy + 2.2 * hs, 4.0 * hs, 3.2 * hs);
  softFill(cr, hide.scaled(1.08), hy - 1, hy + 5.4 * hs, 1.2);
  // Nose horn.
  cairo_new_path(cr);
  const double nx = hx - 7.4 * hs, ny = hy - 0.2 * hs, nl = 1.5 + s.horns * 2;
  cairo_move_to(cr, nx - 1.2, ny + 0.8);
  cairo_line_to(cr, nx - 1.6, ny - nl);
  cairo_line_to(cr, nx + 1.4, ny + 0.6);
  cairo_close_path(cr);
  shade(cr, ny - nl, ny + 1, kIvory, kIvory.scaled(0.85), kOutline, 1);
  // Mouth: a line, or open to eat.
  cairo_new_path(cr);
  if (p.open) {
    ellipse(cr, hx - 7.2 * hs, hy + 4.0 * hs, 2.0 * hs, 1.3 * hs);
    setSource(cr, Colour{0.45, 0.12, 0.10});
    cairo_fill_preserve(cr);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, hx - 9.0 * hs, hy + 3.6 * hs);
    cairo_curve_to(cr, hx - 7 * hs, hy + 4.4 * hs, hx - 5 * hs, hy + 4.4 * hs, hx - 3.5 * hs, hy + 3.8 * hs);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  eye(cr, hx - 1.6 * hs, hy - 1.0 * hs, 2.1 * hs);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- the stump crab

// Young crabs are small stumps with big eyes and a sprout; the old one is dark, mossy and carries
// a mushroom.
struct CrabStage {
  double stump, eyes, claws, bark;
  int leaves;
  bool mushroom;
};
constexpr CrabStage kCrabStages[4] = {
    {0.80, 1.30, 0.80, 1.12, 1, false},
    {0.90, 1.15, 0.90, 1.05, 2, false},
    {1.00, 1.00, 1.00, 1.00, 2, false},
    {1.04, 0.95, 1.08, 0.80, 0, true},
};

// A claw: an arm from the shoulder and a round pincer with its notch, open or shut.
void claw(cairo_t* cr, double shoulderX, double shoulderY, double tipX, double tipY, double size, bool open,
          double side) {
  const Colour red = kCrabClaw;
  limb(cr, {{shoulderX, shoulderY}, {(shoulderX + tipX) / 2 + side * 1.5, (shoulderY + tipY) / 2 - 1}, {tipX, tipY}}, 2,
       red.scaled(0.9), 1);
  cairo_new_path(cr);
  ellipse(cr, tipX, tipY, size, size * 0.9);
  softFill(cr, red, tipY - size, tipY + size, 1.1);
  // The notch between the two blades, towards the ground and the front.
  cairo_new_path(cr);
  cairo_move_to(cr, tipX - side * size * 0.1, tipY);
  cairo_line_to(cr, tipX - side * size * 1.1, tipY + size * (open ? 0.9 : 0.35));
  if (open) cairo_line_to(cr, tipX - side * size * 1.1, tipY - size * 0.2);
  cairo_close_path(cr);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  dot(cr, tipX - size * 0.35, tipY - size * 0.4, size * 0.3, kWhite, 0.5);
}

// In a 40 x 34 box facing left: a tree stump walking on six legs, claws in front, the mouth under it.
void drawStumpCrab(cairo_t* cr, const CrabStage& s, const CritterPose& p) {
  const Colour bark = kBark.scaled(s.bark), barkDark = kBarkDark.scaled(s.bark), legs = kCrabClaw.scaled(0.75);
  const double ground = 33.5, bob = 0.6 * std::fabs(std::sin(p.phase));
  const double cx = 20, halfW = 8.5 * s.stump, bottom = 24.5 - bob, top = bottom - 14.5 * s.stump;
  // Six legs, three a side, lifted in turn, under the stump.
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 3; ++i) {
      const double ph = p.phase + i * 2.1 + (side > 0 ? M_PI : 0);
      const double lift = 1.8 * std::max(0.0, std::sin(ph));
      const double hipX = cx + side * (halfW - 3 + i * 1.2), hipY = bottom - 1;
      const double footX = cx + side * (halfW + 3 + i * 3.2), footY = ground - 1 - lift;
      limb(cr, {{hipX, hipY}, {(hipX + footX) / 2 + side * 1.5, hipY - 1 - lift * 0.5}, {footX, footY}}, 1.4, legs,
           0.9);
    }
  }
  // The stump: bark sides with grooves, a cut top with rings.
  const double topRy = 2.8 * s.stump;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - halfW, top);
  cairo_line_to(cr, cx - halfW - 1.2, bottom);
  cairo_curve_to(cr, cx - halfW + 2, bottom + 2.5, cx + halfW - 2, bottom + 2.5, cx + halfW + 1.2, bottom);
  cairo_line_to(cr, cx + halfW, top);
  cairo_close_path(cr);
  softFill(cr, bark, top, bottom + 3);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - halfW, top, halfW * 2, bottom - top + 2);
  cairo_clip(cr);
  for (double gx : {-5.5, -2.0, 2.0, 5.5}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + gx * s.stump, top + 2);
    cairo_curve_to(cr, cx + gx * s.stump + 0.8, top + 6, cx + gx * s.stump - 0.8, bottom - 5, cx + gx * s.stump,
                   bottom + 1);
    setSource(cr, barkDark, 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  highlight(cr, cx - halfW * 0.45, top + (bottom - top) * 0.45, 1.6, (bottom - top) * 0.25);
  cairo_new_path(cr);
  ellipse(cr, cx, top, halfW, topRy);
  shade(cr, top - topRy, top + topRy, kCutWood.scaled(1.08), kCutWood.scaled(0.9), kOutline, 1.2);
  for (double r : {0.6, 0.3}) {
    cairo_new_path(cr);
    ellipse(cr, cx + 0.5, top, halfW * r, topRy * r);
    setSource(cr, kBarkDark, 0.45);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  // What grows on top: leaves when young, a mushroom and moss when old.
  if (s.mushroom) {
    limb(cr, {{cx + 4, top + 0.5}, {cx + 4.5, top - 2.5}}, 1.6, kCutWood, 0.8);
    cairo_new_path(cr);
    cairo_arc(cr, cx + 4.5, top - 2.5, 3.6, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    softFill(cr, Colour{0.85, 0.2, 0.18}, top - 6.5, top - 2.5, 1);
    dot(cr, cx + 3.5, top - 4.5, 0.7, kWhite);
    dot(cr, cx + 6, top - 3.8, 0.6, kWhite);
    for (double mx : {-6.5, 1.0, 7.0}) dot(cr, cx + mx, top + 2, 1.5, Colour{0.55, 0.66, 0.45}, 0.95);
  } else {
    for (int i = 0; i < s.leaves; ++i) {
      const double lx = cx + 3 + i * 2.5, dir = i ? 1 : -1;
      limb(cr, {{lx, top}, {lx + dir * 0.5, top - 3.5}}, 0.9, kTurfDark, 0.6);
      cairo_new_path(cr);
      ellipse(cr, lx + dir * 2.6, top - 4.2, 2.4, 1.4);
      softFill(cr, kMeadow, top - 5.6, top - 2.8, 0.8);
    }
  }
  // Eyes on short stalks at the front (left) of the cut top.
  const double er = 2.2 * s.eyes;
  for (double ex : {-5.0, -1.0}) {
    const double stalkX = cx + ex * s.stump, eyeY = top - 2.5 - er;
    limb(cr, {{stalkX + 0.4, top}, {stalkX, eyeY}}, 1.1, kCrabClaw, 0.7);
    eye(cr, stalkX, eyeY, er);
  }
  // Mouth under the stump, in the middle; when it eats, a claw brings the food to it.
  cairo_new_path(cr);
  if (p.open) {
    ellipse(cr, cx, bottom + 3, 2.2, 1.5);
    setSource(cr, Colour{0.45, 0.12, 0.10});
    cairo_fill_preserve(cr);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, cx - 2.2, bottom + 2.6);
    cairo_curve_to(cr, cx - 1, bottom + 3.6, cx + 1, bottom + 3.6, cx + 2.2, bottom + 2.6);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  const double size = 3.3 * s.claws, swing = std::sin(p.phase) * 0.8;
  // Eating, one claw after the other comes to the mouth.
  const bool leftFeeds = p.dip > 0 && p.dip < 14, rightFeeds = p.dip >= 14;
  const double lx = leftFeeds ? cx - 4.5 : cx - halfW - 4.5 + swing, ly = leftFeeds ? bottom + 4 : bottom - 1;
  const double rx = rightFeeds ? cx + 4.5 : cx + halfW + 4.5 - swing, ry = rightFeeds ? bottom + 4 : bottom - 1;
  claw(cr, cx - halfW + 0.5, bottom - 7, lx, ly, size, p.open && leftFeeds, -1);
  claw(cr, cx + halfW - 0.5, bottom - 7, rx, ry, size, p.open && rightFeeds, 1);
}

// ---------------------------------------------------------------- eggs and the hunger sign

// The trihorn's egg: pale, spotted in its hide colour, three horn nubs on top.
void drawTrihornEgg(cairo_t* cr, const Cell& c) {
  inBox(cr, c, 33, 27, [&] {
    for (double hx : {9.5, 16.5, 23.5}) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx - 2.5, 7);
      cairo_line_to(cr, hx - 1, 1);
      cairo_line_to(cr, hx + 2.5, 7);
      cairo_close_path(cr);
      shade(cr, 1, 7, kIvory, kIvory.scaled(0.85), kOutline, 1.1);
    }
    cairo_new_path(cr);
    ellipse(cr, 16.5, 15.5, 15.2, 10.6);
    shade(cr, 5, 26, kEggshell, kEggshell.scaled(0.82), kOutline, 1.6);
    for (auto [x, y, r] : {std::tuple{9.0, 13.0, 2.2}, {20.0, 11.0, 1.8}, {25.0, 18.0, 2.4}, {14.0, 20.0, 1.6}})
      dot(cr, x, y, r, kTrihornHide, 0.8);
    highlight(cr, 11, 10, 4.5, 2.2);
  });
}

// The stump crab's egg is an acorn: a brown nut under a scaly cap with its stem.
void drawAcorn(cairo_t* cr, const Cell& c) {
  inBox(cr, c, 27, 34, [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 14);
    cairo_curve_to(cr, 2, 24, 8, 31, 13.5, 33.5);
    cairo_curve_to(cr, 19, 31, 25, 24, 24, 14);
    cairo_close_path(cr);
    shade(cr, 12, 34, Colour{0.78, 0.52, 0.25}, Colour{0.52, 0.30, 0.12}, kOutline, 1.5);
    highlight(cr, 9, 19, 2.2, 4.5);
    cairo_new_path(cr);
    ellipse(cr, 13.5, 12, 12.5, 6.5);
    shade(cr, 5.5, 18.5, kBark.scaled(1.15), kBarkDark, kOutline, 1.5);
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, 13.5, 12, 11.5, 5.5);
    cairo_clip(cr);
    for (double x = -4; x < 30; x += 3.5) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, 4);
      cairo_line_to(cr, x + 8, 20);
      cairo_move_to(cr, x + 8, 4);
      cairo_line_to(cr, x, 20);
      setSource(cr, kBarkDark, 0.6);
      cairo_set_line_width(cr, 0.7);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    limb(cr, {{13.5, 6}, {14.5, 1.5}}, 2, kBark, 0.9);
  });
}

// A thought bubble with a sweet and a filling pellet in it, rising from the critter below.
void drawHunger(cairo_t* cr, const Cell& c) {
  inBox(cr, c, 38, 43, [&] {
    cairo_new_path(cr);
    for (auto [x, y, r] : {std::tuple{11.0, 14.0, 8.5},
                           {19.0, 9.5, 9.0},
                           {27.5, 14.0, 8.5},
                           {19.0, 21.0, 9.0},
                           {11.5, 21.0, 6.5},
                           {27.0, 21.0, 6.5}})
      ellipse(cr, x, y, r, r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    setSource(cr, kWhite);
    cairo_fill(cr);
    dot(cr, 15, 34, 3.2, kOutline);
    dot(cr, 15, 34, 2.1, kWhite);
    dot(cr, 12, 40.5, 2.1, kOutline);
    dot(cr, 12, 40.5, 1.2, kWhite);
    for (auto [x, y, col] : {std::tuple{14.5, 17.5, kSweetPellet},
                             {19.5, 19.5, kSweetPellet},
                             {17.0, 13.5, kSweetPellet},
                             {24.0, 16.0, kFillingPellet},
                             {27.0, 19.5, kFillingPellet}}) {
      cairo_new_path(cr);
      ellipse(cr, x, y, 3, 2.6);
      softFill(cr, col, y - 2.6, y + 2.6, 1);
      dot(cr, x - 1, y - 1, 0.8, kWhite, 0.7);
    }
  });
}

// ---------------------------------------------------------------- the critter sheet's cells

// "<stage>-walk-<n>" and "<stage>-eat-<n>": the stage's row of the table and the frame's pose.
struct Frame {
  bool trihorn;
  int stage;
  CritterPose pose;
};
Frame frameOf(const std::string& name) {
  static const char* kStages[8] = {"trihornBaby",   "trihornKid",   "trihornMidage",   "trihornOld",
                                   "stumpCrabBaby", "stumpCrabKid", "stumpCrabMidage", "stumpCrabOld"};
  for (int i = 0; i < 8; ++i) {
    const std::string prefix = std::string(kStages[i]) + "-";
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const bool trihorn = i < 4;
    const int n = rest.back() - '1';
    const CritterPose pose = rest.rfind("eat-", 0) == 0 ? kEatPoses[n] : walkPose(n, trihorn ? 2 : 0);
    return {trihorn, i % 4, pose};
  }
  return {true, 0, {}};
}

void critterCell(cairo_t* cr, const Cell& c) {
  const Frame f = frameOf(c.name);
  if (f.trihorn)
    inBox(cr, c, 38, 32, [&] { drawTrihorn(cr, kTrihornStages[f.stage], f.pose); });
  else
    inBox(cr, c, 40, 34, [&] { drawStumpCrab(cr, kCrabStages[f.stage], f.pose); });
}

const bool kCritterCells = [] {
  SheetCells eggs{CrittersArt::kSheet.path,
                  {{"trihornEgg", drawTrihornEgg}, {"stumpCrabEgg", drawAcorn}, {"hunger", drawHunger}}};
  for (const ArtRect& r : CrittersArt::kRects)
    if (std::string(r.name).find('-') != std::string::npos)
      SheetCells{CrittersArt::kSheet.path, {{r.name, critterCell}}};
  return true;
}();

// ---------------------------------------------------------------- the ranch scene

// A wooden rail fence post.
void post(cairo_t* cr, double x, double y, double h) {
  cairo_new_path(cr);
  roundedRect(cr, x - 3, y, 6, h, 1.5);
  shade(cr, y, y + h, kWoodTop, kWoodBottom, kOutline, 1.5);
}

void rail(cairo_t* cr, double x0, double y0, double x1, double y1) {
  limb(cr, {{x0, y0}, {x1, y1}}, 3.5, kWoodTop.scaled(0.95), 1.2);
}

// A grass tuft of three blades.
void tuft(cairo_t* cr, double x, double y, double h, double alpha) {
  cairo_new_path(cr);
  for (double dx : {-2.5, 0.0, 2.5}) {
    cairo_move_to(cr, x + dx * 0.6, y);
    cairo_curve_to(cr, x + dx * 0.8, y - h * 0.5, x + dx * 1.3, y - h * 0.8, x + dx * 1.6, y - h);
  }
  setSource(cr, kTurfDark, alpha);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void flower(cairo_t* cr, double x, double y, const Colour& petals) {
  for (int i = 0; i < 5; ++i)
    dot(cr, x + 2.2 * std::cos(i * 72 * kDeg), y + 2.2 * std::sin(i * 72 * kDeg), 1.6, petals);
  dot(cr, x, y, 1.3, kGoldTop);
}

void drawBarn(cairo_t* cr, double x, double y, double w, double h) {
  // Walls, roof, door with its cross.
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y + h * 0.35, w, h * 0.65);
  shade(cr, y + h * 0.35, y + h, Colour{0.78, 0.24, 0.18}, Colour{0.58, 0.16, 0.12}, kOutline, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 4, y + h * 0.4);
  cairo_line_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w + 4, y + h * 0.4);
  cairo_close_path(cr);
  shade(cr, y, y + h * 0.4, Colour{0.55, 0.35, 0.25}, Colour{0.38, 0.22, 0.15}, kOutline, 1.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, x + w * 0.32, y + h * 0.58, w * 0.36, h * 0.42);
  setSource(cr, kCutWood);
  cairo_fill_preserve(cr);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  limb(cr, {{x + w * 0.32, y + h * 0.58}, {x + w * 0.68, y + h}}, 1, kWhite, 0.5);
  limb(cr, {{x + w * 0.68, y + h * 0.58}, {x + w * 0.32, y + h}}, 1, kWhite, 0.5);
  dot(cr, x + w / 2, y + h * 0.3, 2.5, kCutWood);
}

void drawBackground(cairo_t* cr, const Cell&) {
  // Sky and far hills, paler and bluer than the near ground.
  cairo_rectangle(cr, 0, 0, 320, 70);
  fillGradient(cr, 0, 0, 0, 70, {{0, {0.50, 0.76, 0.96}}, {1, {0.82, 0.92, 0.98}}});
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 40);
  cairo_curve_to(cr, 60, 22, 110, 30, 160, 36);
  cairo_curve_to(cr, 220, 24, 270, 20, 320, 34);
  cairo_line_to(cr, 320, 70);
  cairo_line_to(cr, 0, 70);
  cairo_close_path(cr);
  setSource(cr, Colour{0.55, 0.74, 0.62});
  cairo_fill(cr);
  drawBarn(cr, 140, 14, 40, 40);

  // The pen's grass, lighter towards the top left, with tufts and a few flowers.
  cairo_rectangle(cr, 0, 52, 320, 300);
  fillGradient(cr, 0, 50, 120, 350,
               {{0, {kMeadow.r * 1.12, kMeadow.g * 1.08, kMeadow.b * 1.1}},
                {1, {kMeadow.r * 0.9, kMeadow.g * 0.92, kMeadow.b * 0.9}}});
  Rng rng{41};
  for (int i = 0; i < 160; ++i) tuft(cr, 10 + rng.next() * 300, 60 + rng.next() * 288, 4 + rng.next() * 4, 0.55);
  const Colour petals[3] = {kWhite, Colour{1.0, 0.75, 0.85}, Colour{0.75, 0.8, 1.0}};
  for (int i = 0; i < 14; ++i) flower(cr, 38 + rng.next() * 250, 70 + rng.next() * 260, petals[i % 3]);
  // A trodden patch where the eggs lie, down the middle.
  cairo_new_path(cr);
  ellipse(cr, 160, 150, 26, 90);
  setSource(cr, Colour{0.62, 0.70, 0.35}, 0.35);
  cairo_fill(cr);

  // The fence around the pen: rails outside the pen's edge, posts every 38 points.
  for (double y : {53.0, 60.0}) rail(cr, 20, y, 307, y);
  for (double y : {341.0, 348.0}) rail(cr, 20, y, 307, y);
  for (double x : {22.0, 305.0}) rail(cr, x, 52, x, 350);
  for (double x = 22; x <= 306; x += 35.5) {
    post(cr, x, 46, 18);
    post(cr, x, 336, 18);
  }
  for (double y = 84; y < 336; y += 36) {
    post(cr, 22, y, 14);
    post(cr, 305, y, 14);
  }

  // The counter at the bottom: food, coins and gnomes.
  PanelLook wood;
  wood.top = kWoodTop;
  wood.bottom = kWoodBottom;
  wood.radius = 10;
  wood.shadow = 0;
  panel(cr, -8, 410, 336, 80, wood);
  for (double y : {428.0, 446.0, 464.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 320, y);
    setSource(cr, kWoodBottom.scaled(0.8), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Ground between the fence and the counter.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 356, 320, 56);
  setSource(cr, kMeadow.scaled(0.85));
  cairo_fill(cr);
  for (int i = 0; i < 30; ++i) tuft(cr, rng.next() * 320, 362 + rng.next() * 46, 5, 0.6);
  // The top strip under the buttons: the farmyard's dirt track.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 320, 0);
  highlight(cr, 60, 12, 30, 5);
}

void drawLabelledButton(cairo_t* cr, const Cell& c, const char* text, bool pressed) {
  button(cr, c.width, c.height, kWoodTop.scaled(1.15), kWoodBottom, pressed);
  lettering(cr, text, c.width / 2 - 1.5, c.height / 2 - 1.5 + (pressed ? 1.5 : 0), 22, kParchmentTop, 2);
}
void drawMenu(cairo_t* cr, const Cell& c) { drawLabelledButton(cr, c, "Menu", false); }
void drawMenuPressed(cairo_t* cr, const Cell& c) { drawLabelledButton(cr, c, "Menu", true); }
void drawMerchant(cairo_t* cr, const Cell& c) { drawLabelledButton(cr, c, "Merchant", false); }
void drawMerchantPressed(cairo_t* cr, const Cell& c) { drawLabelledButton(cr, c, "Merchant", true); }

// A small heap of pellets, fewer as it is eaten.
void pelletHeap(cairo_t* cr, double w, double h, const Colour& col, int left) {
  struct P {
    double x, y, r;
  };
  const P heap[] = {{0.25, 0.72, 0.17}, {0.5, 0.74, 0.18},  {0.75, 0.72, 0.17},
                    {0.37, 0.45, 0.17}, {0.63, 0.45, 0.17}, {0.5, 0.22, 0.16}};
  const int shown[3] = {6, 3, 1};
  cairo_new_path(cr);
  ellipse(cr, w / 2, h * 0.86, w * 0.42, h * 0.1);
  setSource(cr, kOutline, 0.25);
  cairo_fill(cr);
  for (int i = 0; i < shown[left]; ++i) {
    const int k = left == 2 ? 1 : i;
    const double x = heap[k].x * w, y = heap[k].y * h, rx = heap[k].r * w * 0.9, ry = heap[k].r * h * 1.1;
    cairo_new_path(cr);
    ellipse(cr, x, y, std::min(rx, ry * 1.4), std::min(ry, rx));
    softFill(cr, col, y - ry, y + ry, 1.5);
    highlight(cr, x - rx * 0.3, y - ry * 0.35, rx * 0.3, ry * 0.2);
  }
  if (left > 0) {
    // Crumbs.
    Rng rng{uint32_t(7 + left)};
    for (int i = 0; i < 5 + left * 2; ++i)
      dot(cr, w * (0.2 + rng.next() * 0.6), h * (0.6 + rng.next() * 0.25), 1.3, col);
  }
}
int eatenIndex(const Cell& c) { return c.name.back() - '1'; }
void drawSweetPellet(cairo_t* cr, const Cell& c) { pelletHeap(cr, c.width, c.height, kSweetPellet, eatenIndex(c)); }
void drawFillingPellet(cairo_t* cr, const Cell& c) { pelletHeap(cr, c.width, c.height, kFillingPellet, eatenIndex(c)); }

// A food bag: a tied sack showing its pellets.
void sack(cairo_t* cr, double w, double h, const Colour& col) {
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.32, h * 0.28);
  cairo_curve_to(cr, w * 0.05, h * 0.45, w * 0.04, h * 0.95, w * 0.5, h * 0.95);
  cairo_curve_to(cr, w * 0.96, h * 0.95, w * 0.95, h * 0.45, w * 0.68, h * 0.28);
  cairo_close_path(cr);
  shade(cr, h * 0.28, h * 0.95, Colour{0.92, 0.82, 0.62}, Colour{0.72, 0.6, 0.4}, kOutline, 1.8);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.3, h * 0.3);
  cairo_line_to(cr, w * 0.22, h * 0.08);
  cairo_line_to(cr, w * 0.5, h * 0.2);
  cairo_line_to(cr, w * 0.78, h * 0.08);
  cairo_line_to(cr, w * 0.7, h * 0.3);
  cairo_close_path(cr);
  shade(cr, h * 0.08, h * 0.3, Colour{0.92, 0.82, 0.62}, Colour{0.8, 0.68, 0.48}, kOutline, 1.5);
  limb(cr, {{w * 0.3, h * 0.3}, {w * 0.7, h * 0.3}}, 2, col.scaled(0.8), 1);
  for (auto [x, y] : {std::pair{0.4, 0.6}, {0.6, 0.6}, {0.5, 0.76}, {0.34, 0.8}, {0.66, 0.8}}) {
    cairo_new_path(cr);
    ellipse(cr, w * x, h * y, w * 0.09, w * 0.08);
    softFill(cr, col, h * y - 3, h * y + 3, 1);
  }
}
void drawSweetIcon(cairo_t* cr, const Cell& c) { sack(cr, c.width - 1, c.height - 1, kSweetPellet); }
void drawFillingIcon(cairo_t* cr, const Cell& c) { sack(cr, c.width - 1, c.height - 1, kFillingPellet); }

void drawBarBack(cairo_t* cr, const Cell& c) {
  cairo_new_path(cr);
  roundedRect(cr, 0.75, 0.75, c.width - 1.5, c.height - 1.5, 4);
  shade(cr, 0, c.height, kOutline.scaled(0.8), kOutline.scaled(1.4), kOutline, 1.5);
}

// The fill is tinted white, so it keeps its own gold.
void drawBarFill(cairo_t* cr, const Cell& c) {
  cairo_new_path(cr);
  roundedRect(cr, 0, 0, c.width, c.height, 3.5);
  shade(cr, 0, c.height, kGoldTop, kGoldBottom, kGoldEdge, 1);
  highlight(cr, c.width / 2, 2.5, c.width * 0.45, 1.2);
}

// A golden gnome: pointed hat, beard, round body, all in gold.
void drawGnomeIcon(cairo_t* cr, const Cell& c) {
  const double w = c.width, h = c.height;
  cairo_new_path(cr);
  ellipse(cr, w / 2, h * 0.72, w * 0.4, h * 0.24);
  shade(cr, h * 0.48, h * 0.96, kGoldTop, kGoldBottom, kGoldEdge, 1.6);
  cairo_new_path(cr);
  ellipse(cr, w / 2, h * 0.43, w * 0.28, h * 0.12);
  shade(cr, h * 0.31, h * 0.55, kSkin, kSkin.scaled(0.85), kGoldEdge, 1.4);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.2, h * 0.44);
  cairo_curve_to(cr, w * 0.25, h * 0.7, w * 0.4, h * 0.78, w * 0.5, h * 0.8);
  cairo_curve_to(cr, w * 0.6, h * 0.78, w * 0.75, h * 0.7, w * 0.8, h * 0.44);
  cairo_close_path(cr);
  shade(cr, h * 0.44, h * 0.8, kGoldTop.scaled(1.05), kGoldTop.scaled(0.9), kGoldEdge, 1.3);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.14, h * 0.36);
  cairo_curve_to(cr, w * 0.3, h * 0.2, w * 0.45, h * 0.1, w * 0.62, h * 0.02);
  cairo_curve_to(cr, w * 0.62, h * 0.15, w * 0.8, h * 0.25, w * 0.86, h * 0.36);
  cairo_close_path(cr);
  shade(cr, 0, h * 0.36, kGoldTop, kGoldBottom, kGoldEdge, 1.5);
  dot(cr, w * 0.4, h * 0.42, 1.2, kOutline);
  dot(cr, w * 0.6, h * 0.42, 1.2, kOutline);
  highlight(cr, w * 0.36, h * 0.66, w * 0.1, h * 0.06);
}

void drawTimes(cairo_t* cr, const Cell& c) {
  const double w = c.width, h = c.height;
  limb(cr, {{w * 0.22, h * 0.22}, {w * 0.78, h * 0.78}}, 3.5, kWhite, 1.5);
  limb(cr, {{w * 0.78, h * 0.22}, {w * 0.22, h * 0.78}}, 3.5, kWhite, 1.5);
}

const SheetCells kSceneCells{RanchSceneArt::kSheet.path,
                             {{"background", drawBackground},
                              {"menu", drawMenu},
                              {"menu-pressed", drawMenuPressed},
                              {"merchant", drawMerchant},
                              {"merchant-pressed", drawMerchantPressed},
                              {"sweet-icon", drawSweetIcon},
                              {"filling-icon", drawFillingIcon},
                              {"bar-back", drawBarBack},
                              {"bar-fill", drawBarFill},
                              {"gnome", drawGnomeIcon},
                              {"times", drawTimes},
                              {"sweet-1", drawSweetPellet},
                              {"sweet-2", drawSweetPellet},
                              {"sweet-3", drawSweetPellet},
                              {"filling-1", drawFillingPellet},
                              {"filling-2", drawFillingPellet},
                              {"filling-3", drawFillingPellet}}};

// ---------------------------------------------------------------- the tutorial pages

// A critter or an egg drawn at a size and place of a page, facing left unless mirrored.
void trihornAt(cairo_t* cr, double x, double y, double scale, int stage, CritterPose pose = {}, bool mirrored = false) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, mirrored ? -scale : scale, scale);
  cairo_translate(cr, -19, -16);
  drawTrihorn(cr, kTrihornStages[stage], pose);
  cairo_restore(cr);
}
void crabAt(cairo_t* cr, double x, double y, double scale, int stage, CritterPose pose = {}) {
  cairo_save(cr);
  cairo_translate(cr, x - 20 * scale, y - 17 * scale);
  cairo_scale(cr, scale, scale);
  drawStumpCrab(cr, kCrabStages[stage], pose);
  cairo_restore(cr);
}
template <class Draw>
void cellAt(cairo_t* cr, double x, double y, double w, double h, double scale, Draw draw) {
  cairo_save(cr);
  cairo_translate(cr, x - w * scale / 2, y - h * scale / 2);
  cairo_scale(cr, scale, scale);
  draw(cr, Cell{"", w, h});
  cairo_restore(cr);
}
void eggAt(cairo_t* cr, double x, double y, double scale) { cellAt(cr, x, y, 35, 29, scale, drawTrihornEgg); }
void acornAt(cairo_t* cr, double x, double y, double scale) { cellAt(cr, x, y, 29, 36, scale, drawAcorn); }
void pelletAt(cairo_t* cr, double x, double y, double scale, bool sweet, int eaten = 0) {
  const Rect r = (sweet ? RanchSceneArt::kSweetPellet : RanchSceneArt::kFillingPellet)[eaten];
  cellAt(cr, x, y, r.size.width, r.size.height, scale, [&](cairo_t* c, const Cell& cell) {
    pelletHeap(c, cell.width, cell.height, sweet ? kSweetPellet : kFillingPellet, eaten);
  });
}
void sackAt(cairo_t* cr, double x, double y, double scale, const Colour& col) {
  cellAt(cr, x, y, 41, 42, scale, [&](cairo_t* c, const Cell& cell) { sack(c, cell.width, cell.height, col); });
}
void gnomeAt(cairo_t* cr, double x, double y, double scale) { cellAt(cr, x, y, 35, 62, scale, drawGnomeIcon); }

// A gold coin seen face on.
void coinAt(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  ellipse(cr, x, y, r, r);
  shade(cr, y - r, y + r, kGoldTop, kGoldBottom, kGoldEdge, 1.5);
  cairo_new_path(cr);
  ellipse(cr, x, y, r * 0.62, r * 0.62);
  setSource(cr, kGoldEdge, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  highlight(cr, x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.18);
}

void arrow(cairo_t* cr, double x0, double x1, double y) {
  limb(cr, {{x0, y}, {x1 - 6, y}}, 4, kWhite, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, x1 - 10, y - 8);
  cairo_line_to(cr, x1 - 10, y + 8);
  cairo_close_path(cr);
  setSource(cr, kWhite);
  cairo_fill_preserve(cr);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A pointing finger from below, its tip at (x, y).
void finger(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 8, y + 60);
  cairo_line_to(cr, x - 8, y + 8);
  cairo_arc(cr, x, y + 8, 8, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + 8, y + 60);
  cairo_close_path(cr);
  shade(cr, y, y + 60, kSkin, kSkin.scaled(0.82), kOutline, 2);
  cairo_new_path(cr);
  ellipse(cr, x, y + 7, 4.5, 4);
  rgb(cr, 1, 0.95, 0.9, 0.8);
  cairo_fill(cr);
}

void heart(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + s * 0.9);
  cairo_curve_to(cr, x - s * 1.4, y, x - s * 0.8, y - s, x, y - s * 0.35);
  cairo_curve_to(cr, x + s * 0.8, y - s, x + s * 1.4, y, x, y + s * 0.9);
  cairo_close_path(cr);
  shade(cr, y - s, y + s, Colour{1.0, 0.5, 0.55}, Colour{0.85, 0.2, 0.3}, kOutline, 1.3);
}

// A page picture's ground: a little patch of the pen, framed, 256 x 256 from (x, y).
void pageGround(cairo_t* cr, double x, double y, uint32_t seed) {
  PanelLook look;
  look.top = kMeadow.scaled(1.15);
  look.bottom = kMeadow.scaled(0.9);
  look.radius = 14;
  look.shadow = 0;
  panel(cr, x + 2, y + 2, 252, 252, look);
  Rng rng{seed * 97};
  for (int i = 0; i < 40; ++i) tuft(cr, x + 16 + rng.next() * 224, y + 20 + rng.next() * 220, 6, 0.5);
}

// Page 7: eggs and what hatches from them.
void pageEggsShop(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 1);
  PanelLook stall;
  stall.top = kWoodTop;
  stall.bottom = kWoodBottom;
  stall.radius = 8;
  panel(cr, x + 40, y + 150, 176, 40, stall);
  eggAt(cr, x + 85, y + 135, 2.0);
  acornAt(cr, x + 165, y + 128, 1.8);
  gnomeAt(cr, x + 128, y + 70, 1.0);
  lettering(cr, "Eggs!", x + 128, y + 218, 30, kParchmentTop, 2);
}
void pageAcorn(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 2);
  acornAt(cr, x + 60, y + 115, 2.2);
  arrow(cr, x + 100, x + 150, y + 120);
  crabAt(cr, x + 198, y + 118, 2.3, 0);
}
void pageTwoEggs(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 3);
  eggAt(cr, x + 80, y + 120, 2.4);
  acornAt(cr, x + 180, y + 115, 2.2);
  lettering(cr, "?", x + 80, y + 60, 44, kWhite, 2.5);
  lettering(cr, "?", x + 180, y + 60, 44, kWhite, 2.5);
}
void pageHornedEgg(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 4);
  eggAt(cr, x + 58, y + 122, 2.0);
  arrow(cr, x + 100, x + 145, y + 122);
  trihornAt(cr, x + 196, y + 118, 2.2, 0);
}

// Page 8: food.
void pageFoodShop(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 5);
  sackAt(cr, x + 80, y + 110, 2.2, kSweetPellet);
  sackAt(cr, x + 176, y + 110, 2.2, kFillingPellet);
  gnomeAt(cr, x + 128, y + 200, 0.8);
}
void pageSweet(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 6);
  pelletAt(cr, x + 70, y + 110, 2.6, true);
  arrow(cr, x + 115, x + 155, y + 115);
  for (int i = 0; i < 3; ++i) coinAt(cr, x + 185 + i * 14, y + 140 - i * 22, 14);
  lettering(cr, "Sweet", x + 128, y + 215, 30, kSweetPellet.scaled(1.2), 2);
}
void pageEmptyBag(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 7);
  sackAt(cr, x + 90, y + 115, 2.4, kSweetPellet);
  lettering(cr, "0", x + 180, y + 115, 56, kWhite, 2.5);
  limb(cr, {{x + 60, y + 60}, {x + 120, y + 170}}, 6, kSweetPellet, 2);
}
void pageFilling(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 8);
  pelletAt(cr, x + 62, y + 120, 2.2, false);
  trihornAt(cr, x + 150, y + 135, 1.3, 0);
  arrow(cr, x + 170, x + 200, y + 100);
  trihornAt(cr, x + 215, y + 120, 1.7, 1);
  lettering(cr, "Filling", x + 128, y + 215, 30, kFillingPellet, 2);
}

// Page 9: feeding.
void pageTouch(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 9);
  pelletAt(cr, x + 150, y + 110, 1.4, true);
  finger(cr, x + 150, y + 130);
  trihornAt(cr, x + 60, y + 90, 1.6, 1, walkPose(0, 2), true);
}
void pageEat(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 10);
  pelletAt(cr, x + 80, y + 150, 1.5, true, 1);
  trihornAt(cr, x + 140, y + 128, 2.6, 2, kEatPoses[0]);
}
void pageCoin(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 11);
  crabAt(cr, x + 90, y + 150, 2.2, 2);
  coinAt(cr, x + 170, y + 80, 18);
  finger(cr, x + 175, y + 92);
}
void pageHappy(cairo_t* cr, double x, double y) {
  pageGround(cr, x, y, 12);
  trihornAt(cr, x + 80, y + 150, 2.0, 3);
  crabAt(cr, x + 185, y + 160, 1.8, 3);
  heart(cr, x + 70, y + 70, 14);
  heart(cr, x + 190, y + 90, 12);
  for (int i = 0; i < 3; ++i) coinAt(cr, x + 110 + i * 20, y + 215, 11);
}

// A page picture drawn in its own quarter: the cell is the picture.
template <void (*draw)(cairo_t*, double, double)>
void pageCell(cairo_t* cr, const Cell&) {
  draw(cr, 0, 0);
}

// The title page, 320 x 480 from the image's top-left; the rest stays clear. The viewer's buttons
// lie over its bottom rows, which hold only the grass.
void drawHeader(cairo_t* cr, const Cell&) {
  drawBackground(cr, Cell{"background", 320, 480});
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 360, 320, 120);
  setSource(cr, kMeadow.scaled(0.85));
  cairo_fill(cr);
  PanelLook sign;
  sign.top = kWoodTop;
  sign.bottom = kWoodBottom;
  sign.radius = 16;
  sign.shadow = 6;
  panel(cr, 40, 82, 240, 80, sign);
  lettering(cr, "The Ranch", 160, 114, 42, kGoldTop, 2.5);
  lettering(cr, "Hatch, feed and grow!", 160, 146, 20, kParchmentTop, 1.5);
  eggAt(cr, 160, 205, 1.6);
  acornAt(cr, 200, 215, 1.3);
  trihornAt(cr, 95, 270, 2.4, 2, walkPose(1, 2), true);
  crabAt(cr, 230, 290, 2.2, 2, walkPose(2, 0));
  pelletAt(cr, 160, 300, 1.0, true);
  coinAt(cr, 250, 220, 12);
  gnomeAt(cr, 60, 350, 1.0);
}

const SheetCells kHeaderCells{RanchTutorialArt::kHeaderSheet.path, {{"header", drawHeader}}};
const SheetCells kEggCells{RanchTutorialArt::kEggsSheet.path,
                           {{"acorn", pageCell<pageAcorn>},
                            {"egg-shop", pageCell<pageEggsShop>},
                            {"horned-egg", pageCell<pageHornedEgg>},
                            {"two-eggs", pageCell<pageTwoEggs>}}};
const SheetCells kFoodCells{RanchTutorialArt::kFoodSheet.path,
                            {{"sweet", pageCell<pageSweet>},
                             {"food-shop", pageCell<pageFoodShop>},
                             {"filling", pageCell<pageFilling>},
                             {"empty-bag", pageCell<pageEmptyBag>}}};
const SheetCells kFeedingCells{RanchTutorialArt::kFeedingSheet.path,
                               {{"touch", pageCell<pageTouch>},
                                {"eat", pageCell<pageEat>},
                                {"coin", pageCell<pageCoin>},
                                {"happy", pageCell<pageHappy>}}};

}  // namespace

}  // namespace art
