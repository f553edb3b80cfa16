// The rectangles of "Sprites/Creatures/bat.png" (256 x 64): the cave bat, a flyer, one pose per
// 64 x 64 cell from the left; kFeet is every frame's custom centre.
#pragma once

#include "art/ArtSheet.h"

namespace BatArt {

inline constexpr Point kFeet{32, 14};
inline constexpr ArtRect kRects[] = {
    {"wings-up", {0, 0, 64, 64}}, {"wings-down", {64, 0, 64, 64}}, {"swoop", {128, 0, 64, 64}}, {"dead", {192, 0, 64, 64}},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Creatures/bat.png", 256, 64, kRects);

}  // namespace BatArt
