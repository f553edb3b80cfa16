// The shops' and help screens' pictures: the merchant's shop with its overlay pieces and buy popup,
// the gnome-pack store's background and rows, the How to Play menu, and the tutorial and story
// panels How to Play shows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Sheet.h"
#include "art/HelpMenuArt.h"
#include "art/HelpPanelsArt.h"
#include "art/MerchantBGArt.h"
#include "art/MerchantBuyArt.h"

namespace art {

namespace {

// ---------------------------------------------------------------- shared little pieces

// Lettering shrunk until it fits `maxWidth`.
void fitText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, double size,
             const Colour& fill, double outline = 2) {
  // Measures the text with the lettering family in bold at the asked size; the save and restore
  // keep that font choice from leaking into the caller's context.
  cairo_save(cr);
  cairo_select_font_face(cr, kLetteringFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_restore(cr);
  // Extents grow in step with the font size, so one rescale makes the text fit: "Swipe!" measured
  // 128 wide against a maxWidth of 64 at size 20 is drawn at size 10. Text already narrow enough
  // keeps its size, since the size only ever shrinks. The second test keeps a zero-width string
  // from dividing by zero when maxWidth is zero or below.
  if (e.width > maxWidth && e.width > 0) size *= maxWidth / e.width;
  // The shrunk size goes to lettering, which centres the text on (cx, cy).
  lettering(cr, text, cx, cy, size, fill, outline);
}

// Fills the current path with a palette colour at full alpha.
void fill(cairo_t* cr, const Colour& c) {
  setSource(cr, c);
  cairo_fill(cr);
}

// Strokes the current path in the dark warm outline colour. The line width stays set on the
// context afterwards.
void outline(cairo_t* cr, double width = 2) {
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A golden gnome standing on (cx, feetY), `h` high.
void gnome(cairo_t* cr, double cx, double feetY, double h) {
  // The gnome is built in its own frame: 56 units high, feet at the origin, and the hat's tip at y
  // -54. The restore at the end undoes the translation and scale.
  cairo_save(cr);
  cairo_translate(cr, cx, feetY);
  // The scale from that frame to pixels. For a 38-high gnome, s is about 0.68.
  const double s = h / 56.0;
  cairo_scale(cr, s, s);
  // The line width is divided by the scale so every outline comes out about 1.8 pixels wide
  // whatever the size. For h = 28, s = 0.5 and w = 3.6 units. The floor of 0.4 on s caps w at 4.5
  // units, so very small gnomes get thinner lines.
  const double w = 1.8 / std::max(s, 0.4);
  // Each part begins with a fresh path so no earlier shape joins it. Each shade call is given the
  // part's own vertical extent, so every gradient spans just that part.
  cairo_new_path(cr);  // body
  cairo_move_to(cr, -13, 0);
  cairo_curve_to(cr, -13, -16, -8, -22, 0, -22);
  cairo_curve_to(cr, 8, -22, 13, -16, 13, 0);
  cairo_close_path(cr);
  shade(cr, -22, 0, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, w);
  cairo_new_path(cr);  // face
  // The face circle at y -28 with radius 8 spans -36 to -20, the range passed to shade.
  cairo_arc(cr, 0, -28, 8, 0, 2 * M_PI);
  shade(cr, -36, -20, Colour{1, 0.93, 0.6}, palette::kGoldBottom, palette::kOutline, w);
  // The beard is drawn after the face so it lies over the chin.
  cairo_new_path(cr);  // beard
  cairo_move_to(cr, -8, -27);
  cairo_curve_to(cr, -8, -14, -3, -10, 0, -8);
  cairo_curve_to(cr, 3, -10, 8, -14, 8, -27);
  cairo_curve_to(cr, 4, -23, -4, -23, -8, -27);
  cairo_close_path(cr);
  // The beard's outline is a little thinner than the other parts' outlines.
  shade(cr, -27, -8, Colour{1, 0.97, 0.75}, Colour{0.95, 0.8, 0.4}, palette::kOutline, w * 0.9);
  // The hat is drawn last of the shapes so its brim covers the top of the face.
  cairo_new_path(cr);  // hat
  cairo_move_to(cr, -10, -31);
  cairo_curve_to(cr, -5, -38, -2, -46, 3, -54);
  cairo_curve_to(cr, 5, -44, 7, -38, 10, -31);
  cairo_close_path(cr);
  shade(cr, -54, -31, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, w);
  // The highlight sits on the hat's left side, since light comes from the top left.
  highlight(cr, -4, -40, 1.5, 4);
  cairo_restore(cr);
}

// A four-pointed twinkle.
void twinkle(cairo_t* cr, double x, double y, double r, double alpha = 0.95) {
  // An inner radius of 0.3 of the tip radius makes four thin rays.
  starPath(cr, x, y, 4, r, r * 0.3);
  rgb(cr, 1, 1, 0.85, alpha);
  cairo_fill(cr);
}

// A wooden plank from x0 to x1, its top at y, `h` thick.
void plank(cairo_t* cr, double x0, double x1, double y, double h) {
  cairo_new_path(cr);
  // The rounded body spans x0 to x1 and y to y + h. Its top colour is lifted 10% so the front edge
  // reads lighter than the wall's wood.
  roundedRect(cr, x0, y, x1 - x0, h, 3);
  shade(cr, y, y + h, palette::kWoodTop.scaled(1.1), palette::kWoodBottom, palette::kOutline, 2);
  // Grain.
  cairo_new_path(cr);
  // Grain strokes are placed every 37 columns, starting 14 in and stopping before 10 from the
  // right end. For a plank from 20 to 300 they start at x 34, 71, …, 256, which gives seven
  // strokes. Each stroke slopes slightly down to the right.
  for (double x = x0 + 14; x < x1 - 10; x += 37) {
    cairo_move_to(cr, x, y + h * 0.35);
    cairo_line_to(cr, x + 18, y + h * 0.45);
  }
  // All the grain strokes share one translucent stroke call.
  rgb(cr, 0.3, 0.17, 0.06, 0.4);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- the merchant's shop
// Everything below is drawn in the coordinates of the 320 x 480 shop picture (y down). The head
// and the eyelids are drawn again, by the same code, into their own cells.

constexpr double kFaceX = 195;
// Screen points of the overlay's sprites turned into picture pixels.
constexpr Point kEyeLeft{177, 480 - 184};
// The right eye converts the same way and lands at picture row 295, one row below the left eye.
constexpr Point kEyeRight{213, 480 - 185};
// The head cell centres on this point, picture pixel (206, 230).
constexpr Point kHeadCentre{206, 480 - 250};

// These robe colours are shared with the cloaked trader figure drawn on a help page.
const Colour kRobe{0.36, 0.2, 0.5};
const Colour kRobeDark{0.22, 0.11, 0.32};
const Colour kBeard{0.96, 0.95, 0.92};
const Colour kBeardShade{0.78, 0.76, 0.74};
const Colour kHat{0.28, 0.16, 0.42};
// This skin tone is also used for the closed eyelids, so a lid matches the face around it.
const Colour kMerchantSkin{0.98, 0.78, 0.62};

// The wall gradient covers all 480 rows, because cairo_paint fills the whole target.
void shopWall(cairo_t* cr) {
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, 480);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.42, 0.27, 0.16);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.25, 0.14, 0.07);
  cairo_set_source(cr, wall);
  cairo_paint(cr);
  cairo_pattern_destroy(wall);
  // Boards of the back wall.
  for (double x = 0; x < 320; x += 40) {
    // Board seams are drawn at x 0, 40, …, 280, which is eight lines. The half-pixel offset
    // centres each line on a pixel column.
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, 480);
  }
  // All the seams are stroked at once in a translucent dark brown.
  rgb(cr, 0.16, 0.08, 0.03, 0.45);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Warm lamplight behind the shelves.
  softDisc(cr, 160, 140, 200, Colour{1.0, 0.8, 0.45}, 0.25);
}

