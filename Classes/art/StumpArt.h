// The rectangles of "Sprites/Creatures/stump.png" (128 x 64): a tree stump of the forest, standing
// and squashed under a bounce; kFeet is every frame's custom centre.
#pragma once

#include "art/ArtSheet.h"

namespace StumpArt {

inline constexpr Point kFeet{32, 4};
inline constexpr ArtRect kRects[] = {{"stand", {0, 0, 64, 64}}, {"squash", {64, 0, 64, 64}}};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Creatures/stump.png", 128, 64, kRects);

}  // namespace StumpArt
