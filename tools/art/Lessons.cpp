// The forest edge's power lessons: the blufly (the flyer the duck lesson ducks under) and, for each
// power a forest edge level opens (the jump of the first level too), the lesson's header page and
// its two page pictures.
#include <cmath>
#include <string>

#include "Sheet.h"
#include "art/BatArt.h"
#include "art/BeetleArt.h"
#include "art/BluflyArt.h"
#include "art/ForestTutorialArt.h"
#include "art/HUDArt.h"
#include "art/PickupsArt.h"
#include "art/PowerLessonsArt.h"
#include "art/ProjectilesArt.h"
#include "art/StumpArt.h"
#include "art/VondrelArt.h"

namespace art {

namespace {

using namespace palette;

// ---------------------------------------------------------------- the blufly (faces left)

constexpr Colour kBluflyBody{0.2, 0.45, 0.95};
constexpr Colour kBluflyWing{0.8, 0.92, 1.0, 0.75};

// A round blue fly: wings up or down, big eyes; done for, it lies on its back with crossed eyes.
void drawBlufly(cairo_t* cr, double wing, bool dead) {
  const double cx = BluflyArt::kCentre.x, cy = 40 - BluflyArt::kCentre.y;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (dead) cairo_scale(cr, 1, -1);
  // Wings behind the body, from its back.
  for (double spread : {-12.0, 8.0}) {
    cairo_save(cr);
    cairo_translate(cr, 3, -5);
    cairo_rotate(cr, (wing + spread) * kDeg);
    cairo_new_path(cr);
    ellipse(cr, 0, -7, 5, 7.5);
    setSource(cr, kBluflyWing);
    cairo_fill_preserve(cr);
    setSource(cr, kOutline, 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Legs under the body.
  for (double x : {-5.0, 0.0, 5.0}) limb(cr, {{x, 8}, {x - 2, 14}}, 1.2, kOutline, 0);
  // Body and stripes.
  cairo_new_path(cr);
  ellipse(cr, 2, 2, 11, 9);
  shadeFill(cr, kBluflyBody, -7, 11, 2);
  for (double x : {5.0, 9.0}) limb(cr, {{x, -5}, {x + 1, 9}}, 1.5, kBluflyBody.scaled(0.6), 0);
  // Head with two big eyes, in front (left).
  cairo_new_path(cr);
  ellipse(cr, -9, 0, 7, 7);
  shadeFill(cr, kBluflyBody.scaled(0.8), -7, 7, 2);
  for (double ex : {-13.0, -8.0}) {
    cairo_new_path(cr);
    ellipse(cr, ex, -2, 3, 3.4);
    setSource(cr, kWhite);
    cairo_fill_preserve(cr);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (dead) {
      limb(cr, {{ex - 1.6, -3.6}, {ex + 1.6, -0.4}}, 0.7, kOutline, 0);
      limb(cr, {{ex - 1.6, -0.4}, {ex + 1.6, -3.6}}, 0.7, kOutline, 0);
    } else {
      cairo_new_path(cr);
      ellipse(cr, ex - 1, -1.5, 1.4, 1.6);
      setSource(cr, kOutline);
      cairo_fill(cr);
    }
  }
  shine(cr, -1, -4, 4, 2);
  cairo_restore(cr);
}

void bluflyCell(cairo_t* cr, const Cell& c) {
  if (c.name == "dead")
    drawBlufly(cr, 10, true);
  else
    drawBlufly(cr, c.name == "wings-up" ? -20 : 100, false);
}

// ---------------------------------------------------------------- pictures

// The figures as the game draws them, by their sheets' rectangles, placed by the custom centre
// (x, feet) their animation files give them and scaled by `s`.
void figure(cairo_t* cr, const ArtSheet& sheet, const char* cell, Point centre, double x, double feet, double s) {
  const Rect* r = sheet.find(cell);
  paintCell(cr, sheet.path, cell, x - centre.x * s, feet - (r->size.height - centre.y) * s, s);
}
void prince(cairo_t* cr, const char* pose, double x, double feet, double s) {
  figure(cr, VondrelArt::kSheet, pose, VondrelArt::kFeet, x, feet, s);
}
void beetle(cairo_t* cr, double x, double feet, double s) { figure(cr, BeetleArt::kSheet, "walk-1", BeetleArt::kFeet, x, feet, s); }
void bat(cairo_t* cr, double x, double feet, double s) { figure(cr, BatArt::kSheet, "swoop", BatArt::kFeet, x, feet, s); }
void hollowStump(cairo_t* cr, double x, double feet, double s) {
  figure(cr, StumpArt::kSheet, "squash", StumpArt::kFeet, x, feet, s);
}
void orb(cairo_t* cr, int power, double x, double feet, double s) {
  figure(cr, PickupsArt::kSheet, ("orb-" + std::to_string(power)).c_str(), PickupsArt::kOrbCentre, x, feet, s);
}
// The power's button as the HUD shows it, `size` across, centred on (cx, cy).
void button(cairo_t* cr, int power, double cx, double cy, double size) {
  const Rect* r = HUDArt::kSheet.find("power-" + std::to_string(power));
  paintCell(cr, HUDArt::kSheet.path, "power-" + std::to_string(power), cx - size / 2, cy - size / 2,
            size / r->size.width);
}
void gem(cairo_t* cr, int power, double cx, double cy, double size) {
  paintCell(cr, "Gemboard/Gempieces.png", "gem-" + std::to_string(power), cx - size / 2, cy - size / 2, size / 32);
}

// The pictures' sky alone.
void pictureSky(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  fillGradient(cr, 0, y, 0, y + h, {{0, {0.62, 0.8, 0.96}}, {1, {0.9, 0.95, 0.95}}});
}

// Sky above a strip of forest ground whose top is at `groundY`.
void scene(cairo_t* cr, double x, double y, double w, double h, double groundY) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  pictureSky(cr, x, y, w, h);
  cairo_rectangle(cr, x - 4, groundY, w + 8, y + h - groundY + 4);
  shade(cr, groundY, y + h, kEarthTop, kEarthBottom, kOutline, 2);
  cairo_rectangle(cr, x - 4, groundY - 3, w + 8, 7);
  shade(cr, groundY - 3, groundY + 4, kTurf, kTurfDark, kOutline, 2);
  cairo_restore(cr);
}

// A finger's tap on a button: rings about it.
void tapRings(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r + 5 + i * 6, 0, 2 * M_PI);
    setSource(cr, kWhite, 0.85 - i * 0.35);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

// Motion lines behind something moving left (dir -1) or right (dir 1).
void speedLines(cairo_t* cr, double x, double y, int dir, double length) {
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, x, y + i * 5);
    cairo_line_to(cr, x - dir * (length - std::abs(i) * 6), y + i * 5);
  }
  setSource(cr, kInk, 0.55);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

// The way something takes across a picture, drawn along the current path.
void dashedInk(cairo_t* cr) {
  const double dash[] = {5, 5};
  cairo_set_dash(cr, dash, 2, 0);
  setSource(cr, kInk, 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

struct LessonLook {
  int power;
  const char* title;
  double titleSize;
};

// The header: the book's cover page for the power, in its colour, with what it does in a picture
// and its button below.
void header(cairo_t* cr, const Cell& c, const LessonLook& look, void (*picture)(cairo_t*, double, double, double, double)) {
  const Colour tint = kGem[look.power];
  PanelLook cover;
  cover.top = tint.scaled(0.7);
  cover.bottom = tint.scaled(0.4);
  cover.shadow = 0;
  panel(cr, 0, 0, c.width, c.height, cover);
  PanelLook page;
  page.radius = 8;
  page.shadow = 4;
  panel(cr, 14, 14, c.width - 32, c.height - 32, page);
  lettering(cr, look.title, c.width / 2, 70, look.titleSize, tint.scaled(1.15), 2.5);
  lettering(cr, "a guide for young princes", c.width / 2, 110, 16, kInk, 0);
  // The picture in a frame.
  const double px = 34, py = 140, pw = c.width - 72, ph = 180;
  picture(cr, px, py, pw, ph);
  roundedRect(cr, px, py, pw, ph, 6);
  setSource(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Its button, clear of the viewer's buttons along the bottom.
  softDisc(cr, c.width / 2, 382, 48, tint.scaled(1.4), 0.7);
  button(cr, look.power, c.width / 2, 382, 64);
}

// The first page: the button fills from gems of its colour, or from a power orb taken while it
// glows that colour.
void gainPage(cairo_t* cr, const Cell& c, int power) {
  scene(cr, 0, 0, c.width, c.height, 160);
  for (int i = 0; i < 3; ++i) gem(cr, power, 44 + i * 38, 50, 34);
  lettering(cr, "=", 168, 50, 30, kWhite, 2);
  button(cr, power, 222, 50, 48);
  // Or: a hollow stump has let its orb out, and the prince walks into it.
  prince(cr, "walk-2", 40, 160, 1.0);
  hollowStump(cr, 96, 160, 0.9);
  orb(cr, power, 148, 160, 1.0);
  speedLines(cr, 22, 130, 1, 16);
  lettering(cr, "=", 194, 130, 24, kWhite, 2);
  button(cr, power, 234, 126, 40);
}

// The second page: the power used at the right moment, its button tapped.
void usePage(cairo_t* cr, const Cell& c, int power, void (*action)(cairo_t*, double)) {
  const double groundY = 160;
  scene(cr, 0, 0, c.width, c.height, groundY);
  action(cr, groundY);
  button(cr, power, 246, 36, 40);
  tapRings(cr, 246, 36, 20);
}

// ---- shoot: a bolt at a beetle that comes at him
void shootPicture(cairo_t* cr, double x, double y, double w, double h) {
  scene(cr, x, y, w, h, y + h - 40);
  const double feet = y + h - 40;
  prince(cr, "shoot", x + 60, feet, 1.4);
  paintCell(cr, ProjectilesArt::kSheet.path, "hero-shot", x + 122, feet - 44, 1.6);
  speedLines(cr, x + 118, feet - 30, 1, 30);
  beetle(cr, x + w - 50, feet, 1.3);
}
void shootAction(cairo_t* cr, double groundY) {
  prince(cr, "shoot", 56, groundY, 1.3);
  paintCell(cr, ProjectilesArt::kSheet.path, "hero-shot", 118, groundY - 40, 1.4);
  speedLines(cr, 114, groundY - 28, 1, 36);
  beetle(cr, 200, groundY, 1.2);
  speedLines(cr, 236, groundY - 16, -1, 22);
}

// ---- invincibility: shining, he walks through a beetle and a bat
void invinciblePicture(cairo_t* cr, double x, double y, double w, double h) {
  scene(cr, x, y, w, h, y + h - 40);
  const double feet = y + h - 40;
  beetle(cr, x + w / 2 + 20, feet, 1.3);
  bat(cr, x + w / 2 - 24, feet - 18, 1.2);
  prince(cr, "shield-2", x + w / 2, feet, 1.4);
}
void invincibleAction(cairo_t* cr, double groundY) {
  beetle(cr, 150, groundY, 1.2);
  bat(cr, 112, groundY - 14, 1.1);
  prince(cr, "shield-2", 128, groundY, 1.3);
  speedLines(cr, 70, groundY - 40, 1, 30);
}

// ---- stop time: the world stands still, grey and blue, while he walks past
void frozen(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  rgb(cr, 0.75, 0.85, 1.0, 0.35);
  cairo_fill(cr);
}
void clockFace(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setSource(cr, kWhite, 0.9);
  cairo_fill_preserve(cr);
  setSource(cr, kGem[4].scaled(0.7));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  limb(cr, {{cx, cy}, {cx, cy - r * 0.7}}, 2, kOutline, 0);
  limb(cr, {{cx, cy}, {cx + r * 0.5, cy + r * 0.2}}, 2, kOutline, 0);
}
void stopTimePicture(cairo_t* cr, double x, double y, double w, double h) {
  scene(cr, x, y, w, h, y + h - 40);
  const double feet = y + h - 40;
  beetle(cr, x + w / 2 - 10, feet, 1.3);
  frozen(cr, x, y, w, h);
  clockFace(cr, x + w / 2 - 10, y + 40, 22);
  prince(cr, "walk-1", x + w - 50, feet, 1.4);
  speedLines(cr, x + w - 80, feet - 40, 1, 26);
}
void stopTimeAction(cairo_t* cr, double groundY) {
  beetle(cr, 110, groundY, 1.2);
  frozen(cr, 0, 0, 280, 200);
  clockFace(cr, 110, 64, 20);
  prince(cr, "walk-3", 176, groundY, 1.3);
  speedLines(cr, 146, groundY - 38, 1, 34);
}

// ---- duck: a blufly swoops at his head and passes over him
void blufly(cairo_t* cr, double cx, double cy, double s) {
  paintCell(cr, BluflyArt::kSheet.path, "wings-up", cx - BluflyArt::kCentre.x * s, cy - (40 - BluflyArt::kCentre.y) * s, s);
}
void swoopArc(cairo_t* cr, double x0, double y0, double x1, double y1, double dip) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 - 30, y0 + dip, x1 + 30, y1 + dip, x1, y1);
  dashedInk(cr);
}
void duckPicture(cairo_t* cr, double x, double y, double w, double h) {
  scene(cr, x, y, w, h, y + h - 40);
  const double feet = y + h - 40;
  swoopArc(cr, x + w - 20, y + 30, x + 20, y + 60, 70);
  prince(cr, "crouch", x + w / 2, feet, 1.5);
  blufly(cr, x + w / 2 - 10, feet - 58, 1.4);
}
void duckAction(cairo_t* cr, double groundY) {
  swoopArc(cr, 250, 70, 20, 80, 60);
  prince(cr, "crouch", 120, groundY, 1.4);
  blufly(cr, 112, groundY - 56, 1.3);
}

// ---- jump: a leap over a gap in the ground
// Ground from `left` to the gap's near edge and on from its far edge, the gap dark below.
void gapGround(cairo_t* cr, double left, double nearEdge, double farEdge, double right, double groundY, double bottom) {
  cairo_rectangle(cr, left, groundY, nearEdge - left, bottom - groundY);
  cairo_rectangle(cr, farEdge, groundY, right - farEdge, bottom - groundY);
  shade(cr, groundY, bottom, kEarthTop, kEarthBottom, kOutline, 2);
  cairo_rectangle(cr, nearEdge, groundY - 4, farEdge - nearEdge, bottom - groundY + 4);
  setSource(cr, Colour{0.1, 0.06, 0.04});
  cairo_fill(cr);
}
void leapArc(cairo_t* cr, double x0, double x1, double groundY, double rise) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, groundY - 4);
  cairo_curve_to(cr, x0 + 20, groundY - rise, x1 - 20, groundY - rise, x1, groundY - 4);
  dashedInk(cr);
}
void jumpPicture(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  pictureSky(cr, x, y, w, h);
  const double feet = y + h - 40;
  gapGround(cr, x - 4, x + w / 2 - 34, x + w / 2 + 34, x + w + 4, feet, y + h + 4);
  leapArc(cr, x + w / 2 - 70, x + w / 2 + 70, feet, 90);
  prince(cr, "jump", x + w / 2, feet - 30, 1.3);
  cairo_restore(cr);
}
void jumpAction(cairo_t* cr, double groundY) {
  gapGround(cr, -4, 110, 170, 284, groundY, 204);
  leapArc(cr, 80, 200, groundY, 100);
  prince(cr, "jump", 140, groundY - 46, 1.3);
}
// The first level's first page speaks of gems alone: three of them fill the button.
void jumpGems(cairo_t* cr, const Cell& c) {
  pictureSky(cr, 0, 0, c.width, c.height);
  for (int i = 0; i < 3; ++i) gem(cr, 2, 60 + i * 44, 100, 38);
  lettering(cr, "=", 190, 100, 30, kWhite, 2);
  button(cr, 2, 236, 100, 56);
}

constexpr LessonLook kShootLook{3, "Shooting", 40};
constexpr LessonLook kInvincibleLook{0, "Invincibility", 36};
constexpr LessonLook kStopTimeLook{4, "Stopping Time", 34};
constexpr LessonLook kDuckLook{1, "Ducking", 40};
constexpr LessonLook kJumpLook{2, "Jumping", 40};

void shootHeader(cairo_t* cr, const Cell& c) { header(cr, c, kShootLook, shootPicture); }
void shootGain(cairo_t* cr, const Cell& c) { gainPage(cr, c, kShootLook.power); }
void shootUse(cairo_t* cr, const Cell& c) { usePage(cr, c, kShootLook.power, shootAction); }
void invincibleHeader(cairo_t* cr, const Cell& c) { header(cr, c, kInvincibleLook, invinciblePicture); }
void invincibleGain(cairo_t* cr, const Cell& c) { gainPage(cr, c, kInvincibleLook.power); }
void invincibleUse(cairo_t* cr, const Cell& c) { usePage(cr, c, kInvincibleLook.power, invincibleAction); }
void stopTimeHeader(cairo_t* cr, const Cell& c) { header(cr, c, kStopTimeLook, stopTimePicture); }
void stopTimeGain(cairo_t* cr, const Cell& c) { gainPage(cr, c, kStopTimeLook.power); }
void stopTimeUse(cairo_t* cr, const Cell& c) { usePage(cr, c, kStopTimeLook.power, stopTimeAction); }
void duckHeader(cairo_t* cr, const Cell& c) { header(cr, c, kDuckLook, duckPicture); }
void duckGain(cairo_t* cr, const Cell& c) { gainPage(cr, c, kDuckLook.power); }
void duckUse(cairo_t* cr, const Cell& c) { usePage(cr, c, kDuckLook.power, duckAction); }
void jumpHeader(cairo_t* cr, const Cell& c) { header(cr, c, kJumpLook, jumpPicture); }
void jumpLeap(cairo_t* cr, const Cell& c) { usePage(cr, c, kJumpLook.power, jumpAction); }

const SheetCells kBluflyCells{BluflyArt::kSheet.path,
                              {{"wings-up", bluflyCell}, {"wings-down", bluflyCell}, {"dead", bluflyCell}}};
const SheetCells kShootCells{PowerLessonsArt::kShoot.path,
                             {{"header", shootHeader}, {"gain", shootGain}, {"use", shootUse}}};
const SheetCells kInvincibleCells{PowerLessonsArt::kInvincibility.path,
                                  {{"header", invincibleHeader}, {"gain", invincibleGain}, {"use", invincibleUse}}};
const SheetCells kStopTimeCells{PowerLessonsArt::kStopTime.path,
                                {{"header", stopTimeHeader}, {"gain", stopTimeGain}, {"use", stopTimeUse}}};
const SheetCells kDuckCells{PowerLessonsArt::kDuck.path, {{"header", duckHeader}, {"gain", duckGain}, {"use", duckUse}}};
const SheetCells kJumpHeaderCells{ForestTutorialArt::kHeaderSheet.path, {{"header", jumpHeader}}};
const SheetCells kJumpPageCells{ForestTutorialArt::kPagesSheet.path, {{"gems", jumpGems}, {"leap", jumpLeap}}};

}  // namespace

}  // namespace art
