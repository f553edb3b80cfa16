// The boss levels' own strips: the chasm under Devuzar's arena, hidden by the arena's floor until
// it falls.
#include <string>

#include "Sheet.h"

namespace art {

namespace {

using namespace palette;

// ---------------------------------------------------------------- Devuzar's arena

// arena-chasm: size=256x256 [wall=left|right]. Nothing above the ground line; below it a chasm
// falling away into the dark, with a rock wall at the side it names.
cairo_surface_t* paintArenaChasm(const content::RecipeLine& r) {
  cairo_t* cr = nullptr;
  cairo_surface_t* s = tileSurface(r, cr);
  cairo_rectangle(cr, 0, kGroundRow, 256, 256 - kGroundRow);
  fillGradient(cr, 0, kGroundRow, 0, 256, {{0, {0.2, 0.12, 0.06}}, {1, {0.05, 0.03, 0.02}}});
  const std::string wall = r.str("wall");
  if (!wall.empty()) {
    if (wall != "left" && wall != "right") r.fail("wall=left or wall=right");
    const bool left = wall == "left";
    const double edge = left ? 0 : 256, dir = left ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, edge, kGroundRow);
    cairo_line_to(cr, edge + dir * 14, kGroundRow + 10);
    cairo_line_to(cr, edge + dir * 8, kGroundRow + 26);
    cairo_line_to(cr, edge + dir * 18, kGroundRow + 40);
    cairo_line_to(cr, edge + dir * 10, 257);
    cairo_line_to(cr, edge, 257);
    cairo_close_path(cr);
    shade(cr, kGroundRow, 256, kEarthTop, kEarthBottom, kOutline, 2);
  }
  cairo_destroy(cr);
  return s;
}

static const Registration arenaChasm{"arena-chasm", paintArenaChasm};

}  // namespace

}  // namespace art
