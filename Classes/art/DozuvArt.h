// The rectangles of "Sprites/Bosses/dozuv.png" (1024 x 512): Dozuv, a horned earth beast rising
// from its mound, facing left. Frames of 240 x 172 with 4 clear pixels between them; Dozuv turns
// every frame about its middle (120, 86), so its mound sinks into the ground below its position.
#pragma once

#include "art/ArtSheet.h"

namespace DozuvArt {

inline constexpr Point kPivot{120, 86};
constexpr Rect cell(int i) { return Rect{2.0f + 244.0f * float(i % 4), 2.0f + 176.0f * float(i / 4), 240, 172}; }

inline constexpr ArtRect kRects[] = {
    {"idle-1", cell(0)}, {"idle-2", cell(1)}, {"shoot-1", cell(2)}, {"shoot-2", cell(3)},
    {"hurt", cell(4)},   {"die-1", cell(5)},  {"die-2", cell(6)},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Bosses/dozuv.png", 1024, 512, kRects);

}  // namespace DozuvArt