// Three shelves under the item rows; the lowest only on the left, where the merchant is not.
void shelves(cairo_t* cr) {
  // These are the top edges of the three shelves, in picture rows.
  const double rows[] = {80, 169, 263};
  for (int i = 0; i < 3; ++i) {
    const double y = rows[i];
    // A soft shadow on the wall above each shelf's front.
    cairo_rectangle(cr, 22, y - 4, i == 2 ? 110 : 276, 4);
    // The shadow strip lies in the 4 rows above each shelf. The lowest shelf's strip is 110 wide,
    // matching its plank from 20 to 132.
    rgb(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    // The plank is drawn after its shadow, so the strip shows only above the plank's top edge.
    plank(cr, 20, i == 2 ? 132 : 300, y, 14);
  }
}

void moneyPlaque(cairo_t* cr) {
  // The plaque is a wooden panel: PanelLook's wood colours with a smaller radius and shadow.
  PanelLook look;
  look.top = palette::kWoodTop;
  look.bottom = palette::kWoodBottom;
  look.radius = 10;
  look.shadow = 3;
  // Room for four digits from the label's place at x 85.
  panel(cr, 18, 312, 154, 46, look);
  // A dark recess from x 76 to 166 and y 319 to 351 sits inside the plaque's body, which spans 18
  // to 172 and 312 to 358.
  roundedRect(cr, 76, 319, 90, 32, 6);
  rgb(cr, 0.18, 0.1, 0.04, 0.8);
  cairo_fill(cr);
  // The gnome stands left of the recess, its feet on row 352.
  gnome(cr, 50, 352, 38);
}

void counter(cairo_t* cr) {
  // The counter the merchant leans on, across the lower part of the picture.
  cairo_new_path(cr);
  // The counter's front fills rows 372 to 480 across the whole width. Its bottom colour is
  // darkened to 70%.
  cairo_rectangle(cr, 0, 372, 320, 108);
  shade(cr, 372, 480, palette::kWoodTop, palette::kWoodBottom.scaled(0.7), palette::kOutline, 2);
  // The top plank runs from -4 to 324, past both picture edges, so its rounded ends and side
  // outlines fall outside the picture. It covers rows 364 to 380.
  plank(cr, -4, 324, 364, 16);
  for (double x : {40.0, 120.0, 200.0, 280.0}) {
    // Four vertical seams run down the counter's front, at x 40, 120, 200 and 280.
    cairo_move_to(cr, x, 382);
    cairo_line_to(cr, x, 480);
  }
  // The seams are stroked together.
  rgb(cr, 0.2, 0.1, 0.03, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A few gnomes the merchant already earned, on the counter.
  gnome(cr, 268, 366, 34);
  gnome(cr, 292, 366, 28);
}

// drawShop calls this before counter, so the counter's plank and front cover the robe's lower edge
// at row 372 and the lower part of the hands.
void merchantBody(cairo_t* cr) {
  // Shoulders and robe behind the counter.
  cairo_new_path(cr);
  cairo_move_to(cr, 120, 372);
  // The two curves meet at the top of the shoulders, (kFaceX, 318), below where the face is later
  // drawn.
  cairo_curve_to(cr, 124, 330, 150, 318, kFaceX, 318);
  cairo_curve_to(cr, 240, 318, 266, 330, 270, 372);
  cairo_close_path(cr);
  shade(cr, 318, 372, kRobe.scaled(1.2), kRobeDark, palette::kOutline, 2.5);
  // Hands on the counter.
  for (double x : {138.0, 252.0}) {
    // Hands sit at x 138 and 252, centred on row 364. The shade range 355 to 373 covers each
    // ellipse's 9-row half height.
    ellipse(cr, x, 364, 13, 9);
    shade(cr, 355, 373, kMerchantSkin, kMerchantSkin.scaled(0.8), palette::kOutline, 2);
  }
}

void merchantFace(cairo_t* cr) {
  // Ears, face, nose, brows, the monocle on the right eye, and the great beard.
  for (double side : {-1.0, 1.0}) {
    // The ears are drawn before the face, 33 to each side, so the face's rx of 32 covers their
    // inner edges.
    ellipse(cr, kFaceX + side * 33, 300, 7, 10);
    shade(cr, 290, 310, kMerchantSkin, kMerchantSkin.scaled(0.8), palette::kOutline, 2);
  }
  // The face ellipse spans rows 272 to 332, the range passed to shade.
  ellipse(cr, kFaceX, 302, 32, 30);
  shade(cr, 272, 332, kMerchantSkin.scaled(1.05), kMerchantSkin.scaled(0.85), palette::kOutline, 2.5);
  // Eyes: open, looking at the player.
  ellipse(cr, kEyeLeft.x, kEyeLeft.y, 5, 5.5);
  fill(cr, palette::kWhite);
  ellipse(cr, kEyeLeft.x + 0.5, kEyeLeft.y + 0.5, 2.6, 2.8);
  fill(cr, Colour{0.2, 0.12, 0.05});
  ellipse(cr, kEyeRight.x, kEyeRight.y, 7, 7.5);
  fill(cr, palette::kWhite);
  ellipse(cr, kEyeRight.x - 0.5, kEyeRight.y + 0.5, 3.4, 3.6);
  fill(cr, Colour{0.2, 0.12, 0.05});
  // The monocle: a gold ring and its chain.
  ellipse(cr, kEyeRight.x, kEyeRight.y, 13, 12);
  // stroke_preserve keeps the ring path so the faint pale tint can fill the glass after the ring
  // is stroked.
  setSource(cr, palette::kGoldBottom);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  // The tint is filled after the stroke, so it also lies over the inner half of the gold ring at
  // 18% alpha.
  rgb(cr, 0.85, 0.95, 1, 0.18);
  cairo_fill(cr);
  // The chain starts at the ring's lower right, (+11, +7) from the eye, and curves down to (228,
  // 362) on the robe.
  cairo_move_to(cr, kEyeRight.x + 11, kEyeRight.y + 7);
  cairo_curve_to(cr, 236, 330, 240, 350, 228, 362);
  setSource(cr, palette::kGoldBottom);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Bushy brows.
  for (const auto& [x, y, w] : {std::tuple{kEyeLeft.x, kEyeLeft.y - 9, 9.0}, std::tuple{kEyeRight.x, kEyeRight.y - 15, 12.0}}) {
    // Brows are drawn from a tuple of (centre x, y, half width). The right brow is 15 rows above
    // its eye, which clears the monocle ring's 12-row radius.
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y + 2);
    cairo_curve_to(cr, x - w / 2, y - 3, x + w / 2, y - 3, x + w, y + 1);
    setSource(cr, kBeard);
    cairo_set_line_width(cr, 4);
    // The preserved brow path is discarded by the next iteration's new path.
    cairo_stroke_preserve(cr);
  }
  // This discards the last brow's preserved path so the beard outline starts clean.
  cairo_new_path(cr);
  // Beard from cheek to cheek, flowing down over the robe.
  cairo_move_to(cr, kFaceX - 30, 308);
  cairo_curve_to(cr, kFaceX - 36, 340, kFaceX - 22, 362, kFaceX, 370);
  cairo_curve_to(cr, kFaceX + 22, 362, kFaceX + 36, 340, kFaceX + 30, 308);
  cairo_curve_to(cr, kFaceX + 18, 318, kFaceX - 18, 318, kFaceX - 30, 308);
  cairo_close_path(cr);
  // The beard is drawn after the face so it covers the chin and the top of the robe.
  shade(cr, 308, 370, kBeard, kBeardShade, palette::kOutline, 2);
  // Moustache and nose.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    // The moustache is mirrored by `side`. Each half runs from the centre at row 318 out to x ±
    // 22, and is shaded from white down to the beard's shade.
    cairo_move_to(cr, kFaceX, 318);
    cairo_curve_to(cr, kFaceX + side * 8, 312, kFaceX + side * 18, 314, kFaceX + side * 22, 322);
    cairo_curve_to(cr, kFaceX + side * 14, 322, kFaceX + side * 6, 324, kFaceX, 322);
    cairo_close_path(cr);
    shade(cr, 312, 324, palette::kWhite, kBeardShade, palette::kOutline, 1.5);
  }
  // The nose is drawn after the moustache so it sits on top, 2 pixels right of the face's centre
  // line.
  ellipse(cr, kFaceX + 2, 310, 6, 7);
  shade(cr, 303, 317, Colour{1, 0.7, 0.6}, Colour{0.88, 0.55, 0.45}, palette::kOutline, 1.8);
}

// The hat and the top of the head: the part the overlay's head sprite repeats over the items.
void merchantHead(cairo_t* cr) {
  // Brim.
  ellipse(cr, kHeadCentre.x - 8, 272, 64, 10);
  // The brim, centred at (198, 272) with a 10-row half height, is shaded over rows 262 to 282.
  shade(cr, 262, 282, kHat.scaled(1.3), kHat.scaled(0.8), palette::kOutline, 2.5);
  // A tall, bent wizard's hat with a gold band and a star.
  cairo_new_path(cr);
  // The hat's crown runs from the brim's left at (150, 270) up to its bent tip near (268, 204) and
  // back down to (244, 270). Drawn after the brim, it covers the brim's middle.
  cairo_move_to(cr, 150, 270);
  cairo_curve_to(cr, 160, 236, 176, 208, 206, 192);
  cairo_curve_to(cr, 226, 184, 250, 190, 268, 204);
  cairo_curve_to(cr, 246, 200, 232, 208, 230, 220);
  cairo_curve_to(cr, 232, 240, 238, 256, 244, 270);
  cairo_close_path(cr);
  // Rows 188 to 270 span the crown's full height, so it is shaded from a lighter to a darker hat
  // colour.
  shade(cr, 188, 270, kHat.scaled(1.45), kHat.scaled(0.85), palette::kOutline, 2.5);
  cairo_new_path(cr);
  // The gold band follows the crown's curve between rows 250 and 268.
  cairo_move_to(cr, 154, 258);
  cairo_curve_to(cr, 180, 250, 220, 250, 242, 258);
  cairo_line_to(cr, 244, 268);
  cairo_curve_to(cr, 220, 261, 180, 261, 151, 268);
  cairo_close_path(cr);
  shade(cr, 250, 268, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 1.5);
  // A five-pointed star of outer radius 9 about (196, 230) spans rows 221 to 239, the range passed
  // to shade.
  starPath(cr, 196, 230, 5, 9, 4);
  shade(cr, 221, 239, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 1.5);
  // The one highlight sits on the crown's lit left side.
  highlight(cr, 180, 226, 5, 12);
  // The tassel at the hat's tip.
  ellipse(cr, 268, 206, 6, 6);
  // The tassel, radius 6, sits on the crown's tip at (268, 206).
  shade(cr, 200, 212, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 1.5);
}

// The painter's order decides overlaps. The body goes before the counter, which covers the robe's
// bottom. The face follows so the beard falls over the counter's edge. The head comes next so the
// brim covers the forehead. The plaque comes last, over the shelves.
void drawShop(cairo_t* cr) {
  shopWall(cr);
  shelves(cr);
  merchantBody(cr);
  counter(cr);
  merchantFace(cr);
  merchantHead(cr);
  moneyPlaque(cr);
}

// The background cell paints the shop unmoved, so the cell's origin is the picture's top-left.
void shopBackground(cairo_t* cr, const Cell&) { drawShop(cr); }

// The head cell: the head drawn where the sprite shows it, and nothing around it.
void shopHead(cairo_t* cr, const Cell& c) {
  // The translation puts kHeadCentre on the cell's centre. In a 130 × 100 cell it shifts by (-141,
  // -180), so picture point (206, 230) lands at (65, 50). The cell's clip keeps out whatever of
  // the hat falls outside it.
  cairo_translate(cr, -(kHeadCentre.x - c.width / 2), -(kHeadCentre.y - c.height / 2));
  // Only the hat and brim are drawn, with no face or wall, so the cell is clear around them.
  merchantHead(cr);
}

// A closed lid over an eye of radius (rx, ry), with its lashes.
void lid(cairo_t* cr, Point eye, double rx, double ry) {
  // The lid is one pixel larger each way than the open eye it closes, so the white does not show
  // around it.
  ellipse(cr, eye.x, eye.y, rx, ry);
  shade(cr, eye.y - ry, eye.y + ry, kMerchantSkin.scaled(0.98), kMerchantSkin.scaled(0.8), palette::kOutline, 1.2);
  cairo_new_path(cr);
  // The lash line curves from one edge of the lid to the other, dipping to 0.6 of ry below the
  // centre.
  cairo_move_to(cr, eye.x - rx + 1, eye.y + 1);
  cairo_curve_to(cr, eye.x - rx / 2, eye.y + ry * 0.6, eye.x + rx / 2, eye.y + ry * 0.6, eye.x + rx - 1, eye.y + 1);
  outline(cr, 1.3);
}

void shopEyelidLeft(cairo_t* cr, const Cell& c) {
  // The same centring as the head cell, with the left eye at the cell's centre.
  cairo_translate(cr, -(kEyeLeft.x - c.width / 2), -(kEyeLeft.y - c.height / 2));
  // The left lid is 6 × 6.5, over the open eye's 5 × 5.5.
  lid(cr, kEyeLeft, 6, 6.5);
}

