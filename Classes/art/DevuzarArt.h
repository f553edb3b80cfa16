// The rectangles of "Sprites/Bosses/devuzar.png" (1024 x 512): Devuzar, the forest's horned bear,
// facing right, one pose per 160 x 160 frame with 4 clear pixels between them; kFeet is every
// frame's custom centre.
#pragma once

#include "art/ArtSheet.h"

namespace DevuzarArt {

inline constexpr Point kFeet{80, 8};
constexpr Rect cell(int i) { return Rect{2.0f + 164.0f * float(i % 6), 2.0f + 164.0f * float(i / 6), 160, 160}; }

inline constexpr ArtRect kRects[] = {
    {"idle-1", cell(0)}, {"idle-2", cell(1)}, {"crouch", cell(2)}, {"leap", cell(3)},
    {"roar", cell(4)},   {"throw", cell(5)},  {"lift", cell(6)},   {"run-1", cell(7)},
    {"run-2", cell(8)},  {"hurt", cell(9)},   {"die-1", cell(10)}, {"die-2", cell(11)},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Bosses/devuzar.png", 1024, 512, kRects);

}  // namespace DevuzarArt
