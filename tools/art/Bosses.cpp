// The bosses and their minion: Dozuv, Devuzar and the floor of its arena, the two swallowers, the
// tree boss, the golem and its crystal crab. Each figure is parametric: a pose is one line of
// angles and offsets placing the same body parts, in the order of the sheet's rectangles.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Sheet.h"
#include "art/ArenaFloorArt.h"
#include "art/CrystalCrabArt.h"
#include "art/DevuzarArt.h"
#include "art/DozuvArt.h"
#include "art/GolemArt.h"
#include "art/SwallowerArt.h"
#include "art/TreeBossArt.h"

namespace art {

namespace {

using namespace palette;


// The bosses' limbs carry a heavier outline than the small figures'.
constexpr double kLimbOutline = 1.75;

// A filled, outlined ellipse lit from the top.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c, double outline = 2) {
  cairo_new_path(cr);
  ellipse(cr, cx, cy, rx, ry);
  shadeFill(cr, c, cy - ry, cy + ry, outline);
}

// An eye: a glowing disc with a dark pupil, or two crossed strokes when `shut` (1 squeezed, 2 out).
void eye(cairo_t* cr, double x, double y, double r, const Colour& glow, int shut = 0) {
  if (shut == 1) {
    limb(cr, {{x - r, y}, {x, y + r * 0.4}, {x + r, y}}, 1.2, kOutline, kLimbOutline);
    return;
  }
  if (shut == 2) {
    limb(cr, {{x - r, y - r}, {x + r, y + r}}, 1, kOutline, kLimbOutline);
    limb(cr, {{x - r, y + r}, {x + r, y - r}}, 1, kOutline, kLimbOutline);
    return;
  }
  softDisc(cr, x, y, r * 2.2, glow, 0.5);
  cairo_new_path(cr);
  ellipse(cr, x, y, r, r);
  setSource(cr, glow);
  cairo_fill_preserve(cr);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  ellipse(cr, x - r * 0.15, y, r * 0.35, r * 0.55);
  setSource(cr, kOutline);
  cairo_fill(cr);
}

// A curved horn from the base: it sets off at `angle` (degrees from straight down) and curls by
// `curl` degrees along its `length`, tapering from `width` to a point.
void horn(cairo_t* cr, Pt base, double angle, double length, double curl, double width) {
  std::vector<Pt> left, right;
  Pt at = base;
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps, dir = angle + curl * t, half = width * (1 - t) / 2;
    left.push_back(along(at, dir - 90, half));
    right.push_back(along(at, dir + 90, half));
    at = along(at, dir, length / steps);
  }
  cairo_new_path(cr);
  for (const Pt& q : left) cairo_line_to(cr, q.x, q.y);
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  cairo_close_path(cr);
  double y0 = base.y, y1 = base.y;
  for (const Pt& q : left) y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  shadeFill(cr, kIvory, y0, y1, 1.6);
  // Rings across the horn's base half.
  for (int i = 2; i < steps / 2; i += 2)
    limb(cr, {left[size_t(i)], right[size_t(i)]}, 0.5, kIvory.scaled(0.75), kLimbOutline);
}

// A row of teeth along a line, pointing `up` or down.
void teeth(cairo_t* cr, Pt from, Pt to, int count, double size, bool up) {
  for (int i = 0; i < count; ++i) {
    const double t0 = double(i) / count, t1 = double(i + 1) / count, tm = (t0 + t1) / 2;
    const double x0 = from.x + (to.x - from.x) * t0, y0 = from.y + (to.y - from.y) * t0;
    const double x1 = from.x + (to.x - from.x) * t1, y1 = from.y + (to.y - from.y) * t1;
    const double xm = from.x + (to.x - from.x) * tm, ym = from.y + (to.y - from.y) * tm;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, xm, ym + (up ? -size : size));
    cairo_line_to(cr, x1, y1);
    cairo_close_path(cr);
    setSource(cr, kIvory);
    cairo_fill_preserve(cr);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

// A jagged rock outline around (cx, cy), as a new path.
void rockPath(cairo_t* cr, double cx, double cy, double rx, double ry, int seed, int corners = 9) {
  cairo_new_path(cr);
  for (int i = 0; i < corners; ++i) {
    const double a = i * 2 * M_PI / corners, k = 0.84 + 0.16 * std::sin(i * 2.7 + seed);
    cairo_line_to(cr, cx + rx * k * std::cos(a), cy + ry * k * std::sin(a));
  }
  cairo_close_path(cr);
}

// A crystal shard standing on (x, y), leaning by `lean` degrees.
void shard(cairo_t* cr, double x, double y, double height, double width, double lean, const Colour& c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, lean * kDeg);
  cairo_new_path(cr);
  cairo_move_to(cr, -width / 2, 0);
  cairo_line_to(cr, -width * 0.35, -height * 0.75);
  cairo_line_to(cr, 0, -height);
  cairo_line_to(cr, width * 0.35, -height * 0.75);
  cairo_line_to(cr, width / 2, 0);
  cairo_close_path(cr);
  shade(cr, -height, 0, c.scaled(1.5), c.scaled(0.85), kOutline, 1.5);
  limb(cr, {{0, -height * 0.95}, {0, -height * 0.1}}, 0.6, c.scaled(1.7), kLimbOutline);
  cairo_restore(cr);
}

// Draws the pose of the cell's rectangle.
template <class Pose, size_t N, class Draw>
void poseOf(cairo_t* cr, const Cell& c, const ArtRect (&rects)[N], const Pose (&poses)[N], Draw draw) {
  for (size_t i = 0; i < N; ++i)
    if (c.name == rects[i].name) draw(cr, c, poses[i]);
}

// ---------------------------------------------------------------- Dozuv