// The right lid closes inside the monocle, which the cell draws again so it stays on top.
void shopEyelidRight(cairo_t* cr, const Cell& c) {
  cairo_translate(cr, -(kEyeRight.x - c.width / 2), -(kEyeRight.y - c.height / 2));
  // The right lid is 8 × 8.5, over the open eye's 7 × 7.5.
  lid(cr, kEyeRight, 8, 8.5);
  // Only the ring is restroked, with the same size, width and colour as in merchantFace. The glass
  // tint and the chain are not drawn again.
  ellipse(cr, kEyeRight.x, kEyeRight.y, 13, 12);
  setSource(cr, palette::kGoldBottom);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The swipe hint: a pointing hand between two arrows.
void shopSwipe(cairo_t* cr, const Cell& c) {
  // The swipe hint uses the default parchment panel.
  PanelLook look;
  look.radius = 14;
  look.shadow = 3;
  // The panel body starts at 2 and is 7 less than the cell. With the 3-pixel shadow, it reaches w
  // - 2, leaving a 2-pixel margin on every side.
  panel(cr, 2, 2, c.width - 7, c.height - 7, look);
  for (double side : {-1.0, 1.0}) {
    // Each arrow points outward. Its tip is 54 from the centre and its base 34, so it is 20 long.
    // It spans rows 13 to 35 around row 24, the text's row.
    const double tip = c.width / 2 + side * 54, base = c.width / 2 + side * 34;
    cairo_new_path(cr);
    cairo_move_to(cr, tip, 24);
    cairo_line_to(cr, base, 13);
    cairo_line_to(cr, base, 35);
    cairo_close_path(cr);
    // The arrows are shaded from a lighter yellow gem colour down to orange.
    shade(cr, 13, 35, palette::kGem[1].scaled(1.2), palette::kGem[0], palette::kOutline, 1.8);
  }
  // The 64-pixel cap keeps the word between the arrows' bases, which are 68 apart.
  fitText(cr, "Swipe!", c.width / 2, 24, 64, 20, palette::kGoldTop, 2);
}

void shopBorder(cairo_t* cr, const Cell& c) {
  // A carved pillar the pages slide under, lit from the left.
  cairo_new_path(cr);
  // The body reaches 4 rows above and below the cell, so the cell's clip cuts off its top and
  // bottom outlines. Only the long sides show an outline, and stacked copies read as one pillar.
  cairo_rectangle(cr, 1, -4, c.width - 2, c.height + 8);
  // The gradient runs across the width, light on the left and dark on the right. Both border cells
  // use this painter, so both are lit from the left.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, c.width, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.4, 0.2);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.16, 0.06);
  cairo_set_source(cr, g);
  // fill_preserve keeps the path for the outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  outline(cr, 2);
  // Gold studs are placed every 60 rows, starting at row 30, down the pillar's middle.
  for (double y = 30; y < c.height; y += 60) {
    ellipse(cr, c.width / 2, y, 5, 5);
    shade(cr, y - 5, y + 5, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 1.2);
  }
}

template <bool Pressed>
void shopReturn(cairo_t* cr, const Cell& c) {
  // One template gives both button looks. Pressed is passed through to button, which lowers and
  // darkens the body.
  button(cr, c.width, c.height, palette::kButtonTop, palette::kButtonBottom, Pressed);
  // The label centres on ((w - 3) / 2, (h - 3) / 2) and moves 2 rows down when pressed, following
  // the lowered body. Its width is capped 30 short of the cell.
  fitText(cr, "Return", (c.width - 3) / 2, (c.height - 3) / 2 + (Pressed ? 2 : 0), c.width - 30, 22, palette::kWhite, 1.6);
}

// This static object registers each named rectangle's painter for the merchant background sheet
// when the program starts. Both borders share one painter.
const SheetCells merchantBG{MerchantBGArt::kSheet.path,
                            {
                                {"background", shopBackground},
                                {"head", shopHead},
                                {"eyelid-left", shopEyelidLeft},
                                {"eyelid-right", shopEyelidRight},
                                {"swipe", shopSwipe},
                                {"border-left", shopBorder},
                                {"border-right", shopBorder},
                                {"return", shopReturn<false>},
                                {"return-pressed", shopReturn<true>},
                            }};

// ---------------------------------------------------------------- the buy popup
// Seen at (170, 310): 10 pixels of it lie past the screen's right edge, so the scroll ends short
// of them. The icon stands at (68, 71) of the popup, the title at (215, 51), the description
// around (150, 165) and the buttons at (85, 230) and (213, 230).

void popupScroll(cairo_t* cr, const Cell&) {
  // The popup is a parchment panel with a larger radius and shadow.
  PanelLook look;
  look.radius = 18;
  look.shadow = 6;
  // The body spans 6 to 296 and 8 to 278. Its 6-pixel shadow reaches x 302, where the rolled ends
  // stop.
  panel(cr, 6, 8, 290, 270, look);
  // The rolled ends of the scroll.
  for (double y : {8.0, 268.0}) {
    cairo_new_path(cr);
    // Each rolled end is 302 wide and 14 tall, centred one row below the panel's top or bottom
    // edge. That is rows 2 to 16 at the top and 262 to 276 at the bottom.
    roundedRect(cr, 0, y - 6, 302, 14, 7);
    shade(cr, y - 6, y + 8, palette::kParchmentTop, palette::kParchmentBottom.scaled(0.85), palette::kOutline, 2);
  }
  // The icon's frame, tilted as the icon is.
  cairo_save(cr);
  cairo_translate(cr, 68, 71);
  // Rotating by -15° about the icon's spot makes a 100-pixel square frame centred on (68, 71).
  cairo_rotate(cr, -15 * M_PI / 180);
  roundedRect(cr, -50, -50, 100, 100, 12);
  rgb(cr, 0.55, 0.38, 0.18, 0.22);
  // A faint wood tint fills the frame, and fill_preserve keeps the path for the gold stroke.
  cairo_fill_preserve(cr);
  setSource(cr, palette::kGoldBottom);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The title's ribbon, tilted as the title is.
  cairo_save(cr);
  cairo_translate(cr, 215, 51);
  // The ribbon is rotated +14° about (215, 51). Its shade range of -16 to 16 is in the rotated
  // frame, so the gradient runs across the ribbon's tilted height.
  cairo_rotate(cr, 14 * M_PI / 180);
  roundedRect(cr, -78, -16, 156, 32, 10);
  shade(cr, -16, 16, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2);
  cairo_restore(cr);
  // A faint rule under the description.
  cairo_move_to(cr, 60, 195.5);
  cairo_line_to(cr, 240, 195.5);
  rgb(cr, 0.45, 0.3, 0.12, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

template <bool Pressed>
void popupBuy(cairo_t* cr, const Cell& c) {
  button(cr, c.width, c.height, palette::kButtonTop, palette::kButtonBottom, Pressed);
  // "Buy" is lettered at size 24, two points larger than the longer button words.
  fitText(cr, "Buy", (c.width - 3) / 2, (c.height - 3) / 2 + (Pressed ? 2 : 0), c.width - 30, 24, palette::kWhite, 1.6);
}

template <bool Pressed>
void popupCancel(cairo_t* cr, const Cell& c) {
  // The cancel button uses the red gem colour, lightened for its top and darkened for its bottom.
  button(cr, c.width, c.height, palette::kGem[4].scaled(1.3), palette::kGem[4].scaled(0.6), Pressed);
  fitText(cr, "Cancel", (c.width - 3) / 2, (c.height - 3) / 2 + (Pressed ? 2 : 0), c.width - 30, 22, palette::kWhite, 1.6);
}

// This registers the popup's five rectangles. The pressed and raised buttons are instances of the
// same templates.
const SheetCells merchantBuy{MerchantBuyArt::kSheet.path,
                             {
                                 {"popup", popupScroll},
                                 {"buy", popupBuy<false>},
                                 {"buy-pressed", popupBuy<true>},
                                 {"cancel", popupCancel<false>},
                                 {"cancel-pressed", popupCancel<true>},
                             }};

// ---------------------------------------------------------------- the gnome-pack store

// The store's backdrop, seen below its bars: a treasure vault glowing with gnomes.
cairo_surface_t* paintStoreBackground(const content::RecipeLine& r) {
  // The picture's width and height come from the recipe's size key.
  const auto [w, h] = r.pair("size");
  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  // Round joins keep the thick outlines' corners soft.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.12, 0.08, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.32, 0.16, 0.1);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Stone blocks of the vault.
  for (int row = 0; row * 40 < h; ++row)
    for (int col = -1; col * 64 < w; ++col) {
      // Stone blocks are 60 × 36 on a 64 × 40 pitch, leaving 4-pixel joints. Odd rows shift 32 to
      // the right, and the columns start at -1 so the shifted rows still reach the left edge. At w
      // = 320, each row holds six blocks, columns -1 to 4.
      roundedRect(cr, col * 64 + (row % 2) * 32 + 2, row * 40 + 2, 60, 36, 5);
      rgb(cr, 1, 0.9, 0.8, 0.05);
      cairo_fill(cr);
    }
  // The warm glow is centred low, at 72% of the height, and reaches 70% of the width.
  softDisc(cr, w / 2.0, h * 0.72, w * 0.7, Colour{1.0, 0.78, 0.3}, 0.35);
  // A heap of gold and the gnomes on it, in the part the rows leave free.
  cairo_new_path(cr);
  // The heap's curve runs from x -10 to w + 10, so its side outlines fall outside the picture. It
  // rises to about 0.68 of the height in the middle.
  cairo_move_to(cr, -10, h * 0.9);
  cairo_curve_to(cr, w * 0.2, h * 0.62, w * 0.8, h * 0.62, w + 10, h * 0.9);
  cairo_line_to(cr, w + 10, h);
  cairo_line_to(cr, -10, h);
  cairo_close_path(cr);
  shade(cr, h * 0.66, h, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2.5);
  // A fixed seed gives the same coins and twinkles on every run. The coins draw 80 values first,
  // so changing the coin count moves every twinkle.
  Rng rng{42};
  for (int i = 0; i < 40; ++i) {
    // Coins fall anywhere across the width, between 72% and 97% of the height.
    const double x = rng.next() * w, y = h * (0.72 + 0.25 * rng.next());
    ellipse(cr, x, y, 7, 4);
    shade(cr, y - 4, y + 4, palette::kGoldTop, palette::kGoldBottom, palette::kGoldEdge, 1);
  }
  const double gx[] = {70, 130, 190, 250, 100, 220}, gh[] = {60, 72, 66, 58, 44, 46};
  // The first four gnomes stand at 71% of the height, the last two at 80%. Each odd-numbered one
  // stands 6 rows lower than the one before it.
  for (int i = 0; i < 6; ++i) gnome(cr, gx[i], h * (i < 4 ? 0.71 : 0.8) + (i % 2) * 6, gh[i]);
  // The twinkles land between 45% and 85% of the height, with radii from 3 to 7.
  for (int i = 0; i < 12; ++i) twinkle(cr, rng.next() * w, h * (0.45 + 0.4 * rng.next()), 3 + 4 * rng.next());
  // The title is capped 60 pixels short of the width.
  fitText(cr, "Golden Gnomes", w / 2.0, h * 0.52, w - 60, 34, palette::kGoldTop, 2.5);
  // The context is freed, and the surface goes back to the caller.
  cairo_destroy(cr);
  return s;
}

// A pack's row: the whole row is the picture (the store shows no text of its own).
cairo_surface_t* paintStoreRow(const content::RecipeLine& r) {
  const auto [w, h] = r.pair("size");
  // The pack size is read from the recipe's gnomes key, 500 when missing. The row counts as
  // selected only when selected is exactly "yes".
  const int gnomes = r.integer("gnomes", 500);
  const bool selected = r.str("selected", "no") == "yes";
  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  PanelLook look;
  // A selected row turns gold, and an unselected one stays parchment.
  look.top = selected ? palette::kGoldTop : palette::kParchmentTop;
  look.bottom = selected ? palette::kGoldBottom : palette::kParchmentBottom;
  look.radius = 12;
  look.shadow = 3;
  // The body is inset 2 and is 8 less than the row, so the 3-pixel shadow ends 3 pixels short of
  // the right and bottom edges.
  panel(cr, 2, 2, w - 8, h - 8, look);
  // Only a selected row gets a pale glow behind the heap of gnomes.
  if (selected) softDisc(cr, 52, h / 2.0, 46, Colour{1, 1, 0.8}, 0.7);
  // A heap of gnomes: more of them for the bigger pack.
  const int count = gnomes >= 2000 ? 5 : 3;
  for (int i = 0; i < count; ++i) {
    // Alternate gnomes stand 6 rows higher and are 6 taller, which staggers the heap.
    const double x = 30 + i * (count == 5 ? 11 : 16), feet = h - 14 - (i % 2) * 6;
    gnome(cr, x, feet, 40 + (i % 2) * 6);
  }
  // The pack's count is printed as digits, for example "500", capped at 110 pixels.
  fitText(cr, std::to_string(gnomes), 150, h / 2.0 - 10, 110, 30, palette::kGoldTop, 2.2);
  // The label is white with an outline on the gold of a selected row. On parchment it is ink with
  // an outline width of 0.
  fitText(cr, "Golden Gnomes", 168, h / 2.0 + 16, 150, 20, selected ? palette::kWhite : palette::kInk, selected ? 1.6 : 0);
  twinkle(cr, w - 40, 22, 6);
  twinkle(cr, w - 26, h - 26, 4);
  cairo_destroy(cr);
  return s;
}

// These whole-picture painters are registered under the painter names that recipe lines use.
const Registration storeBackground{"store-background", paintStoreBackground};
const Registration storeRow{"store-row", paintStoreRow};

// ---------------------------------------------------------------- the How to Play menu
// The picture is read from row 52 at 1.25: screen point (x, y) shows picture texel
// (x / 1.25, 100 + (480 - y) / 1.25). Rows 100 to 484 are on screen.

double menuRow(double screenY) { return 100 + (480 - screenY) / 1.25; }

// Every height here goes through menuRow, so each shape lines up with the screen point it sits
// behind. For example, screen y 462 maps to row 114.4 and screen y 130 maps to row 380.
void helpPicture(cairo_t* cr, const Cell& c) {
  // A study: a dark wooden wall, a lit window, and a parchment board behind the buttons.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.height);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.22, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.11, 0.05);
  cairo_set_source(cr, g);
  // The wall gradient runs over the cell's full height.
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Board seams are drawn every 32 columns, starting at 16.
  for (double x = 16; x < c.width; x += 32) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, c.height);
  }
  rgb(cr, 0.12, 0.06, 0.02, 0.4);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The lamplight is centred behind screen y 280, which is row 260.
  softDisc(cr, c.width / 2, menuRow(280), 170, Colour{1, 0.85, 0.55}, 0.3);
  // The title's banner.
  PanelLook banner;
  banner.top = palette::kWoodTop.scaled(1.15);
  banner.bottom = palette::kWoodBottom;
  banner.radius = 10;
  banner.shadow = 4;
  // The banner's top is at row 114.4 and it is 44 rows tall. The title's centre, 21 rows lower,
  // falls near its middle.
  panel(cr, 20, menuRow(462), 216, 44, banner);
  fitText(cr, "How to Play", c.width / 2, menuRow(462) + 21, 190, 30, palette::kGoldTop, 2.2);
  // The board the topics are pinned to.
  PanelLook board;
  board.radius = 12;
  board.shadow = 5;
  // The board runs from row 160.8 (screen 404) down to row 380 (screen 130), which is 219.2 rows
  // tall.
  panel(cr, 8, menuRow(404), 240, menuRow(130) - menuRow(404), board);
  // Two red pins hold the board, near its corners at x 20 and 236, on row 165.6.
  for (double x : {20.0, 236.0}) {
    ellipse(cr, x, menuRow(398), 4.5, 4.5);
    shade(cr, menuRow(398) - 4.5, menuRow(398) + 4.5, palette::kGem[4].scaled(1.3), palette::kGem[4].scaled(0.7),
          palette::kOutline, 1.2);
  }
  // A book and a candle on the shelf under the board.
  plank(cr, 10, c.width - 10, menuRow(104), 12);
  cairo_new_path(cr);
  // The book, 40 × 22, stands on the shelf plank's top edge at row 400.8, the shelf at screen 104.
  roundedRect(cr, 30, menuRow(104) - 22, 40, 22, 3);
  shade(cr, menuRow(104) - 22, menuRow(104), palette::kGem[4].scaled(0.9), palette::kGem[4].scaled(0.5), palette::kOutline, 1.5);
  cairo_new_path(cr);
  // The candle is 10 × 28, and its flame's glow sits 8 rows above its top.
  cairo_rectangle(cr, 206, menuRow(104) - 28, 10, 28);
  shade(cr, menuRow(104) - 28, menuRow(104), palette::kParchmentTop, palette::kParchmentBottom, palette::kOutline, 1.5);
  softDisc(cr, 211, menuRow(104) - 36, 14, Colour{1, 0.8, 0.3}, 0.8);
}

// The picture's last column again: drawn at 1.25 it is filtered with the one after it.
void helpPictureMargin(cairo_t* cr, const Cell& c) {
  // The margin cell is filled by painting the whole picture twice, each time clipped to a single
  // column. In the first pass, the translation by -(W - 1) moves the picture's last column, x W -
  // 1, onto the cell's column 0.
  cairo_save(cr);
  cairo_translate(cr, -(HelpMenuArt::kPicture.size.width - 1), 0);
  // The clip is given in the translated frame, so it lands on the cell's column 0 in the first
  // pass and on column 1 in the second.
  cairo_rectangle(cr, HelpMenuArt::kPicture.size.width - 1, 0, 1, c.height);
  cairo_clip(cr);
  // The full picture size is passed so helpPicture places everything, including shapes centred on
  // the width, just as in the picture itself.
  helpPicture(cr, Cell{"picture", HelpMenuArt::kPicture.size.width, HelpMenuArt::kPicture.size.height});
  cairo_restore(cr);
  cairo_save(cr);
  // In the second pass the shift is one column less, so the same last column lands on the cell's
  // column 1. Both columns repeat the picture's edge.
  cairo_translate(cr, -(HelpMenuArt::kPicture.size.width - 2), 0);
  cairo_rectangle(cr, HelpMenuArt::kPicture.size.width - 1, 0, 1, c.height);
  cairo_clip(cr);
  helpPicture(cr, Cell{"picture", HelpMenuArt::kPicture.size.width, HelpMenuArt::kPicture.size.height});
  cairo_restore(cr);
}

// Topics 0..4 are the powers, each with its gem: jump, duck, shoot, invincibility, stop time.
constexpr const char* kTopicTitles[HelpMenuArt::kTopicCount] = {
    "Jump", "Duck", "Shoot", "Invincible", "Stop Time", "The Story", "Puzzle Mode", "Gnomes", "The Ranch",
};

void topicButton(cairo_t* cr, const Cell& c) {
  // The state is read from the name: only a name longer than 8 characters that ends in "-pressed"
  // draws pressed.
  const bool pressed = c.name.size() > 8 && c.name.compare(c.name.size() - 8, 8, "-pressed") == 0;
  // The topic number is the single character after "topic-", at index 6, as in "topic-3-pressed".
  // Only topics 0 to 9 can be named this way.
  const int i = c.name[6] - '0';
  button(cr, c.width, c.height, palette::kPageButtonTop, palette::kPageButtonBottom, pressed);
  // The label's centre row drops by 2 when pressed.
  const double drop = pressed ? 2 : 0, cy = (c.height - 3) / 2 + drop;
  const char* title = kTopicTitles[i];
  // Power topics show their gem at the spot HelpMenuArt gives for the button's state. They letter
  // the title at x 74, capped at 68 wide, beside the gem. Other topics centre the title in the
  // body.
  if (i < HelpMenuArt::kPowerTopics) {
    const GempiecesArt::GemSpot g = HelpMenuArt::topicGem(i, pressed);
    boardGem(cr, g.x, g.y, g.type);
    fitText(cr, title, 74, cy, 68, 19, palette::kWhite, 1.5);
  } else {
    fitText(cr, title, (c.width - 3) / 2, cy, c.width - 22, 19, palette::kWhite, 1.5);
  }
}

template <bool Pressed>
void helpBack(cairo_t* cr, const Cell& c) {
  // This is the same green push button as the shop's Return, lettered "Back".
  button(cr, c.width, c.height, palette::kButtonTop, palette::kButtonBottom, Pressed);
  fitText(cr, "Back", (c.width - 3) / 2, (c.height - 3) / 2 + (Pressed ? 2 : 0), c.width - 30, 22, palette::kWhite, 1.6);
}

// Each topic's raised and pressed cells share topicButton, which reads both the topic and the
// state from the cell's name.
const SheetCells helpMenu{HelpMenuArt::kSheet.path,
                          {
                              {"picture", helpPicture},
                              {"picture-margin", helpPictureMargin},
                              {"topic-0", topicButton}, {"topic-0-pressed", topicButton},
                              {"topic-1", topicButton}, {"topic-1-pressed", topicButton},
                              {"topic-2", topicButton}, {"topic-2-pressed", topicButton},
                              {"topic-3", topicButton}, {"topic-3-pressed", topicButton},
                              {"topic-4", topicButton}, {"topic-4-pressed", topicButton},
                              {"topic-5", topicButton}, {"topic-5-pressed", topicButton},
                              {"topic-6", topicButton}, {"topic-6-pressed", topicButton},
                              {"topic-7", topicButton}, {"topic-7-pressed", topicButton},
                              {"topic-8", topicButton}, {"topic-8-pressed", topicButton},
                              {"back", helpBack<false>},
                              {"back-pressed", helpBack<true>},
                          }};

// ---------------------------------------------------------------- tutorial and story panels
// Sheets of Classes/art/HelpPanelsArt.h: 256 x 256 quarters (the viewers show one per page) or, for
// a tutorial's title page, (0, 0, 320, 480).

const Colour kSkyTop{0.45, 0.7, 0.95};
// The help panels' own sky pair is a little different from palette::kSkyTop and kSkyBottom.
// landscape uses it by default.
const Colour kSkyBottom{0.85, 0.93, 1.0};
const Colour kGrass{0.45, 0.72, 0.3};
const Colour kGrassDark{0.28, 0.5, 0.18};
// This violet is used only by the cube's faces, scaled for each face's light.
const Colour kCube{0.55, 0.4, 0.95};

// A person of the story, standing on (x, feetY), `h` high, facing right (or left with face = -1).
struct Figure {
  // The defaults draw the crowned hero in his violet tunic and cape.
  Colour tunic = palette::kHeroTunic;
  Colour cape = palette::kHeroCape;
  Colour hair = palette::kHair;
  bool crown = true;
  // Beard 1 is drawn in the hair colour and is short. Beard 2 is drawn in kBeard's white and is 26
  // units long.
  int beard = 0;        // 0 none, 1 young, 2 long and white
  double armUp = 0;     // 0 arms down .. 1 the front arm raised
  double crouch = 0;    // 0 standing .. 1 ducked
  double tuck = 0;      // 0 legs straight .. 1 knees up (jumping)
  // face multiplies the x scale, so -1 mirrors the whole figure, including the eye, the hair and
  // the cape's side.
  int face = 1;
  // A worried figure gets a downturned mouth and a slanted brow in place of the smile.
  bool worried = false;
};

// A limb is stroked twice along one segment: first 3 wider in the outline colour, then in its own
// colour, which leaves a 1.5-unit outline on each side. The round cap it sets stays set on the
// context.
void limbLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Colour& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, width + 3);
  cairo_stroke_preserve(cr);
  setSource(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void figure(cairo_t* cr, double x, double feetY, double h, const Figure& f) {
  cairo_save(cr);
  cairo_translate(cr, x, feetY);
  // The figure is built in a frame where it is 100 units tall with its feet at y 0, then scaled to
  // h.
  cairo_scale(cr, f.face * h / 100.0, h / 100.0);
  const double squash = 1 - 0.35 * f.crouch;
  // Standing, the hip is at -40, the shoulders at -76 and the head's centre at -92. The head's top
  // reaches -106 and the crown's tip -115, so the drawn figure is taller than h. At crouch 1,
  // squash is 0.65, the hip is at -26 and the head's centre at about -70.8.
  const double hipY = -40 * squash + 10 * f.tuck, shoulderY = hipY - 36 * (1 - 0.2 * f.crouch);
  const double headY = shoulderY - 16;
  // Legs.
  for (double side : {-1.0, 1.0}) {
    // The feet always end on row 0, since hipY + 40·squash - 10·tuck cancels out. tuck only lowers
    // the hip and swings the knees forward by 14. At tuck 1 the knee sits 6 below the hip instead
    // of 20.
    const double kneeX = side * 6 + 14 * f.tuck, kneeY = hipY + 20 * (1 - f.tuck) + 6 * f.tuck;
    // The back leg (side -1) is drawn first in the darker hose and boot colours, so the front leg
    // covers it.
    limbLine(cr, side * 5, hipY, kneeX, kneeY, 9, side < 0 ? palette::kHoseBack : palette::kHose);
    limbLine(cr, kneeX, kneeY, side * 7 + 4 * f.tuck, hipY + 40 * squash - 10 * f.tuck, 10,
             side < 0 ? palette::kBootBack : palette::kBoot);
  }
  // Cape and tunic.
  cairo_new_path(cr);
  // The cape is drawn before the tunic and hangs out on the back (-x) side, so only its trailing
  // edge shows.
  cairo_move_to(cr, -10, shoulderY);
  cairo_curve_to(cr, -22, shoulderY + 20, -26, hipY + 10, -28, hipY + 18);
  cairo_line_to(cr, -6, hipY + 12);
  cairo_close_path(cr);
  shade(cr, shoulderY, hipY + 18, f.cape.scaled(1.2), f.cape.scaled(0.8), palette::kOutline, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, -11, shoulderY);
  cairo_line_to(cr, 11, shoulderY);
  cairo_curve_to(cr, 15, shoulderY + 14, 17, hipY, 18, hipY + 8);
  cairo_line_to(cr, -18, hipY + 8);
  cairo_curve_to(cr, -17, hipY, -15, shoulderY + 14, -11, shoulderY);
  cairo_close_path(cr);
  shade(cr, shoulderY, hipY + 8, f.tunic.scaled(1.2), f.tunic.scaled(0.75), palette::kOutline, 2.5);
  // The belt is a crown-gold strip across the hip.
  cairo_rectangle(cr, -15, hipY - 2, 30, 5);
  setSource(cr, palette::kCrown);
  cairo_fill(cr);
  // Arms: the back one down, the front one as the pose asks.
  limbLine(cr, -8, shoulderY + 4, -12, shoulderY + 30, 8, f.tunic.scaled(0.7));
  // At armUp 0 the hand hangs at (12, shoulder + 30). At armUp 1 it reaches (22, shoulder - 22),
  // above the head's centre.
  const double handX = 12 + 10 * f.armUp, handY = shoulderY + 30 - 52 * f.armUp;
  limbLine(cr, 8, shoulderY + 4, handX, handY, 8, f.tunic);
  ellipse(cr, handX, handY, 5, 5);
  shade(cr, handY - 5, handY + 5, palette::kSkin, palette::kSkin.scaled(0.85), palette::kOutline, 2);
  // Head, hair, eye, mouth.
  ellipse(cr, 0, headY, 14, 14);
  shade(cr, headY - 14, headY + 14, palette::kSkin, palette::kSkin.scaled(0.85), palette::kOutline, 2.5);
  cairo_new_path(cr);
  // The hair is an arc over the head's top and back, centred 2 units back and up. Its open side
  // faces forward, where the eye is.
  cairo_arc(cr, -2, headY - 2, 14, M_PI * 0.9, M_PI * 1.85);
  cairo_close_path(cr);
  setSource(cr, f.hair);
  cairo_fill(cr);
  // The eye sits at x +7, on the facing side.
  ellipse(cr, 7, headY - 1, 2.2, 3);
  fill(cr, palette::kOutline);
  cairo_new_path(cr);
  // In the worried pose, the mouth and the brow are two sub-paths of one path, stroked together
  // below.
  if (f.worried) {
    cairo_move_to(cr, 3, headY + 8);
    cairo_curve_to(cr, 6, headY + 5, 9, headY + 5, 11, headY + 8);
    cairo_move_to(cr, 3, headY - 7);
    cairo_line_to(cr, 10, headY - 5);
  } else {
    cairo_move_to(cr, 4, headY + 6);
    cairo_curve_to(cr, 6, headY + 9, 9, headY + 9, 11, headY + 6);
  }
  outline(cr, 1.5);
  if (f.beard > 0) {
    cairo_new_path(cr);
    const double len = f.beard == 2 ? 26 : 8;
    cairo_move_to(cr, -8, headY + 4);
    // The beard hangs from both cheeks, and its lower curve reaches len + 10 below the head's
    // centre.
    cairo_curve_to(cr, -6, headY + 10 + len, 10, headY + 10 + len, 13, headY + 2);
    cairo_curve_to(cr, 8, headY + 10, 0, headY + 10, -8, headY + 4);
    cairo_close_path(cr);
    const Colour b = f.beard == 2 ? kBeard : f.hair;
    shade(cr, headY, headY + 10 + len, b, b.scaled(0.8), palette::kOutline, 2);
  }
  if (f.crown) {
    cairo_new_path(cr);
    // The crown sits on the hair, 11 above the head's centre, and its middle point rises 12
    // higher.
    const double y = headY - 11;
    cairo_move_to(cr, -10, y);
    cairo_line_to(cr, -10, y - 10);
    cairo_line_to(cr, -5, y - 5);
    cairo_line_to(cr, 0, y - 12);
    cairo_line_to(cr, 5, y - 5);
    cairo_line_to(cr, 10, y - 10);
    cairo_line_to(cr, 10, y);
    cairo_close_path(cr);
    shade(cr, y - 12, y, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2);
  }
  cairo_restore(cr);
}

// The Dizerada: a glowing cube seen from above one corner, `size` across.
void cube(cairo_t* cr, double cx, double cy, double size, double glow = 1) {
  // The glow reaches 1.3 times the cube's size, and its alpha is scaled by `glow`.
  softDisc(cr, cx, cy, size * 1.3, Colour{0.85, 0.8, 1.0}, 0.6 * glow);
  const double r = size / 2;
  // The three faces are rhombi meeting at the centre. 0.87 is about cos 30°, which gives the view
  // from above one corner.
  const double top[][2] = {{0, -r}, {r * 0.87, -r / 2}, {0, 0}, {-r * 0.87, -r / 2}};
  const double left[][2] = {{-r * 0.87, -r / 2}, {0, 0}, {0, r}, {-r * 0.87, r / 2}};
  const double right[][2] = {{0, 0}, {r * 0.87, -r / 2}, {r * 0.87, r / 2}, {0, r}};
  const double (*faces[])[2] = {top, left, right};
  // The light factors brighten the top face and darken the right face.
  const double light[] = {1.45, 1.0, 0.7};
  for (int f = 0; f < 3; ++f) {
    cairo_new_path(cr);
    // On a fresh path, the first line_to acts as a move_to, so each face starts at its first
    // corner.
    for (int k = 0; k < 4; ++k) cairo_line_to(cr, cx + faces[f][k][0], cy + faces[f][k][1]);
    cairo_close_path(cr);
    // Every face is shaded over the cube's full height, so their gradients line up where they
    // meet.
    shade(cr, cy - r, cy + r, kCube.scaled(light[f] * 1.1), kCube.scaled(light[f] * 0.8), palette::kOutline, 2);
  }
  // Runes on the faces.
  cairo_new_path(cr);
  // The runes are a ring on the top face, a slanted stroke on the left face and an upright stroke
  // on the right face.
  cairo_arc(cr, cx, cy - r / 2, r * 0.18, 0, 2 * M_PI);
  cairo_move_to(cr, cx - r * 0.5, cy + r * 0.05);
  cairo_line_to(cr, cx - r * 0.35, cy + r * 0.45);
  cairo_move_to(cr, cx + r * 0.45, cy + r * 0.05);
  cairo_line_to(cr, cx + r * 0.45, cy + r * 0.45);
  rgb(cr, 1, 0.95, 0.7, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // A twinkle marks the upper right.
  twinkle(cr, cx + r * 0.9, cy - r * 0.8, r * 0.35);
}

void castle(cairo_t* cr, double cx, double baseY, double s) {
  cairo_save(cr);
  // The castle's frame puts its base at y 0, and the flag's top at y -112. The whole frame is
  // scaled by s.
  cairo_translate(cr, cx, baseY);
  cairo_scale(cr, s, s);
  const Colour stone{0.85, 0.82, 0.78};
  // Two towers stand at x ± 38, each 24 wide and 70 tall, with red roofs rising to -92.
  for (double tx : {-38.0, 38.0}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, tx - 12, -70, 24, 70);
    shade(cr, -70, 0, stone, stone.scaled(0.75), palette::kOutline, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, tx - 15, -70);
    cairo_line_to(cr, tx, -92);
    cairo_line_to(cr, tx + 15, -70);
    cairo_close_path(cr);
    shade(cr, -92, -70, palette::kGem[4].scaled(1.1), palette::kGem[4].scaled(0.6), palette::kOutline, 2);
  }
  cairo_new_path(cr);
  // The keep, 56 × 50, is drawn between and in front of the towers.
  cairo_rectangle(cr, -28, -50, 56, 50);
  shade(cr, -50, 0, stone, stone.scaled(0.75), palette::kOutline, 2);
  for (int k = 0; k < 4; ++k) {
    // Four merlons start at x -28, -12, 4 and 20, each 9 wide, and are shaded by one call.
    cairo_rectangle(cr, -28 + k * 16, -57, 9, 8);
  }
  shade(cr, -57, -49, stone, stone.scaled(0.8), palette::kOutline, 1.5);
  cairo_new_path(cr);
  // The door is a 9-radius arch whose top reaches -27, the range passed to shade.
  cairo_move_to(cr, -9, 0);
  cairo_line_to(cr, -9, -18);
  cairo_arc(cr, 0, -18, 9, M_PI, 2 * M_PI);
  cairo_line_to(cr, 9, 0);
  cairo_close_path(cr);
  shade(cr, -27, 0, palette::kWoodTop, palette::kWoodBottom, palette::kOutline, 1.5);
  // A flag.
  cairo_new_path(cr);
  // The pole rises from the right tower's roof tip. The pennant is in the hero's violet.
  cairo_move_to(cr, 38, -92);
  cairo_line_to(cr, 38, -112);
  outline(cr, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 38, -112);
  cairo_line_to(cr, 56, -106);
  cairo_line_to(cr, 38, -100);
  cairo_close_path(cr);
  shade(cr, -112, -100, palette::kHeroTunic.scaled(1.3), palette::kHeroTunic, palette::kOutline, 1.5);
  cairo_restore(cr);
}

void moon(cairo_t* cr, double cx, double cy, double r) {
  // The moon's glow reaches twice its radius.
  softDisc(cr, cx, cy, r * 2, Colour{1, 1, 0.85}, 0.45);
  ellipse(cr, cx, cy, r, r);
  shade(cr, cy - r, cy + r, Colour{1, 1, 0.9}, Colour{0.9, 0.86, 0.7}, palette::kOutline, 1.5);
}

void beetle(cairo_t* cr, double cx, double feetY, double w) {
  // The shell rests on feetY: half as wide as w, and 0.32·w tall on each side of its centre.
  ellipse(cr, cx, feetY - w * 0.32, w / 2, w * 0.32);
  shade(cr, feetY - w * 0.64, feetY, palette::kShell.scaled(1.3), palette::kShellDark, palette::kOutline, 2);
  cairo_new_path(cr);
  // A dark line down the middle splits the shell into its two wing cases.
  cairo_move_to(cr, cx, feetY - w * 0.62);
  cairo_line_to(cr, cx, feetY - w * 0.05);
  outline(cr, 1.5);
  // The head is at the left end of the shell.
  ellipse(cr, cx - w * 0.5, feetY - w * 0.2, w * 0.16, w * 0.14);
  shade(cr, feetY - w * 0.34, feetY - w * 0.06, palette::kShellDark, palette::kShellDark.scaled(0.7), palette::kOutline, 1.5);
  highlight(cr, cx - w * 0.15, feetY - w * 0.45, w * 0.12, w * 0.06);
}

void bluefly(cairo_t* cr, double cx, double cy, double s) {
  // Both wings are drawn before the body so the body covers their roots. Each wing is filled
  // translucent and then outlined.
  for (double side : {-1.0, 1.0}) {
    ellipse(cr, cx + side * s * 0.35, cy - s * 0.4, s * 0.35, s * 0.22);
    rgb(cr, 0.85, 0.95, 1, 0.75);
    cairo_fill_preserve(cr);
    outline(cr, 1.2);
  }
  ellipse(cr, cx, cy, s * 0.5, s * 0.3);
  shade(cr, cy - s * 0.3, cy + s * 0.3, palette::kGem[3].scaled(1.3), palette::kGem[3].scaled(0.6), palette::kOutline, 1.8);
  // A white eye sits at the body's right end.
  ellipse(cr, cx + s * 0.32, cy - s * 0.05, s * 0.08, s * 0.08);
  fill(cr, palette::kWhite);
}

// The HUD's power button of the power, centred on (cx, cy) with a face of radius r: the HUD's
// 40-pixel cell holds a face of radius 17 about (19, 19).
void powerButton(cairo_t* cr, double cx, double cy, double r, int power) {
  // scale maps the HUD cell's face of radius 17 to r. The cell's top-left is then placed so the
  // face's centre, (19, 19)·scale, lands on (cx, cy). For r = 26, scale is about 1.53, and the
  // top-left is about 29 above and left of the centre.
  const double scale = r / 17;
  hudPowerButton(cr, cx - 19 * scale, cy - 19 * scale, scale, power);
}

// A fingertip touching (x, y) from below.
void finger(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  // The finger rises from 50 below the touch point. The arc's centre is 8 below and its radius is
  // 8, so its tip touches y exactly.
  cairo_move_to(cr, x - 8, y + 50);
  cairo_line_to(cr, x - 8, y + 8);
  cairo_arc(cr, x, y + 8, 8, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + 8, y + 50);
  cairo_close_path(cr);
  shade(cr, y, y + 50, Colour{1.0, 0.86, 0.72}, Colour{0.88, 0.66, 0.5}, palette::kOutline, 2);
  // The nail is a pale ellipse just under the tip.
  ellipse(cr, x, y + 7, 4.5, 3.5);
  rgb(cr, 1, 0.95, 0.9, 0.8);
  cairo_fill(cr);
}

void arrowRight(cairo_t* cr, double x0, double x1, double y) {
  cairo_new_path(cr);
  // The shaft is 8 thick. The head is 20 tall and 10 long, pointing to +x with its tip at x1.
  cairo_move_to(cr, x0, y - 4);
  cairo_line_to(cr, x1 - 10, y - 4);
  cairo_line_to(cr, x1 - 10, y - 10);
  cairo_line_to(cr, x1, y);
  cairo_line_to(cr, x1 - 10, y + 10);
  cairo_line_to(cr, x1 - 10, y + 4);
  cairo_line_to(cr, x0, y + 4);
  cairo_close_path(cr);
  shade(cr, y - 10, y + 10, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 1.8);
}

// A dashed arc: the path of a jump or a bounce.
void trail(cairo_t* cr, double x0, double y0, double x1, double y1, double height) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  // Both control points are `height` above their ends. For ends on the same row, the curve's peak
  // is 3/4 of height above them: height 120 gives a peak 90 rows up.
  cairo_curve_to(cr, x0, y0 - height, x1, y1 - height, x1, y1);
  const double dash[] = {6, 5};
  cairo_set_dash(cr, dash, 2, 0);
  rgb(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The dash is cleared so later strokes are solid again.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void clockFace(cairo_t* cr, double cx, double cy, double r) {
  ellipse(cr, cx, cy, r, r);
  shade(cr, cy - r, cy + r, palette::kGoldTop, palette::kGoldBottom, palette::kOutline, 2);
  ellipse(cr, cx, cy, r * 0.78, r * 0.78);
  // The inner face is shaded over the outer ring's range, cy ± r, rather than its own.
  shade(cr, cy - r, cy + r, palette::kParchmentTop, palette::kParchmentBottom, palette::kOutline, 1.5);
  cairo_new_path(cr);
  // Two hands of different lengths start from the centre.
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.6);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.4, cy + r * 0.15);
  outline(cr, 2);
}

