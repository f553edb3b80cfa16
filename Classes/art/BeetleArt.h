// The rectangles of "Sprites/Creatures/beetle.png" (256 x 64): the forest beetle the hero bounces
// off, one pose per 64 x 64 cell from the left; kFeet is every frame's custom centre.
#pragma once

#include "art/ArtSheet.h"

namespace BeetleArt {

inline constexpr Point kFeet{32, 6};
inline constexpr ArtRect kRects[] = {
    {"walk-1", {0, 0, 64, 64}}, {"walk-2", {64, 0, 64, 64}}, {"squash", {128, 0, 64, 64}}, {"dead", {192, 0, 64, 64}},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Creatures/beetle.png", 256, 64, kRects);

}  // namespace BeetleArt