// A horned earth beast rising from its mound, facing left. `rise` lifts the head, `jaw` opens the
// mouth (0 shut, 1 wide), `sink` lowers everything into the mound, `eyes` 0 glowing, 1 squeezed,
// 2 out; `cracks` breaks the hide.
struct DozuvPose {
  double rise, jaw, sink;
  int eyes;
  bool cracks, flash;
};
const DozuvPose kDozuvPoses[] = {
    {0, 0.08, 0, 0, false, false},  // idle 1
    {4, 0.15, 0, 0, false, false},  // idle 2
    {6, 0.6, 0, 0, false, true},    // shoot 1
    {8, 1.0, 0, 0, false, true},    // shoot 2
    {-4, 0.35, 4, 1, true, false},  // hurt
    {-8, 0.3, 22, 2, true, false},  // die 1
    {-14, 0.2, 48, 2, true, false}, // die 2
};
static_assert(std::size(kDozuvPoses) == std::size(DozuvArt::kRects), "one pose per frame");

void drawDozuv(cairo_t* cr, const Cell& c, const DozuvPose& p) {
  const double w = c.width, h = c.height;
  // The ground line lies 50 points below the pivot (the level stands Dozuv there).
  const double ground = h - DozuvArt::kPivot.y + 50;
  const double base = ground + p.sink * 0.3;
  const double top = 22 - p.rise + p.sink;
  const Colour hide = kMossStone;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, base + 12);
  cairo_clip(cr);
  // Shoulders: a broad ridged back behind the head.
  cairo_new_path(cr);
  cairo_move_to(cr, 70, base + 12);
  cairo_curve_to(cr, 74, top + 60, 120, top + 10, 170, top + 18);
  cairo_curve_to(cr, 210, top + 24, 232, top + 70, 236, base + 12);
  cairo_close_path(cr);
  shadeFill(cr, hide.scaled(0.9), top + 10, base, 2.5);
  for (int i = 0; i < 5; ++i) {
    const double sx = 132 + i * 20, sy = top + 16 + std::pow(i - 1.5, 2) * 3;
    cairo_new_path(cr);
    cairo_move_to(cr, sx - 7, sy + 6);
    cairo_line_to(cr, sx + 2, sy - 16);
    cairo_line_to(cr, sx + 8, sy + 6);
    cairo_close_path(cr);
    shadeFill(cr, kIvory.scaled(0.85), sy - 16, sy + 6, 1.5);
  }
  // The head: a long skull with its snout to the left.
  const double hy = top + 50;
  cairo_new_path(cr);
  cairo_move_to(cr, 150, hy - 30);
  cairo_curve_to(cr, 112, hy - 44, 62, hy - 34, 42, hy - 8);
  cairo_curve_to(cr, 36, hy, 40, hy + 8, 52, hy + 10);
  cairo_line_to(cr, 150, hy + 24);
  cairo_close_path(cr);
  shadeFill(cr, hide, hy - 44, hy + 24, 2.5);
  // The jaw hangs open about a hinge at the back of the mouth.
  const double open = 36 * p.jaw;
  cairo_new_path(cr);
  cairo_move_to(cr, 150, hy + 14);
  cairo_line_to(cr, 56, hy + 10 + open * 0.2);
  cairo_curve_to(cr, 46, hy + 16 + open, 56, hy + 30 + open, 80, hy + 34 + open);
  cairo_curve_to(cr, 118, hy + 38 + open * 0.6, 146, hy + 40, 160, hy + 32);
  cairo_close_path(cr);
  shadeFill(cr, hide.scaled(0.85), hy + 10, hy + 40 + open, 2.5);
  if (p.jaw > 0.05) {
    // The throat glows with the coming bolt.
    cairo_new_path(cr);
    cairo_move_to(cr, 54, hy + 11);
    cairo_line_to(cr, 140, hy + 18);
    cairo_curve_to(cr, 120, hy + 26 + open * 0.5, 80, hy + 22 + open, 58, hy + 12 + open);
    cairo_close_path(cr);
    setSource(cr, Colour{0.12, 0.16, 0.08});
    cairo_fill(cr);
    if (p.flash) softDisc(cr, 64, hy + 14 + open / 2, 10 + 22 * p.jaw, kBoltGlow, 0.9);
    teeth(cr, {56, hy + 10}, {112, hy + 15}, 5, 5, false);
    teeth(cr, {60, hy + 10 + open}, {110, hy + 16 + open * 0.7}, 5, 5, true);
  }
  // Horns sweeping back, and the eye under its brow.
  horn(cr, {134, hy - 34}, 175, 56, -75, 14);
  horn(cr, {114, hy - 38}, 180, 40, -70, 10);
  eye(cr, 92, hy - 16, 6, p.flash ? kBoltGlow : kEyeGlow, p.eyes);
  limb(cr, {{78, hy - 26}, {104, hy - 28}}, 3, hide.scaled(0.7), kLimbOutline);
  for (double nx : {48.0, 56.0}) {
    cairo_new_path(cr);
    ellipse(cr, nx, hy - 6, 1.8, 1.2);
    setSource(cr, kOutline);
    cairo_fill(cr);
  }
  shine(cr, 100, hy - 32, 16, 5);
  if (p.cracks) {
    limb(cr, {{120, hy - 36}, {112, hy - 20}, {122, hy - 6}}, 1.2, kOutline, kLimbOutline);
    limb(cr, {{180, top + 30}, {170, top + 52}, {184, top + 70}}, 1.2, kOutline, kLimbOutline);
    limb(cr, {{92, hy + 24}, {100, hy + 34}}, 1.2, kOutline, kLimbOutline);
  }
  cairo_restore(cr);
  // The mound of earth it rises from, down to the frame's bottom.
  cairo_new_path(cr);
  cairo_move_to(cr, 8, h);
  cairo_curve_to(cr, 20, ground - 6, 60, ground - 16, 120, ground - 14);
  cairo_curve_to(cr, 180, ground - 16, 226, ground - 6, 236, h);
  cairo_close_path(cr);
  shade(cr, ground - 16, h, kEarthTop, kEarthBottom, kOutline, 2);
  for (int i = 0; i < 6; ++i) {
    const double sx = 36 + i * 32, sy = ground + 6 + (i % 3) * 6;
    blob(cr, sx, sy, 5 + (i % 2) * 2, 3.5, Colour{0.62, 0.55, 0.46}, 1.2);
  }
  limb(cr, {{24, ground - 2}, {60, ground - 13}, {120, ground - 12}, {190, ground - 12}, {222, ground - 2}}, 3,
       kTurf, kLimbOutline);
}

void dozuvCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, DozuvArt::kRects, kDozuvPoses, drawDozuv); }

// ---------------------------------------------------------------- Devuzar

// A horned bear standing on its hind legs, facing right. Angles from straight down, positive
// towards the right; `lift` raises the whole figure off the frame's feet line (airborne).
struct DevuzarPose {
  double hip, lean, head, mouth;
  double frontThigh, frontShin, backThigh, backShin;
  double frontArm, frontPaw, backArm, backPaw;
  double lift, roll, shift;
  enum Extra { kNone, kBoulder, kRoarLines, kHurt, kDead } extra;
};
const DevuzarPose kDevuzarPoses[] = {
    {48, 4, 0, 0.1, 10, 0, -10, 0, 30, 20, -20, -10, 0, 0, 0, DevuzarPose::kNone},             // idle 1
    {47, 6, 4, 0.2, 10, 0, -10, 0, 36, 26, -14, -4, 0, 0, 0, DevuzarPose::kNone},              // idle 2
    {34, 24, 10, 0.3, 60, -30, 30, -50, 40, 10, 20, 0, 0, 0, 0, DevuzarPose::kNone},           // crouch
    {44, -10, -10, 0.5, 60, -40, 20, -60, 150, 170, 130, 160, 6, 0, 0, DevuzarPose::kNone},    // leap
    {44, 26, 16, 1.0, 24, -4, -16, -6, 70, 100, 40, 70, 0, 0, 0, DevuzarPose::kRoarLines},     // roar
    {48, 16, 6, 0.6, 20, 0, -14, 0, 120, 100, -30, -20, 0, 0, 0, DevuzarPose::kNone},          // throw
    {48, -12, -10, 0.4, 10, 0, -12, 0, 150, 175, 140, 165, 0, 0, 0, DevuzarPose::kBoulder},    // lift
    {46, 14, 4, 0.3, 40, 10, -30, -10, -30, -10, 40, 60, 0, 0, 0, DevuzarPose::kNone},         // run 1
    {46, 14, 4, 0.3, -20, -40, 30, 0, 40, 60, -30, -10, 2, 0, 0, DevuzarPose::kNone},          // run 2
    {48, -22, -20, 0.7, 16, 4, -8, 0, -60, -90, -40, -70, 0, 0, 0, DevuzarPose::kHurt},        // hurt
    {46, -30, -26, 0.6, 30, 10, 10, 0, -100, -140, -70, -110, 0, -30, 40, DevuzarPose::kDead}, // die 1
    {44, 0, -10, 0.2, 20, 0, -10, 0, -40, -60, 40, 60, 30, -90, 62, DevuzarPose::kDead},       // die 2
};
static_assert(std::size(kDevuzarPoses) == std::size(DevuzarArt::kRects), "one pose per frame");

void drawDevuzar(cairo_t* cr, const Cell& c, const DevuzarPose& p) {
  const double feetY = c.height - DevuzarArt::kFeet.y - p.lift, cx = DevuzarArt::kFeet.x + p.shift;
  cairo_save(cr);
  // Falling over turns the whole beast about its feet.
  cairo_translate(cr, cx, feetY);
  cairo_rotate(cr, p.roll * kDeg);
  cairo_translate(cr, -cx, -feetY);
  const Pt hip{cx - 4, feetY - p.hip};
  const Pt shoulder = along(hip, 180 - p.lean, 40), neck = along(hip, 180 - p.lean, 48);
  const Pt head = along(neck, 180 - p.lean - p.head, 12);
  const Colour backFur = kBearFur.scaled(0.8);

  // Back limbs first.
  const Pt bKnee = along(hip, p.backThigh, 24), bFoot = along(bKnee, p.backShin, 22);
  limb(cr, {hip, bKnee, bFoot}, 15, backFur, kLimbOutline);
  const Pt bElbow = along(shoulder, p.backArm, 24), bPaw = along(bElbow, p.backPaw, 22);
  limb(cr, {shoulder, bElbow, bPaw}, 13, backFur, kLimbOutline);

  // The body: a heavy pear along the spine, with its pale belly.
  cairo_save(cr);
  cairo_translate(cr, hip.x, hip.y);
  cairo_rotate(cr, p.lean * kDeg);
  cairo_new_path(cr);
  cairo_move_to(cr, -30, 8);
  cairo_curve_to(cr, -44, -16, -34, -44, -6, -52);
  cairo_curve_to(cr, 22, -54, 40, -34, 38, -8);
  cairo_curve_to(cr, 38, 6, 18, 12, -30, 8);
  cairo_close_path(cr);
  shadeFill(cr, kBearFur, -54, 12, 2.5);
  cairo_new_path(cr);
  ellipse(cr, 14, -20, 17, 22);
  shadeFill(cr, kBearBelly, -42, 2, 0);
  shine(cr, -12, -40, 10, 5);
  cairo_restore(cr);

  // Front leg with its paw.
  const Pt fKnee = along(hip, p.frontThigh, 24), fFoot = along(fKnee, p.frontShin, 22);
  limb(cr, {hip, fKnee, fFoot}, 16, kBearFur, kLimbOutline);
  blob(cr, fFoot.x + 5, fFoot.y - 2, 10, 5, kBearFur.scaled(0.9), 1.8);

  // The head: round skull, snout to the right, ears, horns.
  const double hx = head.x, hy = head.y;
  for (double ex : {-12.0, 6.0}) blob(cr, hx + ex, hy - 16, 6, 6, kBearFur, 1.8);
  horn(cr, {hx - 10, hy - 12}, 200, 26, -70, 9);
  horn(cr, {hx + 4, hy - 15}, 185, 24, -75, 8);
  blob(cr, hx, hy, 18, 16, kBearFur, 2.5);
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, (p.lean + p.head) * kDeg * 0.5);
  // Snout and jaw; the jaw drops as the mouth opens.
  const double open = 10 * p.mouth;
  if (open > 1) {
    cairo_new_path(cr);
    ellipse(cr, 16, 6 + open * 0.5, 10, 3 + open * 0.6);
    setSource(cr, Colour{0.45, 0.1, 0.08});
    cairo_fill(cr);
    teeth(cr, {9, 4}, {25, 4}, 3, 3, false);
  }
  blob(cr, 15, 2, 11, 7, kBearBelly, 2);
  blob(cr, 15, 9 + open, 10, 4, kBearBelly.scaled(0.9), 1.8);
  blob(cr, 24, -1, 3.5, 2.8, kOutline, 0);
  eye(cr, 4, -6, 3.2, kEyeGlow, p.extra == DevuzarPose::kHurt ? 1 : p.extra == DevuzarPose::kDead ? 2 : 0);
  limb(cr, {{-2, -12}, {9, -9}}, 2.5, kBearFur.scaled(0.6), kLimbOutline);
  cairo_restore(cr);

  // Front arm over the body, claws out.
  const Pt fElbow = along(shoulder, p.frontArm, 24), fPaw = along(fElbow, p.frontPaw, 22);
  limb(cr, {shoulder, fElbow, fPaw}, 14, kBearFur, kLimbOutline);
  blob(cr, fPaw.x, fPaw.y, 8, 7, kBearFur.scaled(0.95), 1.8);
  for (int k = -1; k <= 1; ++k) {
    const Pt claw = along(fPaw, p.frontPaw + k * 25, 11);
    limb(cr, {along(fPaw, p.frontPaw + k * 25, 6), claw}, 1.6, kIvory, kLimbOutline);
  }
  if (p.extra == DevuzarPose::kBoulder) {
    // The boulder held up between the paws, ready to be thrown.
    const double bx = (fPaw.x + bPaw.x) / 2, by = std::min(fPaw.y, bPaw.y) - 4;
    rockPath(cr, bx, by, 20, 18, 1);
    shadeFill(cr, kRock, by - 18, by + 18, 2);
    shine(cr, bx - 6, by - 8, 6, 3);
  }
  if (p.extra == DevuzarPose::kRoarLines) {
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      cairo_arc(cr, hx + 30, hy + 4, 12 + i * 9, -0.7, 0.7);
      setSource(cr, kWhite, 0.8 - i * 0.2);
      cairo_set_line_width(cr, 3 - i * 0.6);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void devuzarCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, DevuzarArt::kRects, kDevuzarPoses, drawDevuzar); }