void shieldGlow(cairo_t* cr, double cx, double cy, double r) {
  const Colour& o = palette::kGem[0];
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The radial gradient is clear inside 0.3·r, reaches 0.25 alpha at 0.8 of the way out and 0.75
  // alpha at the rim. That makes a bubble brightest at its edge, in the orange gem colour.
  setRadialSource(cr, cx, cy, r * 0.3, cx, cy, r,
                  {{0, {o.r, o.g, o.b, 0}}, {0.8, {o.r, o.g, o.b, 0.25}}, {1, {o.r, o.g, o.b, 0.75}}});
  cairo_fill(cr);
  highlight(cr, cx - r * 0.45, cy - r * 0.5, r * 0.2, r * 0.12);
}

void magicBolt(cairo_t* cr, double cx, double cy, double r) {
  // The bolt's glow reaches 2.2 times the star's radius.
  softDisc(cr, cx, cy, r * 2.2, palette::kGem[3].scaled(1.4), 0.8);
  starPath(cr, cx, cy, 6, r, r * 0.45);
  rgb(cr, 0.92, 0.97, 1, 1);
  cairo_fill(cr);
}

// Sky, far hills and the ground of a quarter's scene, whose ground line is at `ground`.
void landscape(cairo_t* cr, double x, double y, double ground, const Colour& top = kSkyTop,
               const Colour& bottom = kSkyBottom) {
  // The sky gradient spans from the top to the ground line. paint fills the whole clip with it,
  // and the ground drawn next covers the part below the ground line.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + ground);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Far hills, paler and bluer than the near ground.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + ground);
  // The far hills run the quarter's 256 columns and rise up to 52 rows above the ground line.
  cairo_curve_to(cr, x + 60, y + ground - 50, x + 120, y + ground - 20, x + 160, y + ground - 36);
  cairo_curve_to(cr, x + 200, y + ground - 52, x + 240, y + ground - 30, x + 256, y + ground - 34);
  cairo_line_to(cr, x + 256, y + ground);
  cairo_close_path(cr);
  rgb(cr, 0.55, 0.72, 0.75);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The ground fills from the ground line to row 256. The band's height assumes y is 0, as in
  // every call here.
  cairo_rectangle(cr, x, y + ground, 256, 256 - ground);
  shade(cr, y + ground, y + 256, kGrass, kGrassDark, palette::kOutline, 2);
}

