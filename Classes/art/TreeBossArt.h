// The rectangles of "Sprites/Bosses/treeboss.png" (1024 x 512): the tree boss, an old oak with a
// face, facing left, one pose per 160 x 200 frame with 4 clear pixels between them. Every frame
// turns about kPivot, 64 pixels above the foot of its trunk, where its lemons and roots are aimed
// from.
#pragma once

#include "art/ArtSheet.h"

namespace TreeBossArt {

inline constexpr Point kPivot{80, 64};
constexpr Rect cell(int i) { return Rect{2.0f + 164.0f * float(i % 6), 2.0f + 204.0f * float(i / 6), 160, 200}; }

inline constexpr ArtRect kRects[] = {
    {"idle-1", cell(0)}, {"idle-2", cell(1)}, {"awake", cell(2)}, {"throw", cell(3)},
    {"slam", cell(4)},   {"hurt", cell(5)},   {"dead", cell(6)},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Bosses/treeboss.png", 1024, 512, kRects);

}  // namespace TreeBossArt
