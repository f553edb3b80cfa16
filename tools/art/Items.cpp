// The merchant's item atlas: one picture per cell of a grid, in the order the recipe names them, and
// the shared picture owned items show. The catalogue addresses pictures by rectangle, so cells stay put.
#include "Sheet.h"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace art {

namespace {

// Draws the glass first, then the sand over it, then the wooden caps and posts last, so the caps'
// outlines sit over the glass's flat top at y 20 and bottom at y 80.
void hourglass(cairo_t* cr) {
  const Colour woodTop{0.7, 0.45, 0.22}, woodBottom{0.45, 0.26, 0.1};
  // Glass bulbs.
  cairo_move_to(cr, 28, 20);
  // One closed path makes both bulbs. It runs down the left from (28, 20), pinches to a neck
  // between x 47 and 53 at y 50, and comes back up the right, so the glass is filled and outlined
  // once.
  cairo_curve_to(cr, 28, 42, 46, 44, 47, 50);
  cairo_curve_to(cr, 46, 56, 28, 58, 28, 80);
  cairo_line_to(cr, 72, 80);
  cairo_curve_to(cr, 72, 58, 54, 56, 53, 50);
  cairo_curve_to(cr, 54, 44, 72, 42, 72, 20);
  cairo_close_path(cr);
  rgb(cr, 0.8, 0.92, 1, 0.55);
  cairo_fill_preserve(cr);
  rgb(cr, 0.35, 0.5, 0.65);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Sand: what is left above, the pile below and the falling thread.
  cairo_move_to(cr, 37, 36);
  cairo_line_to(cr, 63, 36);
  cairo_curve_to(cr, 60, 42, 52, 45, 50, 49);
  cairo_curve_to(cr, 48, 45, 40, 42, 37, 36);
  cairo_close_path(cr);
  rgb(cr, 0.95, 0.78, 0.35);
  cairo_fill(cr);
  // The pile's base lies at y 79, one unit above the bottom cap. Its curve peaks at 0.25·79 +
  // 0.75·64 ≈ 67.75, where the falling thread (y 49 to 69) meets it.
  cairo_move_to(cr, 30, 79);
  cairo_curve_to(cr, 36, 64, 64, 64, 70, 79);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The thread is 1.6 wide and centred on x 50, because 49.2 + 0.8 = 50.
  cairo_rectangle(cr, 49.2, 49, 1.6, 20);
  cairo_fill(cr);
  highlight(cr, 35, 30, 3, 7);
  // Wooden caps and posts.
  for (double y : {12.0, 80.0}) {
    cairo_rectangle(cr, 20, y, 60, 8);
    shade(cr, y, y + 8, woodTop, woodBottom, palette::kOutline, 2);
  }
  for (double x : {22.0, 74.0}) {
    cairo_rectangle(cr, x, 20, 4, 60);
    shade(cr, 20, 80, woodTop, woodBottom, palette::kOutline, 1.5);
  }
}

// The cord loop spans y 8 to 32 and is drawn first, so the pendant, whose top is at y 26, covers
// its lower end.
void jumpCharm(cairo_t* cr) {
  // Cord loop.
  ellipse(cr, 50, 20, 9, 12);
  rgb(cr, 0.5, 0.3, 0.15);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A green pendant with a golden rim.
  ellipse(cr, 50, 58, 30, 32);
  // The y ranges given to shade match each ellipse's extent: 58 ± 32 gives 26 to 90, and 58 ± 25
  // gives 33 to 83.
  shade(cr, 26, 90, palette::kGoldTop, palette::kGoldBottom, palette::kGoldEdge);
  const Colour greenTop{0.55, 0.95, 0.45}, greenBottom{0.1, 0.55, 0.15}, greenEdge{0.05, 0.3, 0.05};
  ellipse(cr, 50, 58, 23, 25);
  shade(cr, 33, 83, greenTop, greenBottom, greenEdge, 1.5);
  // An arrow leaping up over a bar.
  cairo_move_to(cr, 50, 38);
  cairo_line_to(cr, 63, 54);
  cairo_line_to(cr, 55, 54);
  cairo_line_to(cr, 55, 68);
  cairo_line_to(cr, 45, 68);
  cairo_line_to(cr, 45, 54);
  cairo_line_to(cr, 37, 54);
  cairo_close_path(cr);
  rgb(cr, 1, 1, 0.85);
  cairo_fill_preserve(cr);
  rgb(cr, 0.05, 0.3, 0.05);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, 36, 73, 28, 4);
  rgb(cr, 1, 1, 0.85);
  cairo_fill(cr);
  highlight(cr, 40, 44, 4, 6);
}