// The quarter's frame: the picture inside a rounded gold rim; `draw` paints the scene, in the
// quarter's own coordinates, clipped to the frame.
template <class Draw>
void quarter(cairo_t* cr, double x, double y, Draw draw) {
  // The outer save holds the translation. The inner save holds the clip, so the rim is stroked
  // after the clip is lifted.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_save(cr);
  // The picture is clipped to a rounded square inset 6 pixels, 244 wide with radius 14.
  roundedRect(cr, 6, 6, 244, 244, 14);
  cairo_clip(cr);
  draw(cr);
  cairo_restore(cr);
  roundedRect(cr, 6, 6, 244, 244, 14);
  setSource(cr, palette::kGoldBottom);
  cairo_set_line_width(cr, 5);
  // The 5-wide gold rim is stroked with stroke_preserve. The 1.5-wide brown line is then stroked
  // along the same path, down the rim's middle.
  cairo_stroke_preserve(cr);
  outline(cr, 1.5);
  cairo_restore(cr);
}

// --- the pictures, one per page, named in the recipe (x and y below are the quarter's own)

// The green button tapped, and the hero leaping a gap, as the first level teaches it.
void pageTapJump(cairo_t* cr) {
  landscape(cr, 0, 0, 196);
  // The pit lies below the ground line, from x 152 to 200.
  cairo_new_path(cr);
  cairo_rectangle(cr, 152, 196, 48, 60);
  rgb(cr, 0.12, 0.08, 0.05);
  cairo_fill(cr);
  // Power 2, the jump, is pressed by a fingertip whose touch point lies inside the button's face.
  powerButton(cr, 56, 150, 26, 2);
  finger(cr, 64, 160);
  // The leap's arc runs from 120 to 234 over the pit, peaking at row 106.
  trail(cr, 120, 196, 234, 196, 120);
  Figure f;
  f.tuck = 0.8;
  // The tucked hero, 70 tall, is drawn mid-leap with his feet on row 120.
  figure(cr, 176, 120, 70, f);
}

