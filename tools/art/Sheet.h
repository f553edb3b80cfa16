// The art tool's shared look: the one palette every painter draws with, the Cairo helpers they
// share (shaded shapes, panels and buttons with their light rim and soft shadow, lettering), and
// the painter of sheets of named rectangles.
//
// A sheet: its rectangles live in Classes/art/<Sheet>Art.h (listed in art/ArtSheets.h), its recipe
// line names the rectangles to paint in order ("HUD/HUD.png sheet size=512x512 rects=panel,..."),
// and a painter source registers a cell painter for each name:
//   static const art::SheetCells cells{"HUD/HUD.png", {{"panel", drawPanel}, ...}};
// A cell painter draws in the rectangle's own coordinates, (0, 0) at its top-left, clipped to it.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Painters.h"

namespace art {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
  // The same colour darker (f < 1) or lighter towards white (f > 1), alpha kept.
  Colour scaled(double f) const;
};

namespace palette {
// Outlines and dark wood: a dark warm brown, never black.
inline constexpr Colour kOutline{0.25, 0.13, 0.05};
// Gem colours by gem type, shared by gems, gem fragments and power buttons: 0 orange, 1 yellow,
// 2 green, 3 blue, 4 red.
inline constexpr Colour kGem[5] = {
    {0xff / 255.0, 0x8c / 255.0, 0x1a / 255.0},
    {0xff / 255.0, 0xe0 / 255.0, 0x33 / 255.0},
    {0x3f / 255.0, 0xcf / 255.0, 0x4a / 255.0},
    {0x3a / 255.0, 0x7d / 255.0, 0xff / 255.0},
    {0xee / 255.0, 0x2b / 255.0, 0x2b / 255.0},
};
// Gold: rims, coins, marks.
inline constexpr Colour kGoldTop{1.0, 0.9, 0.45};
inline constexpr Colour kGoldBottom{0.8, 0.55, 0.1};
inline constexpr Colour kGoldEdge{0.45, 0.28, 0.02};
// Wood of frames and boards.
inline constexpr Colour kWoodTop{0.72, 0.48, 0.25};
inline constexpr Colour kWoodBottom{0.45, 0.27, 0.12};
// Parchment of panels and pages.
inline constexpr Colour kParchmentTop{1.0, 0.96, 0.84};
inline constexpr Colour kParchmentBottom{0.93, 0.84, 0.64};
// Push buttons: leaf green; the page viewers' buttons: sky blue.
inline constexpr Colour kButtonTop{0.55, 0.85, 0.35};
inline constexpr Colour kButtonBottom{0.2, 0.55, 0.15};
inline constexpr Colour kPageButtonTop{0.55, 0.8, 1.0};
inline constexpr Colour kPageButtonBottom{0.15, 0.45, 0.8};
// Lettering on light ground.
inline constexpr Colour kInk{0.3, 0.17, 0.07};
inline constexpr Colour kWhite{1, 1, 1};
// Scenery of the maps, menus and story pictures: far things paler and bluer than near ones.
inline constexpr Colour kSkyTop{0.42, 0.68, 0.95};
inline constexpr Colour kSkyBottom{0.82, 0.93, 1.0};
inline constexpr Colour kGrassTop{0.58, 0.82, 0.32};
inline constexpr Colour kGrassBottom{0.30, 0.58, 0.18};
inline constexpr Colour kFarHill{0.60, 0.78, 0.74};
inline constexpr Colour kForestLight{0.27, 0.56, 0.26};
inline constexpr Colour kForestDark{0.10, 0.30, 0.16};
inline constexpr Colour kRockTop{0.64, 0.60, 0.57};
inline constexpr Colour kRockBottom{0.38, 0.34, 0.33};
inline constexpr Colour kDirtTop{0.88, 0.74, 0.50};
inline constexpr Colour kDirtBottom{0.66, 0.50, 0.30};
inline constexpr Colour kWater{0.36, 0.63, 0.92};
inline constexpr Colour kCaveTop{0.27, 0.22, 0.27};
inline constexpr Colour kCaveBottom{0.11, 0.08, 0.11};
inline constexpr Colour kFire{1.0, 0.45, 0.08};
// Night: the logos' flat ground, and the lighter sky of the night story pictures.
inline constexpr Colour kNight{0.16, 0.11, 0.24};
inline constexpr Colour kNightSky{0.32, 0.24, 0.48};
// Figures of the story world. The hero's violet is his alone: no enemy wears it.
inline constexpr Colour kHeroTunic{0.55, 0.27, 0.82};
inline constexpr Colour kHeroTunicDark{0.36, 0.15, 0.58};
inline constexpr Colour kHeroCape{0.30, 0.12, 0.50};
inline constexpr Colour kSkin{1.0, 0.84, 0.68};
inline constexpr Colour kHair{0.45, 0.26, 0.10};
inline constexpr Colour kHose{0.92, 0.88, 0.80};
inline constexpr Colour kHoseBack{0.74, 0.70, 0.64};
inline constexpr Colour kBoot{0.42, 0.25, 0.12};
inline constexpr Colour kBootBack{0.32, 0.19, 0.09};
inline constexpr Colour kCrown{1.0, 0.82, 0.2};
inline constexpr Colour kShell{0.36, 0.52, 0.22};
inline constexpr Colour kShellDark{0.20, 0.32, 0.12};
inline constexpr Colour kBatBody{0.33, 0.35, 0.42};
inline constexpr Colour kBatWing{0.22, 0.23, 0.30};
inline constexpr Colour kBark{0.55, 0.36, 0.18};
inline constexpr Colour kBarkDark{0.36, 0.22, 0.10};
inline constexpr Colour kCutWood{0.86, 0.68, 0.42};
inline constexpr Colour kRock{0.62, 0.60, 0.58};
inline constexpr Colour kCrystal{0.55, 0.72, 0.85};
// The bosses and their arenas. Devuzar's fur; Dozuv's mossy stone hide and its bolts' green glow;
// the Gnarcissus plant's petals and trumpet; the cave eater's and the golem's rock; ivory of horns
// and teeth; the arenas' earth and turf (the forest ground's).
inline constexpr Colour kBearFur{0.46, 0.28, 0.15};
inline constexpr Colour kBearBelly{0.72, 0.52, 0.32};
inline constexpr Colour kMossStone{0.38, 0.46, 0.30};
inline constexpr Colour kBoltGlow{0.6, 0.95, 0.35};
inline constexpr Colour kPetal{1.0, 0.95, 0.72};
inline constexpr Colour kTrumpet{1.0, 0.55, 0.12};
inline constexpr Colour kLeaf{0.28, 0.58, 0.2};
inline constexpr Colour kCaveRock{0.42, 0.36, 0.34};
inline constexpr Colour kGolemStone{0.5, 0.48, 0.46};
inline constexpr Colour kIvory{0.96, 0.92, 0.8};
inline constexpr Colour kEyeGlow{1.0, 0.85, 0.25};
inline constexpr Colour kEarthTop{0.56, 0.36, 0.18};
inline constexpr Colour kEarthBottom{0.34, 0.2, 0.09};
inline constexpr Colour kTurf{0.36, 0.66, 0.2};
inline constexpr Colour kTurfDark{0.2, 0.45, 0.12};
// The ranch: the trihorn's hide and frill, the stump crab's claws, eggshell, and the two pellets
// (sweet red, filling yellow).
inline constexpr Colour kTrihornHide{0.32, 0.62, 0.72};
inline constexpr Colour kTrihornFrill{0.95, 0.55, 0.22};
inline constexpr Colour kCrabClaw{0.90, 0.38, 0.28};
inline constexpr Colour kEggshell{0.98, 0.95, 0.86};
inline constexpr Colour kSweetPellet{0.88, 0.18, 0.20};
inline constexpr Colour kFillingPellet{1.0, 0.80, 0.18};
}  // namespace palette

