// Figures and scenery the front end's pictures share: the hero in his map and title poses, Lune
// the spirit of light, castles, hills, trees, mountains, gems, golden gnomes and padlocks. All in
// the shared palette, outlined in the dark brown, lit from the top left.
#pragma once

#include "Sheet.h"

namespace art {

// A pose of the map-style hero: angles in degrees from straight down (positive swings forward),
// and a bob of the body in units of the figure (feet at 0, crown at about -50).
struct HeroPose {
  double frontThigh = 0, frontShin = 0, backThigh = 0, backShin = 0;
  double frontArm = 10, backArm = -10;
  double bob = 0;
  double cape = 20;
};
// The hero standing on (x, feetY), `scale` units per pixel; `facing` -1 turns him left.
void drawHero(cairo_t* cr, double x, double feetY, double scale, const HeroPose& pose, double facing = 1);
// Lune: a soft glowing spirit with a bright core.
void drawLune(cairo_t* cr, double x, double y, double r);
// A castle of three towers on (x, baseY); `fade` blends it towards the sky for distance.
void drawCastle(cairo_t* cr, double x, double baseY, double scale, double fade = 0);
// A rolling band of hills across [x0, x1] whose top waves about `y`.
void drawHills(cairo_t* cr, double x0, double x1, double y, double amplitude, double waves, double phase,
               double bottom, const Colour& top, const Colour& low);
// A pine (pointed) or a leafy (round) tree standing on (x, baseY).
void drawPine(cairo_t* cr, double x, double baseY, double height, const Colour& light, const Colour& dark);
void drawLeafyTree(cairo_t* cr, double x, double baseY, double height, const Colour& light, const Colour& dark);
// A mountain peak with a snowy or rocky cap.
void drawMountain(cairo_t* cr, double x, double baseY, double width, double height, const Colour& top,
                  const Colour& low, bool snow);
// A faceted gem of gem type 0..4 in the board's colours.
void drawGem(cairo_t* cr, double x, double y, double r, int type);
// A golden gnome: pointed hat, round body, beard, all in gold.
void drawGnome(cairo_t* cr, double x, double feetY, double height);
// A padlock: golden shackle and body with a keyhole.
void drawPadlock(cairo_t* cr, double x, double y, double w, double h);
// A sky from top to bottom colour over the rectangle.
void drawSky(cairo_t* cr, double x, double y, double w, double h, const Colour& top, const Colour& bottom);
// A soft cloud of a few puffs.
void drawCloud(cairo_t* cr, double x, double y, double w, double alpha = 0.9);
// Fills the current path with a vertical gradient and outlines it (no outline when width is 0).
void fillShaded(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom, double outline = 2);

}  // namespace art