void pageBounce(cairo_t* cr) {
  landscape(cr, 0, 0, 196);
  // The beetle's back at x 128 is where the two arcs meet. The bright star at (128, 154) marks the
  // bounce.
  beetle(cr, 128, 198, 54);
  trail(cr, 40, 196, 128, 160, 90);
  trail(cr, 128, 160, 220, 110, 70);
  Figure f;
  f.tuck = 1;
  f.armUp = 0.8;
  figure(cr, 204, 104, 60, f);
  starPath(cr, 128, 154, 8, 14, 6);
  rgb(cr, 1, 1, 0.7, 0.9);
  cairo_fill(cr);
}

// Three yellow gems matched fill the yellow button; pressed, it makes the hero duck.
void pageDuckButton(cairo_t* cr) {
  landscape(cr, 0, 0, 200);
  // The matched gems come from HelpPanelsArt, drawn exactly as the board draws them.
  for (const GempiecesArt::GemSpot& g : HelpPanelsArt::kDuckMatchGems) boardGem(cr, g.x, g.y, g.type);
  // The arrow leads from the gems to the duck button, power 1.
  arrowRight(cr, 124, 154, 36);
  powerButton(cr, 190, 36, 22, 1);
  finger(cr, 198, 46);
  Figure f;
  f.crouch = 1;
  figure(cr, 110, 200, 82, f);
}

