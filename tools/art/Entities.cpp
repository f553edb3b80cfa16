// The story world's figures and shots: the hero, the first region's creatures, the pickups and the
// projectile sheet. Characters are parametric: each pose is one line of angles and offsets that
// place the same body parts, so a new pose is a new line, not a new drawing.
#include <cmath>
#include <string>

#include "Sheet.h"
#include "art/BatArt.h"
#include "art/BeetleArt.h"
#include "art/PickupsArt.h"
#include "art/ProjectilesArt.h"
#include "art/StumpArt.h"
#include "art/VondrelArt.h"

namespace art {

namespace {

using namespace palette;

// Traces eight vertices at 45-degree steps, alternating the full radius r with 0.35 r, so the even
// steps (0, 90, 180 and 270 degrees) become four points; for example r = 6 gives tips 6 out and
// notches 2.1 out. The path is then filled with c at the given alpha.
void star(cairo_t* cr, double cx, double cy, double r, const Colour& c, double alpha) {
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4, rr = i % 2 ? r * 0.35 : r;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  setSource(cr, c, alpha);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- the hero

// Angles in degrees from straight down, positive towards where he faces (right).
struct HeroPose {
  // hipHeight is the distance from the feet up to the hip. The spine runs at 180 - lean, which is
  // straight up at zero. head adds a further tilt to the head on top of lean.
  double hipHeight, lean, head;
  // Each leg is two absolute angles, not relative ones: the thigh from the hip (11 long), then the
  // shin from the knee (10 long).
  double frontThigh, frontShin, backThigh, backShin;
  // Arms follow the same pattern from the shoulder: the upper arm to the elbow, then the forearm
  // to the hand, 8 units each.
  double frontArm, frontHand, backArm, backHand;
  // cape is negated when drawn, so a positive value swings it back. roll turns the whole figure
  // about its feet, in degrees. shiftX moves the feet point sideways.
  double cape, roll, shiftX;
  // extra adds one decoration: a crossed-out eye for kHurt, a wand and star for kWand, a star with
  // a ring for kMagic, and a shield bubble of radius 26 (kShield) or 29 (kShieldBig).
  enum Extra { kNone, kWand, kHurt, kMagic, kShield, kShieldBig } extra;
};

// One line per rectangle of VondrelArt::kRects, in order.
const HeroPose kHeroPoses[] = {
    {22, 0, 0, 5, 0, -5, 0, 12, 22, -10, -4, 12, 0, 0, HeroPose::kNone},           // stand
    {21, 2, 3, 5, 0, -5, 0, 16, 28, -8, -2, 16, 0, 0, HeroPose::kNone},            // breathe
    {21, 6, 0, 28, 12, -22, -4, -22, -8, 24, 36, 22, 0, 0, HeroPose::kNone},       // walk 1
    {22, 4, 0, 4, 2, -12, -44, -4, 6, 8, 18, 16, 0, 0, HeroPose::kNone},           // walk 2
    {21, 6, 0, -22, -4, 28, 12, 24, 36, -22, -8, 22, 0, 0, HeroPose::kNone},       // walk 3
    {22, 4, 0, -12, -44, 4, 2, 8, 18, -4, 6, 16, 0, 0, HeroPose::kNone},           // walk 4
    {24, -4, -6, 55, -15, 20, -40, 150, 160, 120, 140, 40, 0, 0, HeroPose::kNone}, // jump
    {22, 4, 4, 18, 4, -14, 12, 100, 125, 70, 95, 55, 0, 0, HeroPose::kNone},       // fall
    {9, 50, 30, 80, -45, 35, -90, 60, 90, 20, 45, 70, 0, -2, HeroPose::kNone},      // crouch, 36 rows high
    {21, -4, 0, 18, 0, -18, 0, 90, 90, -20, -10, 18, 0, 0, HeroPose::kWand},       // shoot
    {21, -22, -18, 22, 8, -8, 4, -70, -100, -45, -70, -20, 0, -3, HeroPose::kHurt}, // hurt
    {21, -15, -20, 15, 5, -5, 0, 140, 170, 60, 90, 10, -40, 12, HeroPose::kHurt},  // die 1
    {21, 0, 0, 10, 0, -6, 0, 60, 80, 20, 30, 0, -90, 30, HeroPose::kNone},         // die 2
    {22, -6, -8, 10, 0, -10, 0, 165, 175, -30, -45, 30, 0, 0, HeroPose::kMagic},   // cast
    {22, 0, 0, 5, 0, -5, 0, 30, 60, -20, -10, 14, 0, 0, HeroPose::kShield},        // shield 1
    {21, 6, 0, 28, 12, -22, -4, -22, -8, 24, 36, 22, 0, 0, HeroPose::kShieldBig},  // shield 2
};
// Only the count is checked. poseOf pairs poses with rectangles by index, so each line's place
// must match its rectangle's place in kRects. Walk 3 and walk 4 are walk 1 and walk 2 with the
// front and back limb values swapped, and shield 2 reuses walk 1's limbs.
static_assert(std::size(kHeroPoses) == std::size(VondrelArt::kRects), "one pose per frame");

void drawHero(cairo_t* cr, const HeroPose& p) {
  // kFeet.y is counted up from the bottom of a 64-row frame, so 64 - kFeet.y is the feet row
  // counted from the top. shiftX moves the figure but not the rectangle's feet point.
  const double feetY = 64 - VondrelArt::kFeet.y, cx = VondrelArt::kFeet.x + p.shiftX;
  cairo_save(cr);
  // Falling over turns the whole figure about his feet.
  cairo_translate(cr, cx, feetY);
  // Translating to the feet, rotating and translating back makes the roll pivot on the feet. For
  // example, die 2 turns the figure a quarter turn about a feet point that shiftX has moved 30 to
  // the side.
  cairo_rotate(cr, p.roll * kDeg);
  cairo_translate(cr, -cx, -feetY);
  // Everything above the hip hangs off it: the shoulder sits 15 and the neck 19 along the spine,
  // and the head centre sits 7 beyond the neck at the extra head tilt.
  const Pt hip{cx, feetY - p.hipHeight};
  const auto shoulder = along(hip, 180 - p.lean, 15);
  const auto neck = along(hip, 180 - p.lean, 19);
  const auto head = along(neck, 180 - p.lean - p.head, 7);

  // Back limbs, a shade darker.
  const Colour backSkin = kSkin.scaled(0.85);
  // Back limbs are drawn first, so the cape, tunic and front limbs paint over them. Only the back
  // forearm's skin is darkened; the back upper arm uses the dark tunic colour.
  const auto bElbow = along(shoulder, p.backArm, 8), bHand = along(bElbow, p.backHand, 8);
  limb(cr, {shoulder, bElbow}, 5, kHeroTunicDark);
  limb(cr, {bElbow, bHand}, 4, backSkin);
  const auto bKnee = along(hip, p.backThigh, 11), bFoot = along(bKnee, p.backShin, 10);
  limb(cr, {hip, bKnee}, 4.5, kHoseBack);
  limb(cr, {bKnee, bFoot}, 5, kBootBack);

  // Cape, from the shoulders, swinging back.
  cairo_new_path(cr);
  // The cape outline starts just behind the shoulder and bows out to an end point 22 away at the
  // negated cape angle. It crosses 8 units at that end, then curves back past the hip to just in
  // front of the shoulder before closing.
  cairo_move_to(cr, shoulder.x - 1, shoulder.y);
  const auto capeEnd = along(shoulder, -p.cape, 22);
  cairo_curve_to(cr, shoulder.x - 8, shoulder.y + 6, capeEnd.x - 4, capeEnd.y - 4, capeEnd.x - 3,
                 capeEnd.y);
  cairo_line_to(cr, capeEnd.x + 5, capeEnd.y + 1);
  cairo_curve_to(cr, hip.x - 2, hip.y, shoulder.x + 2, shoulder.y + 6, shoulder.x + 3,
                 shoulder.y);
  cairo_close_path(cr);
  shadeFill(cr, kHeroCape, shoulder.y, capeEnd.y, 1.8);

  // Tunic: a flared body along the spine.
  cairo_save(cr);
  // The tunic is built in a frame at the hip rotated by lean, so its flat coordinates (top at -16,
  // hem at +6) follow the spine. The surrounding save and restore keep this frame away from the
  // head.
  cairo_translate(cr, hip.x, hip.y);
  cairo_rotate(cr, p.lean * kDeg);
  cairo_new_path(cr);
  cairo_move_to(cr, -6, -16);
  cairo_line_to(cr, 6, -16);
  cairo_curve_to(cr, 8, -8, 9, -2, 10, 6);
  cairo_line_to(cr, -10, 6);
  cairo_curve_to(cr, -9, -2, -8, -8, -6, -16);
  cairo_close_path(cr);
  shadeFill(cr, kHeroTunic, -16, 6);
  // The belt spans the 3 rows just above the hip line. It is filled after the tunic so it sits on
  // top.
  cairo_rectangle(cr, -8, -3, 16, 3);  // belt
  setSource(cr, kCrown);
  cairo_fill(cr);
  shine(cr, -3, -11, 2, 4);
  cairo_restore(cr);

  // Front leg.
  const auto fKnee = along(hip, p.frontThigh, 11), fFoot = along(fKnee, p.frontShin, 10);
  // The drawn thigh starts 5 units down the thigh angle rather than at the hip itself, while the
  // knee still sits 11 units out.
  limb(cr, {along(hip, p.frontThigh, 5), fKnee}, 5, kHose);
  limb(cr, {fKnee, fFoot}, 5.5, kBoot);

  // Head: face, hair, crown, eye.
  cairo_new_path(cr);
  // The face is a radius-7 disc. The hair is an arc from 0.95π to 1.9π about a point one unit up
  // and back, closed into a cap over the back and top of the head.
  cairo_arc(cr, head.x, head.y, 7, 0, 2 * M_PI);
  shadeFill(cr, kSkin, head.y - 7, head.y + 7, 1.8);
  cairo_new_path(cr);
  cairo_arc(cr, head.x - 1, head.y - 1, 7, M_PI * 0.95, M_PI * 1.9);
  cairo_close_path(cr);
  setSource(cr, kHair);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, head.x, head.y);
  // The crown turns by lean plus head so it stays on the tilted head. Its zigzag lies between -12
  // and -6, around the face disc's top at -7.
  cairo_rotate(cr, (p.lean + p.head) * kDeg);
  cairo_new_path(cr);
  cairo_move_to(cr, -5, -6);
  cairo_line_to(cr, -5, -11);
  cairo_line_to(cr, -2.5, -8.5);
  cairo_line_to(cr, 0, -12);
  cairo_line_to(cr, 2.5, -8.5);
  cairo_line_to(cr, 5, -11);
  cairo_line_to(cr, 5, -6);
  cairo_close_path(cr);
  shadeFill(cr, kCrown, -12, -6, 1.5);
  cairo_restore(cr);
  // Hurt poses replace the eye with two crossed strokes, 0.8 wide, over the same spot. Other poses
  // get a small ellipse 3.5 right of the head centre, the side he faces.
  if (p.extra == HeroPose::kHurt) {
    limb(cr, {{head.x + 2, head.y - 2}, {head.x + 5, head.y + 1}}, 0.8, kOutline);
    limb(cr, {{head.x + 5, head.y - 2}, {head.x + 2, head.y + 1}}, 0.8, kOutline);
  } else {
    cairo_new_path(cr);
    ellipse(cr, head.x + 3.5, head.y - 0.5, 1.2, 1.6);
    setSource(cr, kOutline);
    cairo_fill(cr);
  }

  // Front arm.
  const auto fElbow = along(shoulder, p.frontArm, 8), fHand = along(fElbow, p.frontHand, 8);
  // The front arm is the last limb drawn, so it lies over the tunic and the face.
  limb(cr, {shoulder, fElbow}, 5, kHeroTunic);
  limb(cr, {fElbow, fHand}, 4.5, kSkin);

  if (p.extra == HeroPose::kWand) {
    // The wand continues the forearm, tilted 10 degrees less than it and 9 units long. Its star
    // sits 2 past the tip.
    const auto tip = along(fHand, p.frontHand - 10, 9);
    limb(cr, {fHand, tip}, 2, kBoot);
    star(cr, tip.x + 2, tip.y, 6, kGem[3], 0.9);
  } else if (p.extra == HeroPose::kMagic) {
    // The star and the ring both centre 3 above the hand: a filled star of radius 7 and a ring of
    // radius 10 stroked 2 wide.
    star(cr, fHand.x, fHand.y - 3, 7, {1, 0.85, 0.85}, 0.95);
    cairo_new_path(cr);
    cairo_arc(cr, fHand.x, fHand.y - 3, 10, 0, 2 * M_PI);
    setSource(cr, kGem[4], 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // This restore also ends the roll, so the shield below is drawn upright whatever the roll.
  cairo_restore(cr);

  if (p.extra == HeroPose::kShield || p.extra == HeroPose::kShieldBig) {
    // Both shields centre 24 above the feet point. The radial gradient starts at 0.3 r with
    // opacity 0 and rises to 0.25 at 0.8 r and 0.7 at the rim, so the figure shows through; for r
    // = 26 the gradient begins at 7.8.
    const double r = p.extra == HeroPose::kShield ? 26 : 29;
    cairo_new_path(cr);
    cairo_arc(cr, cx, feetY - 24, r, 0, 2 * M_PI);
    setRadialSource(cr, cx, feetY - 24, r * 0.3, cx, feetY - 24, r,
                    {{0, {kGem[0].r, kGem[0].g, kGem[0].b, 0}},
                     {0.8, {kGem[0].r, kGem[0].g, kGem[0].b, 0.25}},
                     {1, {kGem[0].r, kGem[0].g, kGem[0].b, 0.7}}});
    cairo_fill(cr);
    shine(cr, cx - r * 0.45, feetY - 24 - r * 0.5, r * 0.2, r * 0.12);
  }
}

// Draws the pose of the rectangle's name.
template <class Pose, size_t N, class Draw>
void poseOf(cairo_t* cr, const Cell& c, const ArtRect (&rects)[N], const Pose (&poses)[N], Draw draw) {
  // Scans every rectangle and draws each pose whose rectangle name equals the cell's name; a cell
  // with no match draws nothing. Both arrays share the deduced N, so a pose table of the wrong
  // length does not compile.
  for (size_t i = 0; i < N; ++i)
    if (c.name == rects[i].name) draw(cr, poses[i]);
}

// A pose is drawn for a 64-row cell; a lower cell (the crouch) keeps his feet 4 rows above its bottom.
void heroCell(cairo_t* cr, const Cell& c) {
  // The poses assume a 64-row cell, and shifting by height - 64 lifts that frame for a shorter
  // cell. For example, the 36-row crouch cell shifts up 28, so row 64 of the pose lands on the
  // cell's bottom.
  cairo_translate(cr, 0, c.height - 64);
  poseOf(cr, c, VondrelArt::kRects, kHeroPoses, drawHero);
}

// ---------------------------------------------------------------- creatures (all face left)

// A beetle: squash widens and flattens the shell, legs swing by `stride`, dead turns it over.
struct BeetlePose {
  // squash multiplies the shell's half-width and divides its half-height, so rx × ry stays 260;
  // 1.45 gives rx 29 and ry about 9.0. stride is the leg swing before it is scaled by 0.25.
  double squash, stride;
  // Mirrors the whole drawing vertically about the shell centre.
  bool upsideDown;
};
// Each entry serves the rectangle at the same index of BeetleArt::kRects. The first two differ
// only in the sign of stride, the third is squashed flat, and the fourth is turned over.
const BeetlePose kBeetlePoses[] = {{1, 20, false}, {1, -20, false}, {1.45, 0, false}, {1, 0, true}};

void drawBeetle(cairo_t* cr, const BeetlePose& p) {
  const double feetY = 64 - BeetleArt::kFeet.y, cx = BeetleArt::kFeet.x;
  // The shell's bottom sits 5 above the feet row to leave room for the legs, so cy rises as ry
  // grows.
  const double rx = 20 * p.squash, ry = 13 / p.squash, cy = feetY - 5 - ry;
  cairo_save(cr);
  // The flip is set up before any drawing, so legs, head and shell are all mirrored about (cx,
  // cy).
  if (p.upsideDown) {
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, -1);
    cairo_translate(cr, -cx, -cy);
  }
  for (int i = 0; i < 3; ++i) {
    // Legs stand at cx - 12, cx and cx + 12, and the middle one swings opposite the outer two. For
    // example, stride 20 moves the outer feet by +5 and the middle one by -5.
    const double x = cx - 12 + i * 12, swing = (i % 2 ? -p.stride : p.stride) * 0.25;
    limb(cr, {{x, cy + ry * 0.6}, {x - 4 + swing, feetY - 1}}, 2, kShellDark);
  }
  // Head with feelers, in front (left).
  cairo_new_path(cr);
  // The head is drawn before the shell so the shell overlaps its back. It sits at the shell's left
  // edge, so a wider, squashed shell pushes it further left.
  ellipse(cr, cx - rx + 2, cy + 2, 7, 6);
  shadeFill(cr, kShellDark, cy - 4, cy + 8);
  limb(cr, {{cx - rx - 2, cy - 2}, {cx - rx - 8, cy - 10}}, 1.2, kShellDark);
  cairo_new_path(cr);
  ellipse(cr, cx - rx - 1, cy + 1, 1.5, 1.8);
  cairo_set_source_rgb(cr, 1, 0.95, 0.6);
  cairo_fill(cr);
  // Shell with its split and spots.
  cairo_new_path(cr);
  ellipse(cr, cx + 2, cy, rx, ry);
  shadeFill(cr, kShell, cy - ry, cy + ry, 2.2);
  // A thin dark line down the shell's middle marks the split, inset 2 at the top and 3 at the
  // bottom.
  limb(cr, {{cx + 2, cy - ry + 2}, {cx + 2, cy + ry - 3}}, 0.8, kShellDark);
  for (auto [dx, dy] : {std::pair{-8.0, -3.0}, {10.0, -4.0}, {-4.0, 5.0}, {12.0, 4.0}}) {
    cairo_new_path(cr);
    // Spot offsets scale like the shell, x by squash and y by its inverse, so spots keep their
    // place on a squashed shell while their size stays fixed.
    ellipse(cr, cx + 2 + dx * p.squash, cy + dy / p.squash, 2.5, 2);
    setSource(cr, kShellDark, 0.8);
    cairo_fill(cr);
  }
  shine(cr, cx - 6, cy - ry * 0.55, rx * 0.35, ry * 0.25);
  cairo_restore(cr);
}

void beetleCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, BeetleArt::kRects, kBeetlePoses, drawBeetle); }

// A bat: wing angle up or down, a dive tilt, and crossed eyes when it is done for.
struct BatPose {
  double wing, tilt;
  bool dead;
};
// Entries map by index onto BatArt::kRects. In y-down coordinates a negative wing angle raises the
// wing tips and a positive one lowers them. The last entry pairs a 160-degree tilt with dead.
const BatPose kBatPoses[] = {{-40, 0, false}, {35, 0, false}, {-10, -35, false}, {10, 160, true}};

void drawBat(cairo_t* cr, const BatPose& p) {
  // The body centre is 16 above the feet point of a 64-row frame. tilt rotates everything about
  // it, wings and ears included.
  const double cx = BatArt::kFeet.x, cy = 64 - BatArt::kFeet.y - 16;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, p.tilt * kDeg);
  // One wing shape is drawn twice. Scaling x by -1 mirrors both the shape and the turning
  // direction of the wing rotation, so the two wings rise and fall together.
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_scale(cr, side, 1);
    cairo_rotate(cr, p.wing * kDeg);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, -2);
    cairo_curve_to(cr, 12, -14, 22, -12, 28, -6);
    cairo_curve_to(cr, 24, -3, 23, 1, 24, 4);
    cairo_curve_to(cr, 20, 1, 17, 2, 16, 5);
    cairo_curve_to(cr, 12, 2, 9, 3, 6, 5);
    cairo_close_path(cr);
    shadeFill(cr, kBatWing, -14, 6, 1.8);
    cairo_restore(cr);
  }
  // The body goes on after the wings so it covers their roots, which start 4 from the centre,
  // inside its radius of 9.
  cairo_new_path(cr);
  ellipse(cr, 0, 0, 9, 10);
  shadeFill(cr, kBatBody, -10, 10);
  for (int side : {-1, 1}) {  // ears
    cairo_new_path(cr);
    cairo_move_to(cr, side * 3, -8);
    cairo_line_to(cr, side * 7, -16);
    cairo_line_to(cr, side * 8, -6);
    cairo_close_path(cr);
    shadeFill(cr, kBatBody, -16, -6, 1.5);
  }
  // Dead replaces the eye with a white X over x -6..-2 and y -4..0, centred where the eye would
  // be: left of centre, the side creatures face.
  if (p.dead) {
    limb(cr, {{-6, -4}, {-2, 0}}, 0.8, {1, 1, 1});
    limb(cr, {{-6, 0}, {-2, -4}}, 0.8, {1, 1, 1});
  } else {
    cairo_new_path(cr);
    ellipse(cr, -4, -2, 2, 2.2);
    cairo_set_source_rgb(cr, 1, 0.85, 0.2);
    cairo_fill(cr);
  }
  shine(cr, -3, -6, 3, 2);
  cairo_restore(cr);
}

