// The art generator's painters: each draws one kind of bundle image from a recipe line.
// A new kind of art is a new source here registering its painter plus lines in a content/art/*.txt.
#pragma once

#include "Recipe.h"

#include <cairo.h>

namespace art {

// Every painter returns a new ARGB32 surface of exactly the size the reading code expects.
using Painter = cairo_surface_t* (*)(const content::RecipeLine& recipe);

cairo_surface_t* paintCharMap(const content::RecipeLine& recipe);
cairo_surface_t* paintGlow(const content::RecipeLine& recipe);
cairo_surface_t* paintFlame(const content::RecipeLine& recipe);
cairo_surface_t* paintLedges(const content::RecipeLine& recipe);
// The game effects' particle images.
cairo_surface_t* paintLemon(const content::RecipeLine& recipe);
cairo_surface_t* paintExplosion(const content::RecipeLine& recipe);
cairo_surface_t* paintOuch(const content::RecipeLine& recipe);
cairo_surface_t* paintStar(const content::RecipeLine& recipe);
cairo_surface_t* paintTurtle(const content::RecipeLine& recipe);
cairo_surface_t* paintSplat(const content::RecipeLine& recipe);
cairo_surface_t* paintGnome(const content::RecipeLine& recipe);
cairo_surface_t* paintSmoke(const content::RecipeLine& recipe);
cairo_surface_t* paintCoin(const content::RecipeLine& recipe);
cairo_surface_t* paintShard(const content::RecipeLine& recipe);
cairo_surface_t* paintItems(const content::RecipeLine& recipe);

// Registers a painter under the recipe kind that names it; a source file holding a painter that
// no header declares registers it with a namespace-scope `static const art::Registration`.
struct Registration {
  Registration(const char* kind, Painter painter);
};
// The registered painter of a kind, or nullptr.
Painter findPainter(const std::string& kind);

// Shared helpers.
cairo_surface_t* newSurface(int width, int height);
// The folder of the bundle being drawn. Its bitmap fonts are baked before the art, so a painter
// may read a font's metrics from there.
const std::string& bundleDir();
void setColour(cairo_t* cr, const std::vector<double>& rgba);

}  // namespace art