// Both ellipses go into one path. Under the even-odd rule the inner one cuts a hole, so only the
// band is filled (y 42 to 86). The rule is set back to winding right away so the setting and gem
// fill normally.
void orangeGemRing(cairo_t* cr) {
  // The band, seen slightly from above.
  ellipse(cr, 50, 64, 30, 22);
  ellipse(cr, 50, 64, 22, 15);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  shade(cr, 42, 86, palette::kGoldTop, palette::kGoldBottom, palette::kGoldEdge);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Setting and a faceted orange gem.
  cairo_move_to(cr, 38, 46);
  cairo_line_to(cr, 62, 46);
  cairo_line_to(cr, 56, 52);
  cairo_line_to(cr, 44, 52);
  cairo_close_path(cr);
  shade(cr, 46, 52, palette::kGoldTop, palette::kGoldBottom, palette::kGoldEdge, 1.5);
  const Colour orangeTop{1, 0.75, 0.3}, orangeBottom{0.9, 0.35, 0.02}, orangeEdge{0.5, 0.15, 0};
  // The gem is a pentagon from its top point at y 14 down to a flat base at y 44, matching the
  // range given to shade.
  cairo_move_to(cr, 50, 14);
  cairo_line_to(cr, 66, 26);
  cairo_line_to(cr, 62, 44);
  cairo_line_to(cr, 38, 44);
  cairo_line_to(cr, 34, 26);
  cairo_close_path(cr);
  shade(cr, 14, 44, orangeTop, orangeBottom, orangeEdge, 2);
  // The facet lines are stroked in one pass: the girdle across y 26, and a V from (42, 26) down to
  // the base point (50, 44) and back up to (58, 26).
  cairo_move_to(cr, 34, 26);
  cairo_line_to(cr, 66, 26);
  cairo_move_to(cr, 42, 26);
  cairo_line_to(cr, 50, 44);
  cairo_line_to(cr, 58, 26);
  rgb(cr, 0.6, 0.2, 0, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  highlight(cr, 44, 21, 3, 2);
}

void endlessQuiver(cairo_t* cr) {
  // Arrows first, so the quiver hides their shafts.
  for (int i = 0; i < 3; ++i) {
    // Three shafts at x 38, 49 and 60, each leaning 4 units right as it rises from y 60 to 22. The
    // colour and width are set on every pass because the fletching's fill and stroke replace them.
    double x = 38 + i * 11;
    cairo_move_to(cr, x, 60);
    cairo_line_to(cr, x + 4, 22);
    rgb(cr, 0.55, 0.38, 0.2);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Blue fletching.
    cairo_move_to(cr, x + 4, 10);
    cairo_line_to(cr, x + 10, 18);
    cairo_line_to(cr, x + 5, 30);
    cairo_line_to(cr, x - 1, 20);
    cairo_close_path(cr);
    rgb(cr, 0.25, 0.5, 0.95);
    cairo_fill_preserve(cr);
    rgb(cr, 0.05, 0.15, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  const Colour leatherTop{0.7, 0.42, 0.2}, leatherBottom{0.42, 0.22, 0.08};
  // The quiver's top edge at y 38 covers the shafts below it. The gold band from y 38 to 45 is
  // drawn over that edge.
  cairo_move_to(cr, 30, 38);
  cairo_line_to(cr, 72, 38);
  cairo_line_to(cr, 66, 92);
  cairo_line_to(cr, 36, 92);
  cairo_close_path(cr);
  shade(cr, 38, 92, leatherTop, leatherBottom, palette::kOutline);
  cairo_rectangle(cr, 30, 38, 42, 7);
  shade(cr, 38, 45, palette::kGoldTop, palette::kGoldBottom, palette::kGoldEdge, 1.5);
  // An infinity sign on the leather: it never runs out.
  cairo_save(cr);
  cairo_translate(cr, 51, 66);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 6, -9, 14, -9, 14, 0);
  cairo_curve_to(cr, 14, 9, 6, 9, 0, 0);
  cairo_curve_to(cr, -6, -9, -14, -9, -14, 0);
  cairo_curve_to(cr, -14, 9, -6, 9, 0, 0);
  cairo_restore(cr);
  rgb(cr, 1, 0.88, 0.4);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Draws a gold disc of radius r with an engraved ring at 0.6 r. With r = 8, the ring's radius is
// 4.8.
void coin(cairo_t* cr, double x, double y, double r) {
  ellipse(cr, x, y, r, r);
  shade(cr, y - r, y + r, palette::kGoldTop, palette::kGoldBottom, palette::kGoldEdge, 1.5);
  ellipse(cr, x, y, r * 0.6, r * 0.6);
  rgb(cr, 0.6, 0.4, 0.05, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void luckyPurse(cairo_t* cr) {
  const Colour clothTop{0.75, 0.2, 0.25}, clothBottom{0.45, 0.06, 0.1}, clothEdge{0.25, 0.02, 0.05};
  // The bag with a gathered neck.
  cairo_move_to(cr, 40, 34);
  cairo_curve_to(cr, 14, 48, 12, 88, 50, 88);
  cairo_curve_to(cr, 88, 88, 86, 48, 60, 34);
  cairo_close_path(cr);
  shade(cr, 34, 88, clothTop, clothBottom, clothEdge);
  cairo_move_to(cr, 40, 34);
  cairo_curve_to(cr, 30, 18, 44, 22, 50, 28);
  cairo_curve_to(cr, 56, 22, 70, 18, 60, 34);
  cairo_close_path(cr);
  shade(cr, 18, 34, clothTop, clothBottom, clothEdge, 2);
  cairo_move_to(cr, 38, 35);
  cairo_line_to(cr, 62, 35);
  rgb(cr, 1, 0.85, 0.3);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A four-leaf clover for luck.
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + M_PI / 4;
    ellipse(cr, 50 + 6 * std::cos(a), 62 + 6 * std::sin(a), 5.5, 5.5);
  }
  rgb(cr, 0.3, 0.8, 0.3);
  cairo_fill(cr);
  // Coins spilling out in front.
  coin(cr, 22, 84, 8);
  coin(cr, 80, 82, 9);
  coin(cr, 70, 90, 7);
}

void rattleTotem(cairo_t* cr) {
  const Colour woodTop{0.72, 0.5, 0.28}, woodBottom{0.48, 0.3, 0.14};
  // Handle.
  cairo_rectangle(cr, 45, 62, 10, 32);
  shade(cr, 62, 94, woodTop, woodBottom, palette::kOutline, 2);
  // Carved head with a face.
  cairo_move_to(cr, 30, 18);
  cairo_line_to(cr, 70, 18);
  cairo_line_to(cr, 66, 64);
  cairo_line_to(cr, 34, 64);
  cairo_close_path(cr);
  shade(cr, 18, 64, woodTop, woodBottom, palette::kOutline);
  cairo_move_to(cr, 26, 18);
  cairo_line_to(cr, 50, 6);
  cairo_line_to(cr, 74, 18);
  cairo_close_path(cr);
  rgb(cr, 0.85, 0.25, 0.2);
  cairo_fill_preserve(cr);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (double x : {41.0, 59.0}) {
    ellipse(cr, x, 34, 5, 4);
    rgb(cr, 1, 1, 0.9);
    cairo_fill(cr);
    ellipse(cr, x, 34, 2, 2);
    rgb(cr, 0.1, 0.05, 0);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 40, 46, 20, 9);
  rgb(cr, 0.15, 0.07, 0.02);
  cairo_fill(cr);
  // Adds five teeth at x 42, 46, 50, 54 and 58 to one path, then fills them together in white
  // against the dark mouth.
  for (double x = 42; x < 59; x += 4) {
    cairo_rectangle(cr, x, 46, 2.5, 3);
  }
  rgb(cr, 1, 1, 0.9);
  cairo_fill(cr);
  // Beads on cords: the rattle.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 50 + side * 18, 26);
    cairo_curve_to(cr, 50 + side * 28, 34, 50 + side * 30, 46, 50 + side * 30, 54);
    rgb(cr, 0.3, 0.2, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    ellipse(cr, 50 + side * 30, 58, 5, 5);
    rgb(cr, 0.2, 0.55, 0.9);
    cairo_fill(cr);
    ellipse(cr, 50 + side * 28.5, 45, 3.5, 3.5);
    rgb(cr, 1, 0.8, 0.2);
    cairo_fill(cr);
  }
  // Motion marks.
  rgb(cr, 0.3, 0.3, 0.3, 0.7);
  cairo_set_line_width(cr, 2);
  // Each arc is stroked inside the loop. That leaves no current point, so the second arc starts
  // without a line joining it to the first. Both arcs have radius 44 about (50, 58) and span 18°
  // each.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, 50, 58, 44, side < 0 ? M_PI * 0.85 : M_PI * 0.05, side < 0 ? M_PI * 0.95 : M_PI * 0.15);
    cairo_stroke(cr);
  }
}

// Builds a closed egg from four curves, starting at the top point and going clockwise. It is
// widest at cy + 0.3 ry, so it is fuller below. For the trihorn egg (cy 60, ry 34), it spans y 26
// to 94 and is widest at about y 70.
void eggShape(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_move_to(cr, cx, cy - ry);
  cairo_curve_to(cr, cx + rx * 0.85, cy - ry, cx + rx, cy + ry * 0.1, cx + rx, cy + ry * 0.3);
  cairo_curve_to(cr, cx + rx, cy + ry * 0.85, cx + rx * 0.55, cy + ry, cx, cy + ry);
  cairo_curve_to(cr, cx - rx * 0.55, cy + ry, cx - rx, cy + ry * 0.85, cx - rx, cy + ry * 0.3);
  cairo_curve_to(cr, cx - rx, cy + ry * 0.1, cx - rx * 0.85, cy - ry, cx, cy - ry);
  cairo_close_path(cr);
}

void trihornEgg(cairo_t* cr) {
  const Colour shellTop{0.85, 0.95, 0.7}, shellBottom{0.45, 0.65, 0.35}, shellEdge{0.2, 0.3, 0.12};
  const Colour hornTop{1, 0.97, 0.85}, hornBottom{0.8, 0.72, 0.55}, hornEdge{0.35, 0.3, 0.2};
  // Three horns poking out of the shell.
  const double horns[3][3] = {{30, 40, -1}, {50, 22, 0}, {70, 40, 1}};
  for (const auto& h : horns) {
    double x = h[0], y = h[1], lean = h[2];
    cairo_move_to(cr, x - 7, y + 8);
    cairo_curve_to(cr, x - 4, y - 4, x + lean * 6, y - 12, x + lean * 10, y - 16);
    cairo_curve_to(cr, x + 3, y - 6, x + 7, y, x + 7, y + 8);
    cairo_close_path(cr);
    shade(cr, y - 16, y + 8, hornTop, hornBottom, hornEdge, 1.5);
  }
  eggShape(cr, 50, 60, 30, 34);
  shade(cr, 26, 94, shellTop, shellBottom, shellEdge);
  // Speckles.
  const double spots[][3] = {{38, 52, 4}, {60, 46, 3}, {56, 70, 5}, {36, 76, 3}, {68, 64, 2.5}, {47, 86, 2.5}};
  // All six speckles, each 0.8 as tall as it is wide, go into one path and are filled together.
  for (const auto& s : spots) ellipse(cr, s[0], s[1], s[2], s[2] * 0.8);
  rgb(cr, 0.3, 0.45, 0.2, 0.8);
  cairo_fill(cr);
  highlight(cr, 38, 40, 5, 8);
}

void stumpCrabEgg(cairo_t* cr) {
  const Colour shellTop{0.82, 0.6, 0.35}, shellBottom{0.55, 0.33, 0.15}, shellEdge{0.28, 0.15, 0.05};
  const Colour capTop{0.55, 0.38, 0.2}, capBottom{0.35, 0.22, 0.1};
  eggShape(cr, 50, 62, 28, 32);
  shade(cr, 30, 94, shellTop, shellBottom, shellEdge);
  // An acorn's scaly cap and stalk.
  cairo_move_to(cr, 18, 46);
  cairo_curve_to(cr, 18, 24, 82, 24, 82, 46);
  cairo_curve_to(cr, 70, 52, 30, 52, 18, 46);
  cairo_close_path(cr);
  shade(cr, 28, 50, capTop, capBottom, palette::kOutline);
  rgb(cr, 0.25, 0.14, 0.05, 0.7);
  cairo_set_line_width(cr, 1.2);
  // Draws seven scale marks, centred at x 26, 34 and so on up to 74, each stroked on its own.
  for (double x = 26; x <= 74; x += 8) {
    cairo_move_to(cr, x - 4, 36);
    cairo_line_to(cr, x, 42);
    cairo_line_to(cr, x + 4, 36);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 48, 28);
  cairo_curve_to(cr, 48, 20, 52, 14, 58, 12);
  setSource(cr, palette::kOutline);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Little claw marks scratched into the shell from inside.
  rgb(cr, 0.3, 0.15, 0.05, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 40, 70);
  cairo_line_to(cr, 46, 64);
  cairo_line_to(cr, 44, 74);
  cairo_line_to(cr, 52, 66);
  cairo_stroke(cr);
  highlight(cr, 38, 60, 4, 7);
}

// Draws a tied sack with a coloured label showing text and spilled pellets in the pellet colour.
// The caller passes the two colours and the words.
void feedBag(cairo_t* cr, const Colour& label, const Colour& pellet, const char* text) {
  const Colour sackTop{0.92, 0.85, 0.65}, sackBottom{0.72, 0.62, 0.42}, sackEdge{0.38, 0.3, 0.15};
  cairo_move_to(cr, 26, 24);
  cairo_curve_to(cr, 20, 50, 18, 80, 24, 90);
  cairo_line_to(cr, 76, 90);
  cairo_curve_to(cr, 82, 80, 80, 50, 74, 24);
  cairo_close_path(cr);
  shade(cr, 24, 90, sackTop, sackBottom, sackEdge);
  // The rolled, tied top.
  cairo_move_to(cr, 26, 24);
  cairo_curve_to(cr, 34, 14, 66, 14, 74, 24);
  cairo_curve_to(cr, 66, 28, 34, 28, 26, 24);
  cairo_close_path(cr);
  shade(cr, 14, 28, sackTop, sackBottom, sackEdge, 2);
  cairo_move_to(cr, 44, 22);
  cairo_line_to(cr, 50, 10);
  cairo_line_to(cr, 56, 22);
  rgb(cr, 0.6, 0.3, 0.1);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The label with the count.
  cairo_rectangle(cr, 32, 46, 36, 26);
  setSource(cr, label);
  cairo_fill_preserve(cr);
  setSource(cr, sackEdge);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 17);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  // Subtracting the extents' bearings centres the ink box, not the text origin, on (50, 59), the
  // centre of the 32..68 by 46..72 label.
  cairo_move_to(cr, 50 - ext.width / 2 - ext.x_bearing, 59 - ext.height / 2 - ext.y_bearing);
  rgb(cr, 1, 1, 1);
  cairo_show_text(cr, text);
  // Pellets spilled in front.
  const double pellets[][2] = {{14, 90}, {20, 94}, {84, 92}, {88, 86}, {78, 95}, {10, 84}};
  // The source is set on every pass because the outline stroke replaces it.
  for (const auto& p : pellets) {
    ellipse(cr, p[0], p[1], 4, 3);
    setSource(cr, pellet);
    cairo_fill_preserve(cr);
    rgb(cr, 0.2, 0.1, 0.05, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void sweetFeed(cairo_t* cr) {
  const Colour label{0.9, 0.35, 0.6}, pellet{1, 0.55, 0.75};
  feedBag(cr, label, pellet, "20");
}

void fillingFeed(cairo_t* cr) {
  const Colour label{0.3, 0.55, 0.2}, pellet{0.65, 0.45, 0.2};
  feedBag(cr, label, pellet, "20");
}

// Owned: a green badge with a white tick, drawn in a side x side square.
void purchased(cairo_t* cr, double side) {
  const Colour top{0.45, 0.9, 0.4}, bottom{0.1, 0.55, 0.15}, edge{0.03, 0.3, 0.05};
  ellipse(cr, side / 2, side / 2, side / 2 - 3, side / 2 - 3);
  shade(cr, 3, side - 3, top, bottom, edge, 3);
  // With side = 80, the badge's radius is 37, the tick runs through (20, 41.6), (34.4, 56) and
  // (60.8, 25.6), and the line is 9.6 wide.
  cairo_move_to(cr, side * 0.25, side * 0.52);
  cairo_line_to(cr, side * 0.43, side * 0.7);
  cairo_line_to(cr, side * 0.76, side * 0.32);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, side * 0.12);
  cairo_stroke(cr);
  // Only the line cap goes back to butt. The round join stays for the rest of the context.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  highlight(cr, side * 0.35, side * 0.25, side * 0.14, side * 0.07);
}

}  // namespace

cairo_surface_t* paintItems(const content::RecipeLine& r) {
  // Maps the names that the recipe's pictures list may use to their drawing functions.
  const std::map<std::string, std::function<void(cairo_t*)>> pictures = {
      {"hourglass", hourglass},       {"jump-charm", jumpCharm},       {"orange-gem-ring", orangeGemRing},
      {"endless-quiver", endlessQuiver}, {"lucky-purse", luckyPurse},   {"rattle-totem", rattleTotem},
      {"trihorn-egg", trihornEgg},    {"stump-crab-egg", stumpCrabEgg}, {"sweet-feed", sweetFeed},
      {"filling-feed", fillingFeed},
  };
  const auto [w, h] = r.pair("size");
  const auto [cw, ch] = r.pair("cell");
  const int columns = r.integer("columns", 4);
  std::vector<std::string> names;
  std::stringstream in(r.str("pictures"));
  // Splits on commas without trimming, so "a, b" looks up " b" and fails. An empty name between
  // two commas fails the same way.
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  if (names.empty()) r.fail("missing 'pictures='");
  // The row count is the number of names divided by columns, rounded up. For example, 10 names in
  // 4 columns need 3 rows: 400 × 300 with 100 × 100 cells.
  if (columns < 1 || columns * cw > w || ((static_cast<int>(names.size()) + columns - 1) / columns) * ch > h)
    r.fail("the pictures do not fit the image");
  const auto [px, py] = r.pair("purchased-at");
  const int ps = r.integer("purchased-size", 80);
  // The owned badge is ps pixels square, so it must fit wholly inside the image.
  if (px < 0 || py < 0 || px + ps > w || py + ps > h) r.fail("the purchased picture does not fit the image");

  cairo_surface_t* s = newSurface(w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (size_t i = 0; i < names.size(); ++i) {
    auto it = pictures.find(names[i]);
    if (it == pictures.end()) {
      // The context and surface are released before r.fail so they are not left behind if the
      // failure leaves this function.
      cairo_destroy(cr);
      cairo_surface_destroy(s);
      r.fail("no item picture called '" + names[i] + "'");
    }
    cairo_save(cr);
    // Each picture is drawn in a 100 x 100 square and clipped to its cell, so none bleeds into a neighbour.
    cairo_translate(cr, static_cast<double>(i % columns) * cw, static_cast<double>(i / columns) * ch);
    cairo_rectangle(cr, 0, 0, cw, ch);
    cairo_clip(cr);
    // The clip is set before the scale, so it is in cell pixels while the picture draws in 100
    // units. A 50 × 50 cell halves everything.
    cairo_scale(cr, cw / 100.0, ch / 100.0);
    it->second(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  // The badge is drawn unscaled at ps pixels and clipped to its own square.
  cairo_translate(cr, px, py);
  cairo_rectangle(cr, 0, 0, ps, ps);
  cairo_clip(cr);
  purchased(cr, ps);
  cairo_restore(cr);
  // Only the context is destroyed here. The caller receives the surface.
  cairo_destroy(cr);
  return s;
}

}  // namespace art