// ---------------------------------------------------------------- the arena floor

// The slab of earth under Devuzar's arena, its turf on the ground line at its top; `cracks` of
// the fixed crack lines show, and each step opens them wider.
void drawArenaFloor(cairo_t* cr, const Cell& c, int step) {
  const double w = c.width, h = c.height;
  Rng rng{7};
  cairo_rectangle(cr, 0, 3, w, h - 3);
  shade(cr, 3, h, kEarthTop, kEarthBottom, kOutline, 0);
  for (int i = 0; i < 16; ++i) {
    const double sx = 10 + rng.next() * (w - 20), sy = 16 + rng.next() * (h - 24);
    const double rx = 3 + rng.next() * 5;
    blob(cr, sx, sy, rx, rx * 0.6, Colour{0.66, 0.58, 0.48}, 1.2);
  }
  // Turf along the top with tufts.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 1);
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, 9 + 1.5 * std::sin(x * 0.11));
  cairo_line_to(cr, w, 1);
  cairo_close_path(cr);
  shade(cr, 0, 11, kTurf.scaled(1.2), kTurfDark, kTurfDark, 0);
  for (double x = 3; x < w - 3; x += 6) {
    cairo_move_to(cr, x - 2, 2);
    cairo_line_to(cr, x + 0.5, -3 - 2 * (1 + std::sin(x * 1.3)));
    cairo_line_to(cr, x + 2.5, 2);
  }
  setSource(cr, kTurf.scaled(1.1));
  cairo_fill(cr);
  // Cracks: zig-zags from the surface down, more and wider with each step.
  const double cracks[][2] = {{120, 0}, {270, 1}, {60, 2}, {200, 1}, {340, 0}, {160, 2}, {300, 2}, {30, 1}};
  const int shown = step == 0 ? 0 : step == 1 ? 2 : step == 2 ? 5 : 8;
  for (int i = 0; i < shown; ++i) {
    const double x = cracks[i][0];
    Rng jag{uint32_t(11 + i)};
    std::vector<Pt> pts{{x, 2}};
    for (double y = 10; y < h; y += 10) pts.push_back({x + (jag.next() - 0.5) * 16, y});
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (const Pt& q : pts) cairo_line_to(cr, q.x, q.y);
    setSource(cr, Colour{0.1, 0.05, 0.02});
    cairo_set_line_width(cr, 1.5 + step * 1.2);
    cairo_stroke(cr);
  }
  // The outline along its top, as along the ground it lies in.
  cairo_new_path(cr);
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, 1.5 + 0.8 * std::sin(x * 0.07));
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void floorCell(cairo_t* cr, const Cell& c) {
  drawArenaFloor(cr, c, c.name == "whole" ? 0 : c.name.back() - '0');
}

// ---------------------------------------------------------------- the swallowers

// A swallower facing left: `sway` bends it, `open` its maw (0 shut, 1 wide), `bulge` swells it
// with a swallowed hero, `dead` wilts or cracks it.
struct SwallowPose {
  double sway, open, bulge;
  bool dead;
};
const SwallowPose kSwallowPoses[] = {
    {0, 0.15, 0, false},   // idle 1
    {6, 0.25, 0, false},   // idle 2
    {-14, 1.0, 0, false},  // open
    {-4, 0, 1, false},     // closed
    {10, 0.8, 0.3, false}, // spit
    {30, 0.3, 0, true},    // dead
};
static_assert(std::size(kSwallowPoses) == std::size(SwallowerArt::kRects), "one pose per frame");

