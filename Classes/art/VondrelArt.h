// The rectangles of "Sprites/Vondrel/vondrel.png" (512 x 128): the hero, one pose per 64 x 64 cell,
// eight to a row, his feet 4 pixels above a cell's bottom edge (every frame's custom centre). The
// crouch is only the bottom 36 rows of its cell: a frame is also the hero's collision box, and a
// ducking hero is that much lower, so what flies at a standing hero's head passes over him.
#pragma once

#include "art/ArtSheet.h"

namespace VondrelArt {

inline constexpr Point kFeet{32, 4};
constexpr Rect cell(int i) { return Rect{64.0f * float(i % 8), 64.0f * float(i / 8), 64, 64}; }
constexpr Rect lowCell(int i, float rows) { return Rect{cell(i).origin.x, cell(i).origin.y + 64 - rows, 64, rows}; }

inline constexpr ArtRect kRects[] = {
    {"stand", cell(0)},    {"breathe", cell(1)}, {"walk-1", cell(2)},  {"walk-2", cell(3)},
    {"walk-3", cell(4)},   {"walk-4", cell(5)},  {"jump", cell(6)},    {"fall", cell(7)},
    {"crouch", lowCell(8, 36)},   {"shoot", cell(9)},   {"hurt", cell(10)},   {"die-1", cell(11)},
    {"die-2", cell(12)},   {"cast", cell(13)},   {"shield-1", cell(14)}, {"shield-2", cell(15)},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Vondrel/vondrel.png", 512, 128, kRects);

}  // namespace VondrelArt