// The family of the game's run-time lettering.
inline constexpr const char* kLetteringFont = "Comic Neue";

// --- drawing helpers ---
// The colour as the source, its alpha times `alpha`.
void setSource(cairo_t* cr, const Colour& c, double alpha = 1);
void rgb(cairo_t* cr, double r, double g, double b, double a = 1);
// Fills the current path with a vertical gradient and strokes it with the edge colour.
void shade(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom, const Colour& edge,
           double width = 2.5);
// Fills the current path with a linear gradient from (x0, y0) to (x1, y1) through the stops.
struct Stop {
  double at;
  Colour colour;
};
void fillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
// Makes a radial gradient between the circles (x0, y0, r0) and (x1, y1, r1) through the stops the
// source, for a paint, a fill or a mask that follows.
void setRadialSource(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                     std::initializer_list<Stop> stops);
// A closed ellipse as a new sub-path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// The one highlight: a soft white ellipse.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry);
// A radial blob from the colour at the centre to nothing at the radius.
void softDisc(cairo_t* cr, double x, double y, double radius, const Colour& c, double alpha);
// A star outline of `points` tips around (cx, cy), as a new path.
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn = -M_PI / 2);
// A rounded rectangle as a new path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// --- figures ---
inline constexpr double kDeg = M_PI / 180;
struct Pt {
  double x, y;
};
// The point `length` from `from` at `degrees` from straight down, turning towards +x.
Pt along(Pt from, double degrees, double length);
// A limb: a thick stroke through the points in the colour, outlined `outline` wide on each side.
void limb(cairo_t* cr, std::initializer_list<Pt> pts, double width, const Colour& c, double outline = 1.5);
// Fills the current path with a top-lit gradient of the colour and outlines it.
void shadeFill(cairo_t* cr, const Colour& c, double y0, double y1, double outline = 2);
// The one highlight, on a path of its own.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry);