void batCell(cairo_t* cr, const Cell& c) { poseOf(cr, c, BatArt::kRects, kBatPoses, drawBat); }

// A tree stump; squashed when the hero bounces on it.
void drawStump(cairo_t* cr, double squash) {
  const double feetY = 64 - StumpArt::kFeet.y, cx = StumpArt::kFeet.x;
  // Width grows and height shrinks by the same factor. Squash 1.35 gives a half-width of 24.3 and
  // a height of about 22.2, instead of 18 and 30.
  const double w = 18 * squash, h = 30 / squash, top = feetY - h;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w - 5, feetY);
  // The trunk flares 5 past its half-width at the ground. Its top edge sits 3 below top, under the
  // cut face.
  cairo_curve_to(cr, cx - w, feetY - 4, cx - w, top + 8, cx - w, top + 3);
  cairo_line_to(cr, cx + w, top + 3);
  cairo_curve_to(cr, cx + w, top + 8, cx + w, feetY - 4, cx + w + 5, feetY);
  cairo_close_path(cr);
  shadeFill(cr, kBark, top, feetY, 2.2);
  // Three bark lines, their x offsets scaled by the squash, run from 9 below the top to 4 above
  // the ground.
  for (double dx : {-9.0, 0.0, 8.0}) limb(cr, {{cx + dx * squash, top + 9}, {cx + dx * squash + 1, feetY - 4}}, 0.6, kBarkDark);
  cairo_new_path(cr);
  // The cut face is an ellipse of half-height 5 on the trunk's top. Two stroked rings at 0.35 and
  // 0.7 of its size mark the growth rings.
  ellipse(cr, cx, top + 3, w, 5);
  shadeFill(cr, kCutWood, top - 2, top + 8, 2);
  for (double k : {0.35, 0.7}) {
    cairo_new_path(cr);
    ellipse(cr, cx, top + 3, w * k, 5 * k);
    setSource(cr, kBarkDark, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// Only a cell named "squash" is widened; every other name, "stand" included, gets the plain stump.
void stumpCell(cairo_t* cr, const Cell& c) { drawStump(cr, c.name == "squash" ? 1.35 : 1.0); }

// ---------------------------------------------------------------- pickups

void drawGnome(cairo_t* cr, Rect cell, int frame) {
  const double feetY = cell.size.height - PickupsArt::kGnomeFeet.y, cx = PickupsArt::kGnomeFeet.x;
  // Odd frames lift the body's top, the face, the beard's top and the hat by 1.5. The base and the
  // beard's tip stay put, so the upper figure bobs against a fixed bottom.
  const double bob = frame % 2 ? -1.5 : 0;
  const Colour goldDark{0.85, 0.6, 0.1};
  cairo_new_path(cr);  // body
  cairo_move_to(cr, cx - 13, feetY);
  cairo_curve_to(cr, cx - 13, feetY - 16, cx - 8, feetY - 22 + bob, cx, feetY - 22 + bob);
  cairo_curve_to(cr, cx + 8, feetY - 22 + bob, cx + 13, feetY - 16, cx + 13, feetY);
  cairo_close_path(cr);
  // The shading spans ignore the bob, so the gradients stay fixed while the shapes move.
  shadeFill(cr, goldDark, feetY - 22, feetY);
  cairo_new_path(cr);  // face
  cairo_arc(cr, cx, feetY - 28 + bob, 8, 0, 2 * M_PI);
  shadeFill(cr, kCrown, feetY - 36, feetY - 20);
  cairo_new_path(cr);  // beard
  cairo_move_to(cr, cx - 8, feetY - 27 + bob);
  cairo_curve_to(cr, cx - 8, feetY - 14, cx - 3, feetY - 10, cx, feetY - 8);
  cairo_curve_to(cr, cx + 3, feetY - 10, cx + 8, feetY - 14, cx + 8, feetY - 27 + bob);
  cairo_curve_to(cr, cx + 4, feetY - 23 + bob, cx - 4, feetY - 23 + bob, cx - 8, feetY - 27 + bob);
  cairo_close_path(cr);
  shadeFill(cr, {1, 0.93, 0.6}, feetY - 27, feetY - 8, 1.6);
  cairo_new_path(cr);  // hat
  cairo_move_to(cr, cx - 10, feetY - 31 + bob);
  cairo_curve_to(cr, cx - 5, feetY - 38, cx - 2, feetY - 46, cx + 3, feetY - 52 + bob);
  cairo_curve_to(cr, cx + 5, feetY - 44, cx + 7, feetY - 38, cx + 10, feetY - 31 + bob);
  cairo_close_path(cr);
  shadeFill(cr, kCrown, feetY - 52, feetY - 31);
  shine(cr, cx - 4, feetY - 40 + bob, 1.5, 4);
  // The twinkle moves round the gnome from frame to frame.
  const double tx[] = {cx - 15, cx + 14, cx + 9, cx - 11}, ty[] = {feetY - 36, feetY - 44, feetY - 12, feetY - 20};
  // frame picks one of four fixed twinkle spots, so it must be 0 to 3; gnomeCell's modulo gives
  // that for any digit.
  star(cr, tx[frame], ty[frame], 5, {1, 1, 0.85}, 0.95);
}

// The digit that ends a rectangle's name ("orb-3", "gnome-2").
int indexOf(const Cell& c) { return c.name.empty() ? 0 : c.name.back() - '0'; }
// A rectangle at the origin with the cell's width and height, for drawers that size themselves
// from a Rect.
Rect local(const Cell& c) { return Rect{0, 0, float(c.width), float(c.height)}; }

// Maps the name's digit to a frame: "gnome-1" gives (1 + 3) % 4 = 0 and "gnome-4" gives 7 % 4 = 3.
void gnomeCell(cairo_t* cr, const Cell& c) { drawGnome(cr, local(c), (indexOf(c) + 3) % 4); }

// A texel that something shows as nothing must stay clear.
// ---------------------------------------------------------------- projectiles

void drawBolt(cairo_t* cr, Rect r, int frame) {
  // wob is -3, 0 and 3 for frames 0, 1 and 2. It shifts the inner control points so the edges
  // ripple from frame to frame. The head point is 6 in from the right edge, and the tail reaches x
  // = 4.
  const double w = r.size.width, h = r.size.height, cy = h / 2, wob = (frame - 1) * 3;
  cairo_new_path(cr);
  cairo_move_to(cr, w - 6, cy);
  cairo_curve_to(cr, w - 14, cy - 13, 40, cy - 9 + wob, 4, cy - 3);
  cairo_curve_to(cr, 24, cy + wob * 0.5, 24, cy + 2, 4, cy + 4);
  cairo_curve_to(cr, 40, cy + 10 - wob, w - 14, cy + 13, w - 6, cy);
  cairo_close_path(cr);
  // A left-to-right gradient fades from a faint tail (opacity 0.2) to a solid bright head.
  // cairo_set_source keeps its own reference, so releasing ours after the fill is allowed.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.9, 0.3, 0.2);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 0.6, 0.95, 0.35, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 1, 0.75, 1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  // A pale glow ellipse, 9 by 6, centred 16 in from the right edge, marks the bolt's head.
  ellipse(cr, w - 16, cy, 9, 6);
  cairo_set_source_rgba(cr, 1, 1, 0.85, 0.9);
  cairo_fill(cr);
}

void drawRock(cairo_t* cr, double cx, double cy, double rad, const Colour& c, int seed) {
  cairo_new_path(cr);
  for (int i = 0; i < 9; ++i) {
    // Nine vertices at 40-degree steps. Each radius is rad times 0.82 plus 0.18 of a sine, so
    // between 0.64 and 1.0 of rad. seed shifts the sine's phase, so different seeds give different
    // outlines.
    const double a = i * 2 * M_PI / 9, k = 0.82 + 0.18 * std::sin(i * 2.3 + seed);
    cairo_line_to(cr, cx + rad * k * std::cos(a), cy + rad * k * std::sin(a));
  }
  cairo_close_path(cr);
  shadeFill(cr, c, cy - rad, cy + rad, 2);
  shine(cr, cx - rad * 0.35, cy - rad * 0.4, rad * 0.25, rad * 0.15);
}

void drawRoot(cairo_t* cr, Rect r, double growth) {
  // top runs from h - 4 at growth 0 up to 6 at growth 1. For example, with h = 50 and growth 0.35
  // the tips are at 50 - 4 - 40 × 0.35 = 32.
  const double w = r.size.width, h = r.size.height, top = h - 4 - (h - 10) * growth;
  // Three roots stand 14 apart about the centre. The middle one reaches top exactly; the outer two
  // lean out by 8 and stop 10 lower.
  for (int k : {-1, 0, 1}) {
    const double x = w / 2 + k * 14;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 7, h - 2);
    cairo_curve_to(cr, x - 5, h - 20, x + k * 6 - 3, top + 14, x + k * 8, top + std::abs(k) * 10);
    cairo_curve_to(cr, x + k * 6 + 3, top + 14, x + 5, h - 20, x + 7, h - 2);
    cairo_close_path(cr);
    shadeFill(cr, kBark, top, h, 2);
  }
}

// The hero's shot: a round spark well inside its square, so texel (0, 0) stays clear.
void heroShotCell(cairo_t* cr, const Cell&) {
  // White at the centre, the gem colour by 0.45 of the radius, and transparent at radius 8, so the
  // spark covers 1 to 17 on each axis around (9, 9).
  const double cx = 9, cy = 9;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
  setRadialSource(
      cr, cx, cy, 0, cx, cy, 8,
      {{0, {1, 1, 1, 1}}, {0.45, {kGem[3].r, kGem[3].g, kGem[3].b, 1}}, {1, {kGem[3].r, kGem[3].g, kGem[3].b, 0}}});
  cairo_fill(cr);
}

// "dozuv-1" to "dozuv-3" become frames 0 to 2, which drawBolt turns into wobbles of -3, 0 and 3.
void boltCell(cairo_t* cr, const Cell& c) { drawBolt(cr, local(c), indexOf(c) - 1); }
void rootCell(cairo_t* cr, const Cell& c) {
  const double growth[] = {0.35, 0.7, 1.0};
  // Digits 1 to 3 map to growth 0.35, 0.7 and 1.0; for example "root-1" gives (1 + 2) % 3 = 0.
  drawRoot(cr, local(c), growth[(indexOf(c) + 2) % 3]);
}
// Kept above its rectangle's last row, which the lemon's first row shares.
void boulderCell(cairo_t* cr, const Cell&) { drawRock(cr, 28, 27, 25, kRock, 1); }
// Uses the same nine-sided outline as the boulder, whose lowest point is at most 27 + 25 = 52.
// This rock is smaller, with seed 4, and reaches at most from 2.5 to 26.5 across and from 2 to 26
// down.
void golemRockCell(cairo_t* cr, const Cell&) { drawRock(cr, 14.5, 14, 12, kCrystal, 4); }

void roarCell(cairo_t* cr, const Cell& c) {
  // Four concentric arcs about a point 6 in from the left, opening ±0.9 radians to the right.
  // Their radii are 14, 28, 42 and 56, their opacity starts at 0.85 and falls by 0.18 each, and
  // their width starts at 6 and falls by 1.
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, 6, c.height / 2, 14 + i * 14, -0.9, 0.9);
    cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.85 - i * 0.18);
    cairo_set_line_width(cr, 6 - i);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// Inside its square with a clear first row, which the boulder's last row shares.