void drawPlant(cairo_t* cr, const Cell& c, const SwallowPose& p) {
  const double feetY = c.height - SwallowerArt::kFeet.y, cx = SwallowerArt::kFeet.x;
  cairo_save(cr);
  cairo_translate(cr, cx, feetY);
  cairo_scale(cr, 1.15, 1.15);
  cairo_translate(cr, -cx, -feetY);
  const Colour leaf = p.dead ? Colour{0.5, 0.45, 0.2} : kLeaf;
  const Colour petal = p.dead ? Colour{0.75, 0.62, 0.4} : kPetal;
  const Colour trumpet = p.dead ? Colour{0.6, 0.35, 0.15} : kTrumpet;
  // Leaves at the foot.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, feetY);
    cairo_curve_to(cr, cx + side * 14, feetY - 26, cx + side * 34, feetY - 24, cx + side * 44, feetY - 14 + (p.dead ? 10 : 0));
    cairo_curve_to(cr, cx + side * 30, feetY - 8, cx + side * 14, feetY - 2, cx, feetY);
    cairo_close_path(cr);
    shadeFill(cr, leaf, feetY - 26, feetY, 1.8);
  }
  // The stem, bending with the sway, then the head on it.
  const double bend = p.sway + (p.dead ? 40 : 0);
  const Pt top = along({cx, feetY}, 180 + bend, 62 - (p.dead ? 14 : 0));
  limb(cr, {{cx, feetY}, along({cx, feetY}, 180 + bend * 0.4, 32), top}, 8, leaf, kLimbOutline);
  const double r = 26 + 8 * p.bulge;
  cairo_save(cr);
  cairo_translate(cr, top.x, top.y - 6);
  cairo_rotate(cr, (bend * 0.6 - 10) * kDeg);
  // Petals round the back of the head.
  for (int i = 0; i < 6; ++i) {
    const double a = (i * 60 + 30) * kDeg;
    cairo_save(cr);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    ellipse(cr, r * 0.75, 0, r * 0.62, r * 0.34);
    shadeFill(cr, petal, -r * 0.34, r * 0.34, 1.8);
    cairo_restore(cr);
  }
  // The trumpet: a maw opening to the left.
  const double gape = 20 * p.open;
  cairo_new_path(cr);
  cairo_move_to(cr, 8, -r * 0.5);
  cairo_curve_to(cr, -10, -r * 0.55 - gape * 0.5, -24, -r * 0.45 - gape * 0.6, -30, -6 - gape * 0.5);
  cairo_line_to(cr, -30, 6 + gape * 0.5);
  cairo_curve_to(cr, -24, r * 0.45 + gape * 0.6, -10, r * 0.55 + gape * 0.5, 8, r * 0.5);
  cairo_close_path(cr);
  shadeFill(cr, trumpet, -r * 0.6, r * 0.6, 2.2);
  if (gape > 2) {
    cairo_new_path(cr);
    ellipse(cr, -28, 0, 5, 5 + gape * 0.5);
    setSource(cr, Colour{0.35, 0.05, 0.05});
    cairo_fill(cr);
    teeth(cr, {-31, -4 - gape * 0.5}, {-31, 4 + gape * 0.5}, 4, 3, true);
  } else {
    limb(cr, {{-30, 0}, {-14, 2}}, 1.2, kOutline, kLimbOutline);
  }
  if (p.bulge > 0) shine(cr, -6, -r * 0.3, 8, 4);
  // Two eyes on the trumpet's rim.
  eye(cr, -12, -r * 0.35, 3.2, kEyeGlow, p.dead ? 2 : p.bulge > 0.9 ? 1 : 0);
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawEater(cairo_t* cr, const Cell& c, const SwallowPose& p) {
  const double feetY = c.height - SwallowerArt::kFeet.y, cx = SwallowerArt::kFeet.x + 6;
  const double rx = 42 + 8 * p.bulge, ry = 34 + 8 * p.bulge, cy = feetY - ry - 2;
  cairo_save(cr);
  cairo_translate(cr, cx, feetY);
  cairo_rotate(cr, (p.sway * 0.4 + (p.dead ? 8 : 0)) * kDeg);
  cairo_translate(cr, -cx, -feetY);
  // Stubby legs, then the body of rock with crystals on its back.
  for (double lx : {-24.0, 18.0})
    limb(cr, {{cx + lx, cy + ry * 0.6}, {cx + lx - 3, feetY - 2}}, 12, kCaveRock.scaled(0.8), kLimbOutline);
  shard(cr, cx + 6, cy - ry * 0.8, 22, 12, 10, kCrystal);
  shard(cr, cx + 24, cy - ry * 0.6, 16, 10, 30, kCrystal);
  rockPath(cr, cx, cy, rx, ry, 3, 11);
  shadeFill(cr, p.dead ? kCaveRock.scaled(0.8) : kCaveRock, cy - ry, cy + ry, 2.5);
  shine(cr, cx - 4, cy - ry * 0.6, 14, 5);
  // The maw on the left: a wedge cut into the rock, wide when open.
  const double gape = 26 * p.open;
  const double mx = cx - rx * 0.95, my = cy + 6;
  cairo_new_path(cr);
  cairo_move_to(cr, mx - 2, my - 4 - gape * 0.5);
  cairo_line_to(cr, cx - 4, my);
  cairo_line_to(cr, mx - 2, my + 4 + gape * 0.5);
  cairo_close_path(cr);
  setSource(cr, Colour{0.16, 0.05, 0.05});
  cairo_fill_preserve(cr);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  if (gape > 2) {
    teeth(cr, {mx, my - 4 - gape * 0.5}, {cx - 10, my - 1}, 4, 4, false);
    teeth(cr, {mx, my + 4 + gape * 0.5}, {cx - 10, my + 1}, 4, 4, true);
  }
  eye(cr, cx - rx * 0.5, cy - ry * 0.4, 4, Colour{0.6, 1.0, 0.9}, p.dead ? 2 : p.bulge > 0.9 ? 1 : 0);
  if (p.dead) {
    limb(cr, {{cx - 10, cy - ry + 6}, {cx - 2, cy - 6}, {cx - 12, cy + 10}}, 1.4, kOutline, kLimbOutline);
    limb(cr, {{cx + 20, cy - 10}, {cx + 28, cy + 8}}, 1.4, kOutline, kLimbOutline);
  }
  cairo_restore(cr);
}

void plantCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, SwallowerArt::kRects, kSwallowPoses, drawPlant); }
void eaterCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, SwallowerArt::kRects, kSwallowPoses, drawEater); }

// ---------------------------------------------------------------- the tree boss

// An old lemon tree with a face, facing left. `front` and `back` are its branch arms (degrees
// from straight down, positive to the left), `lean` tilts the crown, `mouth` opens, `eyes` 0 angry,
// 1 squeezed, 2 out; a dead tree is bare and grey.
struct TreePose {
  double front, back, lean, mouth, sway;
  int eyes;
  bool dead, lemonInHand;
};
const TreePose kTreePoses[] = {
    {30, -30, 0, 0.2, 0, 0, false, false},      // idle 1
    {36, -24, 2, 0.3, 3, 0, false, false},      // idle 2
    {125, -125, -2, 0.7, -2, 0, false, false},  // awake
    {75, -40, 6, 0.9, 4, 0, false, true},       // throw
    {8, -8, 10, 1.0, 6, 1, false, false},       // slam
    {145, -145, -8, 0.6, -6, 1, false, false},  // hurt
    {15, -15, 14, 0.2, 10, 2, true, false},     // dead
};
static_assert(std::size(kTreePoses) == std::size(TreeBossArt::kRects), "one pose per frame");

void drawTree(cairo_t* cr, const Cell& c, const TreePose& p) {
  const double w = c.width, h = c.height, foot = h - 2, cx = w / 2;
  const Colour bark = p.dead ? Colour{0.42, 0.38, 0.34} : kBark;
  // Roots spreading on the ground.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * 10, foot - 30);
    cairo_curve_to(cr, cx + side * 30, foot - 10, cx + side * 50, foot - 4, cx + side * 72, foot);
    cairo_line_to(cr, cx + side * 18, foot);
    cairo_close_path(cr);
    shadeFill(cr, bark, foot - 30, foot, 2);
  }
  // The trunk, leaning with the crown.
  cairo_save(cr);
  cairo_translate(cr, cx, foot);
  cairo_rotate(cr, -p.lean * 0.4 * kDeg);
  cairo_new_path(cr);
  cairo_move_to(cr, -26, 0);
  cairo_curve_to(cr, -22, -40, -30, -90, -18, -124);
  cairo_line_to(cr, 18, -124);
  cairo_curve_to(cr, 30, -90, 22, -40, 26, 0);
  cairo_close_path(cr);
  shadeFill(cr, bark, -124, 0, 2.5);
  for (double bx : {-12.0, 4.0, 14.0})
    limb(cr, {{bx, -110}, {bx - 3, -80}, {bx + 2, -50}}, 0.8, bark.scaled(0.7), kLimbOutline);
  // Branch arms from the trunk's shoulders: the front one reaches left.
  // Shoulders a little above the pivot, whose height is where the lemon leaves the hand.
  const double pivotUp = TreeBossArt::kPivot.y;
  const Pt frontShoulder{-16, -pivotUp - 20}, backShoulder{16, -pivotUp - 22};
  const Pt fElbow = along(frontShoulder, -p.front, 34), fHand = along(fElbow, -p.front - 20, 32);
  const Pt bElbow = along(backShoulder, -p.back, 30), bHand = along(bElbow, -p.back + 20, 24);
  limb(cr, {backShoulder, bElbow, bHand}, 8, bark.scaled(0.85), kLimbOutline);
  limb(cr, {frontShoulder, fElbow, fHand}, 9, bark, kLimbOutline);
  for (int k = -1; k <= 1; ++k) limb(cr, {fHand, along(fHand, -p.front - 20 + k * 30, 9)}, 3, bark, kLimbOutline);
  if (p.lemonInHand) {
    blob(cr, fHand.x - 6, fHand.y + 4, 8, 6.5, kGem[1], 1.5);
    shine(cr, fHand.x - 8, fHand.y + 1, 2.5, 1.5);
  }
  // The face on the trunk, under the crown.
  const double fy = -pivotUp - 14;
  eye(cr, -9, fy - 14, 4.5, kEyeGlow, p.eyes);
  eye(cr, 8, fy - 15, 4, kEyeGlow, p.eyes);
  limb(cr, {{-16, fy - 24}, {-4, fy - 19}}, 2.5, bark.scaled(0.55), kLimbOutline);
  limb(cr, {{2, fy - 20}, {14, fy - 25}}, 2.5, bark.scaled(0.55), kLimbOutline);
  cairo_new_path(cr);
  ellipse(cr, -2, fy + 4, 9, 2 + 7 * p.mouth);
  setSource(cr, Colour{0.18, 0.09, 0.04});
  cairo_fill_preserve(cr);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The crown of leaves, hung with lemons, or bare twigs when dead.
  cairo_save(cr);
  cairo_translate(cr, cx + p.sway, foot - 130);
  cairo_rotate(cr, -p.lean * kDeg);
  if (p.dead) {
    for (int k = -2; k <= 2; ++k) limb(cr, {{k * 6.0, 8}, {k * 16.0, -30 - std::abs(k) * -6.0}}, 3, bark, kLimbOutline);
  } else {
    Rng rng{5};
    const double clusters[][3] = {{-40, -10, 26}, {40, -8, 26}, {0, -34, 30}, {-24, -44, 22}, {26, -44, 22}, {0, 0, 28}};
    for (const auto& k : clusters) {
      cairo_new_path(cr);
      ellipse(cr, k[0], k[1], k[2], k[2] * 0.8);
      shade(cr, k[1] - k[2], k[1] + k[2], kLeaf.scaled(1.3), kLeaf.scaled(0.75), kOutline, 2);
    }
    shine(cr, -18, -50, 12, 6);
    for (int i = 0; i < 7; ++i) {
      const double lx = (rng.next() - 0.5) * 100, ly = -40 + rng.next() * 50;
      blob(cr, lx, ly, 5, 4, kGem[1], 1.2);
    }
  }
  cairo_restore(cr);
}

void treeCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, TreeBossArt::kRects, kTreePoses, drawTree); }

// ---------------------------------------------------------------- the golem

// A hulk of stone and crystal facing left. Arm angles from straight down, positive to the left;
// `legLift` raises the front foot, `squash` flattens it on landing, `crumble` shifts its blocks
// apart.
struct GolemPose {
  double front, frontHand, back, legLift, squash, lean, crumble;
  int eyes;
  bool rockInHand;
};
const GolemPose kGolemPoses[] = {
    {20, 10, -20, 0, 1, 0, 0, 0, false},        // idle 1
    {24, 16, -16, 0, 0.97, 2, 0, 0, false},     // idle 2
    {110, 150, -110, 0, 1.02, -4, 0, 0, false}, // awake
    {60, 80, -40, 26, 1.03, -6, 0, 0, false},   // stomp 1
    {30, 10, -30, 0, 0.88, 8, 0, 0, false},     // stomp 2
    {10, 0, -10, 0, 0.95, 4, 0, 0, false},      // recover
    {70, 20, -40, 0, 1, 14, 0, 0, true},        // throw
    {-30, -50, -60, 0, 1, -14, 0, 1, false},    // hurt
    {-20, -30, -40, 0, 0.95, -10, 6, 2, false}, // die 1
    {-10, -20, -30, 0, 0.8, -4, 16, 2, false},  // die 2
};
static_assert(std::size(kGolemPoses) == std::size(GolemArt::kRects), "one pose per frame");

void drawGolem(cairo_t* cr, const Cell& c, const GolemPose& p) {
  const double feetY = c.height - GolemArt::kFeet.y, cx = GolemArt::kFeet.x;
  const Colour stone = kGolemStone;
  // Drawn at the hero's scale and grown about its feet to a giant's.
  cairo_save(cr);
  cairo_translate(cr, cx, feetY);
  cairo_scale(cr, 1.12, 1.12);
  cairo_translate(cr, -cx, -feetY);
  const double bodyH = 62 * p.squash, hipY = feetY - 34 * p.squash;
  // Legs: blocks on the ground, the front one raised for a stomp.
  roundedRect(cr, cx + 2 + p.crumble, feetY - 34 * p.squash, 24, 34 * p.squash, 6);
  shadeFill(cr, stone.scaled(0.85), feetY - 34, feetY, 2);
  roundedRect(cr, cx - 30 - p.crumble, feetY - 34 * p.squash - p.legLift, 26, 34 * p.squash, 6);
  shadeFill(cr, stone, feetY - 34 - p.legLift, feetY - p.legLift, 2);
  const Pt backShoulder{cx + 24 + p.crumble, hipY - bodyH + 14};
  const Pt bElbow = along(backShoulder, -p.back, 26), bHand = along(bElbow, -p.back, 22);
  limb(cr, {backShoulder, bElbow, bHand}, 14, stone.scaled(0.8), kLimbOutline);
  blob(cr, bHand.x, bHand.y, 10, 9, stone.scaled(0.8), 2);
  // The torso: a great rounded block, crystals growing from its shoulders.
  cairo_save(cr);
  cairo_translate(cr, cx, hipY);
  cairo_rotate(cr, -p.lean * kDeg);
  shard(cr, 20 + p.crumble, -bodyH + 4, 30, 14, 20, kCrystal);
  shard(cr, 2, -bodyH - 2, 24, 12, -6, kCrystal);
  shard(cr, 34 + p.crumble, -bodyH + 14, 20, 10, 40, kCrystal);
  rockPath(cr, 0, -bodyH / 2, 38, bodyH / 2 + 6, 2, 10);
  shadeFill(cr, stone, -bodyH - 6, 6, 2.5);
  shine(cr, -12, -bodyH + 8, 12, 5);
  // The head sunk between the shoulders, eyes glowing under a heavy brow.
  rockPath(cr, -20 - p.crumble, -bodyH - 4, 18, 15, 5, 8);
  shadeFill(cr, stone.scaled(1.05), -bodyH - 19, -bodyH + 11, 2.2);
  eye(cr, -28 - p.crumble, -bodyH - 4, 3.5, Colour{0.5, 0.95, 1.0}, p.eyes);
  eye(cr, -15 - p.crumble, -bodyH - 5, 3, Colour{0.5, 0.95, 1.0}, p.eyes);
  cairo_new_path(cr);
  cairo_arc(cr, -22 - p.crumble, -bodyH - 3, 15, 1.15 * M_PI, 1.85 * M_PI);
  setSource(cr, stone.scaled(0.55));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  if (p.crumble > 0) {
    limb(cr, {{-4, -bodyH + 4}, {6, -bodyH / 2}, {-2, -6}}, 1.6, kOutline, kLimbOutline);
    limb(cr, {{14, -bodyH / 2}, {28, -bodyH / 3}}, 1.6, kOutline, kLimbOutline);
  }
  cairo_restore(cr);
  // The front arm: a column of stones ending in a fist, reaching left.
  const Pt frontShoulder{cx - 22 - p.crumble, hipY - bodyH + 16};
  const Pt fElbow = along(frontShoulder, -p.front, 26), fHand = along(fElbow, -p.frontHand, 24);
  limb(cr, {frontShoulder, fElbow, fHand}, 16, stone, kLimbOutline);
  blob(cr, fHand.x, fHand.y, 12, 11, stone.scaled(1.05), 2.2);
  if (p.rockInHand) {
    rockPath(cr, fHand.x - 10, fHand.y - 6, 10, 9, 4);
    shadeFill(cr, kCrystal, fHand.y - 15, fHand.y + 3, 1.8);
  }
  if (p.squash < 0.9) {
    // Dust where the foot came down.
    for (int i = 0; i < 5; ++i) softDisc(cr, cx - 40 + i * 20, feetY - 4, 10, Colour{0.8, 0.75, 0.65}, 0.5);
  }
  cairo_restore(cr);
}

void golemCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, GolemArt::kRects, kGolemPoses, drawGolem); }

// ---------------------------------------------------------------- the crystal crab

// A crab of crystal facing left: legs swing by `stride`, claws raise by `claws` degrees, a dead
// crab lies on its back.
struct CrabPose {
  double stride, claws;
  bool upsideDown;
};
const CrabPose kCrabPoses[] = {{14, 10, false}, {-14, 20, false}, {0, 70, false}, {0, 0, true}};
static_assert(std::size(kCrabPoses) == std::size(CrystalCrabArt::kRects), "one pose per frame");

void drawCrab(cairo_t* cr, const Cell& c, const CrabPose& p) {
  const double feetY = c.height - CrystalCrabArt::kFeet.y, cx = CrystalCrabArt::kFeet.x, cy = feetY - 16;
  cairo_save(cr);
  if (p.upsideDown) {
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, -1);
    cairo_translate(cr, -cx, -cy);
  }
  for (int i = 0; i < 3; ++i)
    for (int side : {-1, 1}) {
      const double x = cx + side * (8 + i * 5), swing = (i % 2 ? -p.stride : p.stride) * 0.3 * side;
      limb(cr, {{x, cy + 2}, {x + side * 8 + swing, cy - 4}, {x + side * 12 + swing, feetY - 1}}, 2,
           kCrystal.scaled(0.8), kLimbOutline);
    }
  // Claws held up in front (left) and behind.
  for (int side : {-1, 1}) {
    const Pt shoulder{cx + side * 14, cy - 2};
    const Pt elbow = along(shoulder, 180 + side * (60 - p.claws * 0.5), 11);
    limb(cr, {shoulder, elbow}, 3, kCrystal, kLimbOutline);
    blob(cr, elbow.x + side * 3, elbow.y - 4, 6, 4.5, kCrystal.scaled(1.1), 1.5);
    limb(cr, {{elbow.x + side * 6, elbow.y - 5}, {elbow.x + side * 10, elbow.y - 9}}, 1.5,
         kCrystal.scaled(1.1), kLimbOutline);
  }
  cairo_new_path(cr);
  ellipse(cr, cx, cy, 16, 10);
  shade(cr, cy - 10, cy + 10, kCrystal.scaled(1.45), kCrystal.scaled(0.8), kOutline, 2);
  shard(cr, cx + 2, cy - 7, 9, 6, 10, kCrystal);
  shard(cr, cx + 9, cy - 5, 7, 5, 30, kCrystal);
  shine(cr, cx - 6, cy - 5, 5, 2);
  for (double ex : {-7.0, -2.0}) {
    limb(cr, {{cx + ex, cy - 8}, {cx + ex - 1, cy - 13}}, 1.2, kCrystal.scaled(0.7), kLimbOutline);
    cairo_new_path(cr);
    ellipse(cr, cx + ex - 1, cy - 14, 1.8, 1.8);
    setSource(cr, kOutline);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void crabCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, CrystalCrabArt::kRects, kCrabPoses, drawCrab); }

const SheetCells kDozuv{DozuvArt::kSheet.path,
                        {{"idle-1", dozuvCell}, {"idle-2", dozuvCell}, {"shoot-1", dozuvCell}, {"shoot-2", dozuvCell},
                         {"hurt", dozuvCell}, {"die-1", dozuvCell}, {"die-2", dozuvCell}}};
const SheetCells kDevuzar{DevuzarArt::kSheet.path,
                          {{"idle-1", devuzarCell}, {"idle-2", devuzarCell}, {"crouch", devuzarCell},
                           {"leap", devuzarCell}, {"roar", devuzarCell}, {"throw", devuzarCell}, {"lift", devuzarCell},
                           {"run-1", devuzarCell}, {"run-2", devuzarCell}, {"hurt", devuzarCell},
                           {"die-1", devuzarCell}, {"die-2", devuzarCell}}};
const SheetCells kFloor{ArenaFloorArt::kSheet.path,
                        {{"whole", floorCell}, {"crack-1", floorCell}, {"crack-2", floorCell}, {"crack-3", floorCell}}};
const SheetCells kPlant{SwallowerArt::kPlantSheet.path,
                        {{"idle-1", plantCell}, {"idle-2", plantCell}, {"open", plantCell}, {"closed", plantCell},
                         {"spit", plantCell}, {"dead", plantCell}}};
const SheetCells kEater{SwallowerArt::kEaterSheet.path,
                        {{"idle-1", eaterCell}, {"idle-2", eaterCell}, {"open", eaterCell}, {"closed", eaterCell},
                         {"spit", eaterCell}, {"dead", eaterCell}}};
const SheetCells kTree{TreeBossArt::kSheet.path,
                       {{"idle-1", treeCell}, {"idle-2", treeCell}, {"awake", treeCell}, {"throw", treeCell},
                        {"slam", treeCell}, {"hurt", treeCell}, {"dead", treeCell}}};
const SheetCells kGolem{GolemArt::kSheet.path,
                        {{"idle-1", golemCell}, {"idle-2", golemCell}, {"awake", golemCell}, {"stomp-1", golemCell},
                         {"stomp-2", golemCell}, {"recover", golemCell}, {"throw", golemCell}, {"hurt", golemCell},
                         {"die-1", golemCell}, {"die-2", golemCell}}};
const SheetCells kCrab{CrystalCrabArt::kSheet.path,
                       {{"walk-1", crabCell}, {"walk-2", crabCell}, {"fall", crabCell}, {"dead", crabCell}}};

}  // namespace

}  // namespace art