void pageDuckFly(cairo_t* cr) {
  landscape(cr, 0, 0, 200);
  Figure f;
  f.crouch = 1;
  figure(cr, 90, 200, 82, f);
  bluefly(cr, 150, 140, 44);
  bluefly(cr, 210, 120, 32);
  cairo_new_path(cr);
  // Three short speed lines lie between the two flies, each set 8 columns along and 3 rows down
  // from the last.
  for (double k = 0; k < 3; ++k) {
    cairo_move_to(cr, 184 + k * 8, 136 + k * 3);
    cairo_line_to(cr, 200 + k * 8, 138 + k * 3);
  }
  rgb(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void pageShootButton(cairo_t* cr) {
  landscape(cr, 0, 0, 200);
  // Power 3 is the shoot button. The hero's front arm is half raised towards the two bolts.
  powerButton(cr, 56, 90, 26, 3);
  finger(cr, 64, 100);
  Figure f;
  f.armUp = 0.5;
  figure(cr, 110, 200, 90, f);
  magicBolt(cr, 178, 142, 14);
  magicBolt(cr, 222, 142, 8);
}

void pageShootSwitch(cairo_t* cr) {
  landscape(cr, 0, 0, 200);
  Figure f;
  f.armUp = 0.5;
  figure(cr, 48, 200, 80, f);
  magicBolt(cr, 120, 150, 10);
  beetle(cr, 160, 200, 46);
  // A star marks where the bolt hits the beetle.
  starPath(cr, 160, 170, 8, 20, 9);
  rgb(cr, 1, 0.95, 0.6, 0.9);
  cairo_fill(cr);
  // A switch on a post, struck: its lever thrown.
  cairo_new_path(cr);
  // The switch's post stands from row 150 down to the ground at 200. Its lever is thrown up and
  // right to a red knob at (236, 128).
  cairo_rectangle(cr, 214, 150, 14, 50);
  shade(cr, 150, 200, palette::kRock, palette::kRock.scaled(0.7), palette::kOutline, 2);
  limbLine(cr, 221, 156, 236, 128, 4, palette::kWoodBottom);
  ellipse(cr, 236, 128, 6, 6);
  shade(cr, 122, 134, palette::kGem[4].scaled(1.3), palette::kGem[4].scaled(0.7), palette::kOutline, 1.5);
}

void pageStopButton(cairo_t* cr) {
  // A paler sky sets the frozen world apart from the other pages.
  landscape(cr, 0, 0, 200, Colour{0.6, 0.75, 0.95}, Colour{0.85, 0.92, 1});
  powerButton(cr, 56, 84, 26, 4);
  finger(cr, 64, 94);
  clockFace(cr, 176, 84, 34);
  Figure f;
  figure(cr, 150, 200, 70, f);
  // Frost over the world: it waits while time stands still.
  for (double x : {40.0, 110.0, 210.0, 236.0})
    twinkle(cr, x, 150 + std::fmod(x, 37.0), 7, 0.9);
}

void pageStopBoard(cairo_t* cr) {
  // The frozen world above, the board below still at work.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 100);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.6, 0.72, 0.9);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.82, 0.9, 1);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  bluefly(cr, 150, 56, 34);
  clockFace(cr, 60, 52, 22);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 100, 256, 156);
  shade(cr, 100, 256, palette::kWoodTop, palette::kWoodBottom, palette::kOutline, 2);
  // The board's dusky cells under its gems, the matched line ringed.
  const double pitch = HelpPanelsArt::kStopTimeBoardPitch;
  const double x0 = HelpPanelsArt::kStopTimeBoardX, y0 = HelpPanelsArt::kStopTimeBoardY;
  // The row count is the gem count divided by the column count, rounded down.
  const int columns = HelpPanelsArt::kStopTimeBoardColumns, rows = int(HelpPanelsArt::kStopTimeBoardGems.size()) / columns;
  for (int i = 0; i < columns * rows; ++i) {
    cairo_rectangle(cr, x0 + pitch * (i % columns), y0 + pitch * (i / columns), pitch, pitch);
    // The cells alternate shades in a checkerboard, chosen by whether column plus row is odd.
    if ((i % columns + i / columns) % 2) rgb(cr, 0.22, 0.18, 0.3);
    else rgb(cr, 0.27, 0.22, 0.36);
    cairo_fill(cr);
  }
  // The frame is grown by 0.75 on every side so the 1.5-wide line lies just outside the cells.
  cairo_rectangle(cr, x0 - 0.75, y0 - 0.75, pitch * columns + 1.5, pitch * rows + 1.5);
  outline(cr, 1.5);
  for (const GempiecesArt::GemSpot& g : HelpPanelsArt::kStopTimeBoardGems) boardGem(cr, g.x, g.y, g.type);
  // The ring marks the third row, index 2, across its first three columns, inset 1.5 from the cell
  // edges.
  roundedRect(cr, x0 + 1.5, y0 + pitch * 2 + 1.5, pitch * 3 - 3, pitch - 3, 8);
  rgb(cr, 1, 1, 0.7, 0.95);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void pageInvincibleButton(cairo_t* cr) {
  landscape(cr, 0, 0, 200);
  // Power 0 is invincibility.
  powerButton(cr, 56, 90, 26, 0);
  finger(cr, 64, 100);
  Figure f;
  figure(cr, 176, 200, 90, f);
  // The glow, of radius 60 about row 152, wraps the 90-tall hero.
  shieldGlow(cr, 176, 152, 60);
}

void pageInvincibleGap(cairo_t* cr) {
  landscape(cr, 0, 0, 200);
  // A small gap in the ground, and the hero walking over it in his glow.
  cairo_new_path(cr);
  // The pit is 40 wide, and the glowing hero stands centred over it.
  cairo_rectangle(cr, 110, 200, 40, 56);
  rgb(cr, 0.12, 0.08, 0.05);
  cairo_fill(cr);
  Figure f;
  figure(cr, 130, 200, 86, f);
  shieldGlow(cr, 130, 156, 58);
  arrowRight(cr, 30, 80, 120);
}

void pageGnomesAround(cairo_t* cr) {
  landscape(cr, 0, 0, 186);
  // Each gnome's twinkle sits 14 right and 40 up from its feet.
  const double gx[] = {40, 96, 160, 214, 128}, gy[] = {230, 186, 214, 190, 140};
  for (int i = 0; i < 5; ++i) {
    gnome(cr, gx[i], gy[i], 42);
    twinkle(cr, gx[i] + 14, gy[i] - 40, 5);
  }
}

void pageGnomeCollect(cairo_t* cr) {
  landscape(cr, 0, 0, 200);
  Figure f;
  f.armUp = 0.9;
  // With armUp 0.9 and h = 96, the front hand lands near (120, 111). The gnome held up at (122,
  // 104) sits on it.
  figure(cr, 100, 200, 96, f);
  gnome(cr, 122, 104, 46);
  for (int k = 0; k < 5; ++k) twinkle(cr, 90 + k * 18, 60 + (k % 2) * 16, 6);
  // "+1" is lettered beside the caught gnome.
  fitText(cr, "+1", 190, 90, 60, 34, palette::kGoldTop, 2);
}

void pageTrader(cairo_t* cr) {
  // A lantern-lit doorway in the night, someone in it, and a question.
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.25);
  cairo_paint(cr);
  moon(cr, 210, 50, 16);
  cairo_new_path(cr);
  cairo_rectangle(cr, 60, 60, 140, 196);
  shade(cr, 60, 256, palette::kWoodTop, palette::kWoodBottom, palette::kOutline, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 96, 256);
  cairo_line_to(cr, 96, 130);
  // The lit doorway is an arch of radius 34 about (130, 130) down to the picture's bottom, set in
  // a wooden frame spanning x 60 to 200.
  cairo_arc(cr, 130, 130, 34, M_PI, 2 * M_PI);
  cairo_line_to(cr, 164, 256);
  cairo_close_path(cr);
  rgb(cr, 1, 0.78, 0.4);
  cairo_fill(cr);
  // The figure: a hat and a beard against the light.
  Figure who;
  // The trader is a mirrored figure in the shop's robe colours, with a long white beard and no
  // crown.
  who.tunic = kRobe;
  who.cape = kRobeDark;
  who.crown = false;
  who.beard = 2;
  who.hair = kBeard;
  who.face = -1;
  figure(cr, 130, 250, 110, who);
  fitText(cr, "?", 214, 160, 40, 60, palette::kGoldTop, 2.5);
}

void pageMerchant(cairo_t* cr) {
  // The merchant of the shop, smaller, between his wares.
  cairo_set_source_rgb(cr, 0.35, 0.22, 0.12);
  cairo_paint(cr);
  cairo_save(cr);
  // The shop's merchant is drawn at 0.8 scale. The translation puts picture point (kFaceX, 330) on
  // (128, 200): 128 - 195·0.8 + 0.8·195 = 128.
  cairo_translate(cr, 128 - kFaceX * 0.8, 200 - 330 * 0.8);
  cairo_scale(cr, 0.8, 0.8);
  merchantBody(cr);
  merchantFace(cr);
  merchantHead(cr);
  cairo_restore(cr);
  // A 60-tall plank from row 196 covers everything of the merchant below it.
  plank(cr, 6, 250, 196, 60);
  gnome(cr, 44, 196, 40);
  gnome(cr, 66, 196, 32);
  // The cube's glow is drawn at half strength.
  cube(cr, 210, 176, 28, 0.5);
}

void pageCubeGift(cairo_t* cr) {
  landscape(cr, 0, 0, 206, Colour{0.35, 0.35, 0.7}, Colour{0.95, 0.8, 0.7});
  // Rays from the sky onto the cube coming down to the old king.
  for (int k = -3; k <= 3; ++k) {
    cairo_new_path(cr);
    // Seven rays narrow to a point spread 8 apart at the top and fan out to 30 apart at the
    // ground, each 12 wide at its foot.
    cairo_move_to(cr, 150 + k * 8, 0);
    cairo_line_to(cr, 150 + k * 30, 206);
    cairo_line_to(cr, 150 + k * 30 + 12, 206);
    cairo_close_path(cr);
    rgb(cr, 1, 1, 0.85, 0.12);
    cairo_fill(cr);
  }
  cube(cr, 150, 80, 40);
  Figure king;
  king.tunic = palette::kGem[4].scaled(0.8);
  king.cape = palette::kGem[4].scaled(0.5);
  king.beard = 2;
  king.hair = kBeard;
  // The old king raises his arm fully towards the descending cube.
  king.armUp = 1;
  figure(cr, 120, 212, 100, king);
}

void pageCubeProtect(cairo_t* cr) {
  landscape(cr, 0, 0, 200);
  // The castle's base sits at row 210, 10 rows into the ground.
  castle(cr, 128, 210, 0.95);
  // The cube's dome over the kingdom.
  cairo_new_path(cr);
  // The dome is a half circle of radius 118 about (128, 210). It spans x 10 to 246 and peaks at
  // row 92, below the cube.
  cairo_arc(cr, 128, 210, 118, M_PI, 2 * M_PI);
  rgb(cr, 0.7, 0.6, 1, 0.22);
  cairo_fill_preserve(cr);
  rgb(cr, 0.85, 0.8, 1, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cube(cr, 128, 50, 30);
  bluefly(cr, 30, 60, 24);
  bluefly(cr, 228, 70, 20);
}

void pageCubeGenerations(cairo_t* cr) {
  landscape(cr, 0, 0, 206, Colour{0.95, 0.75, 0.55}, Colour{1, 0.92, 0.8});
  Figure king;
  king.tunic = palette::kGem[4].scaled(0.8);
  king.cape = palette::kGem[4].scaled(0.5);
  king.beard = 2;
  king.hair = kBeard;
  king.armUp = 0.45;
  figure(cr, 78, 214, 118, king);
  Figure child;
  child.face = -1;
  child.armUp = 0.45;
  // The child is mirrored to face the king, and the cube hangs between them.
  figure(cr, 182, 214, 76, child);
  cube(cr, 134, 124, 28);
}

void pagePrinceWorried(cairo_t* cr) {
  landscape(cr, 0, 0, 206, Colour{0.5, 0.55, 0.7}, Colour{0.8, 0.82, 0.9});
  Figure prince;
  prince.worried = true;
  prince.armUp = 0.4;
  // At 150 tall, the prince fills most of the quarter. The faded cube hovers at his side with a
  // question mark.
  figure(cr, 112, 224, 150, prince);
  cube(cr, 176, 112, 30, 0.6);
  fitText(cr, "?", 200, 56, 30, 40, palette::kWhite, 2);
}

void pageJourney(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 256);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.12, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.35, 0.55);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  moon(cr, 60, 50, 14);
  moon(cr, 120, 36, 9);
  moon(cr, 190, 56, 12);
  // Mountains, and the road winding towards them.
  for (const auto& [x, w, h] : {std::tuple{40.0, 90.0, 90.0}, std::tuple{140.0, 120.0, 120.0}, std::tuple{230.0, 90.0, 80.0}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, 190);
    cairo_line_to(cr, x, 190 - h);
    cairo_line_to(cr, x + w / 2, 190);
    cairo_close_path(cr);
    shade(cr, 190 - h, 190, Colour{0.5, 0.5, 0.7}, Colour{0.3, 0.3, 0.45}, palette::kOutline, 2);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 186, 256, 70);
  shade(cr, 186, 256, kGrass.scaled(0.7), kGrassDark.scaled(0.7), palette::kOutline, 2);
  cairo_new_path(cr);
  // The road narrows from 70 wide at the bottom to 10 wide at the horizon, row 190.
  cairo_move_to(cr, 40, 256);
  cairo_curve_to(cr, 120, 230, 60, 210, 140, 190);
  cairo_line_to(cr, 150, 190);
  cairo_curve_to(cr, 90, 214, 170, 232, 110, 256);
  cairo_close_path(cr);
  rgb(cr, 0.85, 0.75, 0.55);
  cairo_fill(cr);
  Figure f;
  // The small 46-tall hero stands on the road.
  figure(cr, 104, 236, 46, f);
}

