// The rectangles of "Sprites/Bosses/arenafloor.png" (512 x 256): the floor of Devuzar's arena, a
// slab of earth 400 x 56 whose top is the ground line, whole and then cracked in three steps, with 4
// clear pixels between them. kTop, the middle of its top edge, is every frame's custom centre.
#pragma once

#include "art/ArtSheet.h"

namespace ArenaFloorArt {

inline constexpr Point kTop{200, 56};
constexpr Rect row(int i) { return Rect{2, 2.0f + 60.0f * float(i), 400, 56}; }

inline constexpr ArtRect kRects[] = {
    {"whole", row(0)}, {"crack-1", row(1)}, {"crack-2", row(2)}, {"crack-3", row(3)},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Bosses/arenafloor.png", 512, 256, kRects);

}  // namespace ArenaFloorArt