void lemonCell(cairo_t* cr, const Cell&) {
  cairo_new_path(cr);
  // The ellipse spans rows 6 to 28, which leaves the top rows empty, and the shading uses exactly
  // that span.
  ellipse(cr, 16, 17, 13, 11);
  shadeFill(cr, kGem[1], 6, 28);
  shine(cr, 12, 12, 4, 2);
}

// Every hero name goes to heroCell, which finds the pose by looking up the same name in
// VondrelArt::kRects.
const SheetCells kHero{VondrelArt::kSheet.path,
                       {{"stand", heroCell}, {"breathe", heroCell}, {"walk-1", heroCell}, {"walk-2", heroCell},
                        {"walk-3", heroCell}, {"walk-4", heroCell}, {"jump", heroCell}, {"fall", heroCell},
                        {"crouch", heroCell}, {"shoot", heroCell}, {"hurt", heroCell}, {"die-1", heroCell},
                        {"die-2", heroCell}, {"cast", heroCell}, {"shield-1", heroCell}, {"shield-2", heroCell}}};
// As with the hero, each beetle and bat name reaches one shared painter, which picks its pose by
// that name's index in the sheet's rectangles.
const SheetCells kBeetle{BeetleArt::kSheet.path,
                         {{"walk-1", beetleCell}, {"walk-2", beetleCell}, {"squash", beetleCell}, {"dead", beetleCell}}};
