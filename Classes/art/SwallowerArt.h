// The rectangles of the two swallowing bosses' sheets (512 x 256 each), facing left, one pose per
// 120 x 120 frame with 4 clear pixels between them; kFeet is every frame's custom centre.
// "Sprites/Bosses/gnarcissus.png": the Gnarcissus plant, a great carnivorous narcissus.
// "Sprites/Bosses/caveeater.png": the cave eater, a rock-skinned maw of the mines.
#pragma once

#include "art/ArtSheet.h"

namespace SwallowerArt {

inline constexpr Point kFeet{60, 6};
constexpr Rect cell(int i) { return Rect{2.0f + 124.0f * float(i % 4), 2.0f + 124.0f * float(i / 4), 120, 120}; }

inline constexpr ArtRect kRects[] = {
    {"idle-1", cell(0)}, {"idle-2", cell(1)}, {"open", cell(2)},
    {"closed", cell(3)}, {"spit", cell(4)},   {"dead", cell(5)},
};
inline constexpr ArtSheet kPlantSheet = artSheet("Sprites/Bosses/gnarcissus.png", 512, 256, kRects);
inline constexpr ArtSheet kEaterSheet = artSheet("Sprites/Bosses/caveeater.png", 512, 256, kRects);

}  // namespace SwallowerArt