// The outline of a gem of the type around (0, 0), about 1 across its longest radius, as a new path.
// Each type has its own shape, so the board reads without colour: 0 orange round, 1 yellow
// triangle, 2 green octagon taller than wide, 3 blue diamond on its point, 4 red heart.
void gemPath(cairo_t* cr, int type);
// A gem of radius r about (cx, cy): its body in `base` lit from the top left, and its outline.
void gemBody(cairo_t* cr, double cx, double cy, double r, int type, const Colour& base);
// The board's gem of the type exactly as the gem sheet holds it: its 32 x 32 cell drawn with the
// top-left at (x, y). Every other picture that shows a gem draws it through here.
void boardGem(cairo_t* cr, double x, double y, int type);
// The HUD's power button of the power exactly as the HUD sheet holds it: its 40 x 40 cell drawn
// with the top-left at (x, y), scaled by `scale`. Pictures that show a power button draw it here.
void hudPowerButton(cairo_t* cr, double x, double y, double scale, int power);

// Seeded so every build draws the same picture.
struct Rng {
  uint32_t seed;
  double next() {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
  }
};

// A panel: rounded body in a vertical gradient, an inner light rim, a dark warm outline and a soft
// drop shadow down and right (light comes from the top left). The body fills (x, y, w, h); the
// shadow needs `shadow` pixels of room right of and below it.
struct PanelLook {
  Colour top = palette::kParchmentTop;
  Colour bottom = palette::kParchmentBottom;
  double radius = 12;
  double outline = 2.5;
  double shadow = 4;
  // Where the gradient leaves the top colour and reaches the bottom one (fractions of the height);
  // a flat middle lets a panel be stretched there.
  double gradientFrom = 0, gradientTo = 1;
};
void panel(cairo_t* cr, double x, double y, double w, double h, const PanelLook& look);
// A push button filling a cell of w x h: raised with its shadow, or pressed (darker, lower, no
// shadow), so the two looks line up when swapped.
void button(cairo_t* cr, double w, double h, const Colour& top, const Colour& bottom, bool pressed);
// The same button without its highlight, for a button whose run-time words would lie under it:
// the caller puts the one highlight where the words are not.
void buttonBody(cairo_t* cr, double w, double h, const Colour& top, const Colour& bottom, bool pressed);
// Lettering in the run-time font, centred on (cx, cy), filled and outlined in the dark brown.
void lettering(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Colour& fill,
               double outline = 2);
// Whether Cairo draws this family itself rather than a stand-in (which would change the art).
bool fontInstalled(cairo_t* cr, const std::string& family, bool bold);

// --- background tiles ---
// A tile is 256 x 256 and shows its pixels 1 to 254 over 200 x 200 points, so whatever meets a
// neighbour tile is periodic over those 254 columns. The ground line (world y 320, 160 points below
// the band's top) lies on row 204.
inline constexpr double kVisibleFrom = 1, kVisibleWidth = 254;
inline constexpr double kGroundRow = 1 + 160 * 254.0 / 200.0;
// A wave periodic over the visible columns: the sum of sines of the given (harmonic, amplitude)
// terms, each shifted by `phase` times its harmonic.
double wave(double x, double phase, std::initializer_list<std::pair<int, double>> terms);
// A new tile surface of the recipe's size, which must be 256 x 256, with round joins and caps.
cairo_surface_t* tileSurface(const content::RecipeLine& recipe, cairo_t*& cr);
// The whole numbers of a recipe's key ("trees=40,90", "pit=103-153"); none when it is missing.
std::vector<int> numbers(const content::RecipeLine& recipe, const std::string& key);
// A new path along the edge row(x) from x0 to x1, a point each `step` columns.
template <class Row>
void edgePath(cairo_t* cr, double x0, double x1, Row row, double step = 1) {
  cairo_new_path(cr);
  for (double x = x0; x <= x1; x += step) cairo_line_to(cr, x, row(x));
}
// A new closed path of everything below the edge row(x) from x0 to x1, down past the tile's bottom.
template <class Row>
void bandPath(cairo_t* cr, double x0, double x1, Row row) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, 257);
  for (double x = x0; x <= x1; x += 1) cairo_line_to(cr, x, row(x));
  cairo_line_to(cr, x1, 257);
  cairo_close_path(cr);
}
// A new closed path of everything above the edge row(x) from x0 to x1, up past the tile's top.
template <class Row>
void capPath(cairo_t* cr, double x0, double x1, Row row) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, -2);
  for (double x = x0; x <= x1; x += 1) cairo_line_to(cr, x, row(x));
  cairo_line_to(cr, x1, -2);
  cairo_close_path(cr);
}

// --- sheets of named rectangles ---
struct Cell {
  std::string name;
  double width, height;
};
using CellPainter = void (*)(cairo_t* cr, const Cell& cell);

// A cell left clear: whatever shows it must show nothing.
void clearCell(cairo_t* cr, const Cell& cell);

// Paints the named rectangle of a sheet as that sheet's painter draws it, its top-left corner at
// (x, y) and `scale` times its size, so a picture shows a button or a figure as the game does.
void paintCell(cairo_t* cr, const std::string& sheet, const std::string& cell, double x, double y, double scale);

// Registers cell painters for the named rectangles of a sheet (by its bundle path).
struct SheetCells {
  SheetCells(const char* sheet, std::initializer_list<std::pair<const char*, CellPainter>> cells);
};

// The "sheet" painter: paints the named rectangles of the recipe's `rects=` in order.
cairo_surface_t* paintSheet(const content::RecipeLine& recipe);

}  // namespace art