const SheetCells kBat{BatArt::kSheet.path,
                      {{"wings-up", batCell}, {"wings-down", batCell}, {"swoop", batCell}, {"dead", batCell}}};
const SheetCells kStump{StumpArt::kSheet.path, {{"stand", stumpCell}, {"squash", stumpCell}}};
// The orb rows and the clear texel of this sheet are the gem board's (Pickups.cpp).
const SheetCells kPickups{PickupsArt::kSheet.path,
                          {{"gnome-1", gnomeCell}, {"gnome-2", gnomeCell}, {"gnome-3", gnomeCell}, {"gnome-4", gnomeCell}}};
// Each projectile has its own painter, except the numbered bolt and root names, which share one
// that reads the frame from the name's last digit.
const SheetCells kProjectiles{ProjectilesArt::kSheet.path,
                              {{"hero-shot", heroShotCell}, {"clear-strike", clearCell}, {"dozuv-1", boltCell},
                               {"dozuv-2", boltCell}, {"dozuv-3", boltCell}, {"boulder", boulderCell},
                               {"roar", roarCell}, {"lemon", lemonCell}, {"root-1", rootCell}, {"root-2", rootCell},
                               {"root-3", rootCell}, {"golem-rock", golemRockCell}}};

}  // namespace

}  // namespace art
