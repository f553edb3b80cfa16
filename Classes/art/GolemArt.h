// The rectangles of "Sprites/Bosses/golem.png" (1024 x 512): the golem of the mines, a hulk of
// stone and crystal facing left, one pose per 160 x 160 frame with 4 clear pixels between them;
// kFeet is every frame's custom centre.
#pragma once

#include "art/ArtSheet.h"

namespace GolemArt {

inline constexpr Point kFeet{80, 8};
constexpr Rect cell(int i) { return Rect{2.0f + 164.0f * float(i % 6), 2.0f + 164.0f * float(i / 6), 160, 160}; }

inline constexpr ArtRect kRects[] = {
    {"idle-1", cell(0)},  {"idle-2", cell(1)},  {"awake", cell(2)}, {"stomp-1", cell(3)}, {"stomp-2", cell(4)},
    {"recover", cell(5)}, {"throw", cell(6)},   {"hurt", cell(7)},  {"die-1", cell(8)},   {"die-2", cell(9)},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Bosses/golem.png", 1024, 512, kRects);

}  // namespace GolemArt