void pageNewLand(cairo_t* cr) {
  landscape(cr, 0, 0, 180, Colour{0.98, 0.78, 0.5}, Colour{1, 0.95, 0.8});
  softDisc(cr, 128, 170, 90, Colour{1, 0.9, 0.5}, 0.6);
  // The castle, at 1.2 scale, rises from row 184 just below the ground line at 180. The warm glow
  // behind it is drawn first.
  castle(cr, 128, 184, 1.2);
}

void pageLordVazo(cairo_t* cr) {
  landscape(cr, 0, 0, 206);
  Figure vazo;
  vazo.tunic = palette::kGem[3].scaled(0.7);
  vazo.cape = palette::kGem[3].scaled(0.45);
  vazo.beard = 2;
  vazo.hair = kBeard;
  vazo.armUp = 0.3;
  figure(cr, 92, 220, 128, vazo);
  Figure son;
  son.face = -1;
  // The son faces his father, mirrored.
  figure(cr, 170, 220, 100, son);
  cube(cr, 220, 70, 26, 0.8);
}

void pageBeard(cairo_t* cr) {
  landscape(cr, 0, 0, 220, Colour{0.5, 0.7, 0.9}, Colour{0.9, 0.95, 1});
  Figure prince;
  prince.beard = 1;
  prince.armUp = 0.62;
  // The prince is 260 tall with his feet at row 330, below the quarter. Only his hips and upper
  // body show, with the head's centre near row 91.
  figure(cr, 128, 330, 260, prince);
}

void pageReady(cairo_t* cr) {
  landscape(cr, 0, 0, 190, Colour{0.98, 0.6, 0.4}, Colour{1, 0.9, 0.65});
  // The setting sun's glow sits low on the right.
  softDisc(cr, 200, 180, 60, Colour{1, 0.85, 0.4}, 0.9);
  Figure prince;
  prince.armUp = 1;
  // With armUp 1 at 130 tall, the hand reaches near row 99. The cube hangs above it at row 52.
  figure(cr, 96, 226, 130, prince);
  cube(cr, 126, 52, 34);
}

// A page picture in its quarter, framed.
template <void (*Paint)(cairo_t*)>
void framed(cairo_t* cr, const Cell&) {
  // The page painter is wrapped as a cell painter. The cell's size is ignored, since every page
  // cell is a 256 quarter.
  quarter(cr, 0, 0, Paint);
}

// A tutorial's title page: the title on its banner, the power's button (or a golden gnome) in a
// glow; the viewer's buttons lie over the bottom 50 rows, which hold only ground.
void titlePage(cairo_t* cr, const std::string& title, int power) {
  // A negative power means the gnome page. Its tint is gold in place of a gem colour.
  const bool isGnome = power < 0;
  const Colour tint = isGnome ? palette::kGoldBottom : palette::kGem[power];
  // The gradient ends at row 430, where the ground band begins.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 430);
  // The top is the tint at 35% plus 0.15 blue. The bottom blends the tint towards pale. A tint of
  // (1, 0.5, 0) gives a top of (0.35, 0.175, 0.15) and a bottom of (0.95, 0.75, 0.55).
  cairo_pattern_add_color_stop_rgb(g, 0, tint.r * 0.35, tint.g * 0.35, tint.b * 0.35 + 0.15);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.55 + tint.r * 0.4, 0.55 + tint.g * 0.4, 0.55 + tint.b * 0.4);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // The stars are seeded by the title's length: "Jump" gives 31. Titles of equal length get the
  // same stars.
  Rng rng{uint32_t(title.size() * 7 + 3)};
  // The twinkles fill the upper 220 rows, above the banner's bottom.
  for (int i = 0; i < 40; ++i) twinkle(cr, rng.next() * 320, rng.next() * 220, 2 + 3 * rng.next(), 0.7);
  PanelLook banner;
  banner.top = palette::kWoodTop.scaled(1.15);
  banner.bottom = palette::kWoodBottom;
  banner.radius = 16;
  banner.shadow = 6;
  // The banner spans 24 to 296 and rows 70 to 166, holding the title and the "How to Play" line
  // under it.
  panel(cr, 24, 70, 272, 96, banner);
  fitText(cr, title, 160, 108, 240, 44, palette::kGoldTop, 2.5);
  fitText(cr, "How to Play", 160, 146, 200, 22, palette::kParchmentTop, 1.5);
  softDisc(cr, 160, 290, 110, tint.scaled(1.5), 0.7);
  if (isGnome) {
    // The 150-tall gnome's feet stand on row 350, which puts its hat tip near row 205, inside the
    // glow.
    gnome(cr, 160, 350, 150);
  } else {
    // A face of radius 70 makes the HUD cell about 4.1 times its size, centred in the glow.
    powerButton(cr, 160, 290, 70, power);
  }
  cairo_new_path(cr);
  // The ground fills the last 50 rows, where the viewer's buttons lie.
  cairo_rectangle(cr, 0, 430, 320, 50);
  shade(cr, 430, 480, kGrass, kGrassDark, palette::kOutline, 2);
}

// Power indices: 0 invincibility, 1 duck, 2 jump, 3 shoot, 4 stop time.
void jumpTitle(cairo_t* cr, const Cell&) { titlePage(cr, "Jump", 2); }
void duckTitle(cairo_t* cr, const Cell&) { titlePage(cr, "Duck", 1); }
void shootTitle(cairo_t* cr, const Cell&) { titlePage(cr, "Shoot", 3); }
void stopTimeTitle(cairo_t* cr, const Cell&) { titlePage(cr, "Stop Time", 4); }
void invincibilityTitle(cairo_t* cr, const Cell&) { titlePage(cr, "Invincibility", 0); }
// The gnomes title passes -1, which selects the gold tint and the gnome.
void gnomesTitle(cairo_t* cr, const Cell&) { titlePage(cr, "Golden Gnomes", -1); }

// Each header sheet holds a single cell named "header".
const SheetCells jumpHeader{HelpPanelsArt::kJumpHeader.path, {{"header", jumpTitle}}};
const SheetCells duckHeader{HelpPanelsArt::kDuckHeader.path, {{"header", duckTitle}}};
const SheetCells shootHeader{HelpPanelsArt::kShootHeader.path, {{"header", shootTitle}}};
const SheetCells stopTimeHeader{HelpPanelsArt::kStopTimeHeader.path, {{"header", stopTimeTitle}}};
const SheetCells invincibilityHeader{HelpPanelsArt::kInvincibilityHeader.path, {{"header", invincibilityTitle}}};
const SheetCells gnomesHeader{HelpPanelsArt::kGnomesHeader.path, {{"header", gnomesTitle}}};

// This sheet registers painters only for the jump tutorial's third and fourth pages.
const SheetCells jumpPages{HelpPanelsArt::kJumpPages.path,
                           {{"page-3", framed<pageTapJump>}, {"page-4", framed<pageBounce>}}};
const SheetCells duckShootPages{HelpPanelsArt::kDuckShootPages.path,
                                {{"page-1", framed<pageDuckButton>},
                                 {"page-2", framed<pageDuckFly>},
                                 {"page-3", framed<pageShootButton>},
                                 {"page-4", framed<pageShootSwitch>}}};
const SheetCells stopInvinciblePages{HelpPanelsArt::kStopTimeInvincibilityPages.path,
                                     {{"page-1", framed<pageStopButton>},
                                      {"page-2", framed<pageStopBoard>},
                                      {"page-3", framed<pageInvincibleButton>},
                                      {"page-4", framed<pageInvincibleGap>}}};
const SheetCells gnomesPages{HelpPanelsArt::kGnomesPages.path,
                             {{"page-1", framed<pageGnomesAround>},
                              {"page-2", framed<pageGnomeCollect>},
                              {"page-3", framed<pageTrader>},
                              {"page-4", framed<pageMerchant>}}};
const SheetCells story1{HelpPanelsArt::kStory1.path,
                        {{"page-1", framed<pageCubeGift>},
                         {"page-2", framed<pageCubeProtect>},
                         {"page-3", framed<pageCubeGenerations>},
                         {"page-4", framed<pagePrinceWorried>}}};
const SheetCells story2{HelpPanelsArt::kStory2.path,
                        {{"page-1", framed<pageJourney>},
                         {"page-2", framed<pageNewLand>},
                         {"page-3", framed<pageLordVazo>},
                         {"page-4", framed<pageBeard>}}};
// The last story sheet has a single page.
const SheetCells story3{HelpPanelsArt::kStory3.path, {{"page-1", framed<pageReady>}}};

}  // namespace

}  // namespace art
