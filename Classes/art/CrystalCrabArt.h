// The rectangles of "Sprites/Creatures/crystalcrab.png" (256 x 64): the golem's minion, a crab
// of crystal, facing left, one pose per 64 x 64 cell; kFeet is every frame's custom centre.
#pragma once

#include "art/ArtSheet.h"

namespace CrystalCrabArt {

inline constexpr Point kFeet{32, 6};
inline constexpr ArtRect kRects[] = {
    {"walk-1", {0, 0, 64, 64}}, {"walk-2", {64, 0, 64, 64}}, {"fall", {128, 0, 64, 64}}, {"dead", {192, 0, 64, 64}},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Creatures/crystalcrab.png", 256, 64, kRects);

}  // namespace CrystalCrabArt
