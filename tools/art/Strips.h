// What the levels' background strips paint alike: the ground along the ground line with stones in
// it and turf on top, the gaps where it breaks off, low bushes, trunks' bark and skies.
#pragma once

#include <initializer_list>
#include <optional>

#include "Sheet.h"

namespace art {

// The look of a region's ground: its soil, the stones in it and the turf (grass, moss) along its
// top edge with tufts standing out of it.
struct GroundLook {
  double (*row)(double x);  // the top edge, periodic over the visible columns
  Colour top, bottom;       // the soil from the ground line to the tile's bottom
  struct Stones {
    int count;
    double from, depth;  // their centres: this far below the ground line, over this depth
    double size, spread;  // their half-widths: size plus up to spread
    Colour light, dark;
  } stones;
  struct Turf {
    double (*low)(double x);  // the turf's ragged lower edge
    double depth;             // its shading reaches this far below the ground line
    Colour light, dark;
    // A tuft each `step` columns from `left` before to `right` after its column; tall
    // `height + rise * (1 + sin(x * wave))`.
    double step, left, right, height, rise, wave;
    Colour tuft;
  } turf;
};

// Where a tile's ground breaks off: from column `from` to column `to`.
struct Gap {
  int from, to;
};
// The recipe's gap ("pit=A-B", A before B), if it names one.
std::optional<Gap> gapOf(const content::RecipeLine& recipe);

// The ground across the tile, left open over the gap, drawing its stones from `rng`.
void ground(cairo_t* cr, const GroundLook& look, const std::optional<Gap>& gap, Rng& rng);
// The outlines of a gap's two walls, from the ground's top edge `row` down past the tile's bottom.
void gapWalls(cairo_t* cr, const Gap& gap, double (*row)(double x));

// A low bush of three round clumps on (x, base): each clump's offset, rise and radius in units of
// `size`, its height `squash` of its width, lit from the top.
struct Clump {
  double dx, rise, radius;
};
struct BushLook {
  Clump clumps[3];
  double squash;
  Colour light, dark;
  double outline;
};
void bush(cairo_t* cr, double x, double base, double size, const BushLook& look);

// Fills the current path with the bark colour `light` times brighter at the left of a trunk
// `width` wide about x than `dark` times at its right, and outlines it.
void barkFill(cairo_t* cr, double x, double width, const Colour& bark, double light, double dark);

// A new surface of the recipe's size with its `cr`, filled from top to bottom through the stops:
// a sky, shown stretched over the band.
cairo_surface_t* skySurface(const content::RecipeLine& recipe, cairo_t*& cr, std::initializer_list<Stop> stops);

}  // namespace art
