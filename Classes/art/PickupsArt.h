// The rectangles of "Sprites/Pickups/pickups.png" (256 x 256). Add a sheet rectangle here and in
// its table.
#pragma once

#include "art/ArtSheet.h"

namespace PickupsArt {

// One power orb per power, a row each; the board reads the power back as y / height.
inline constexpr Rect kPowerOrb[5] = {
    {0, 0, 53, 42}, {0, 42, 53, 42}, {0, 84, 53, 42}, {0, 126, 53, 42}, {0, 168, 53, 42},
};
// The story board's hidden orb sprite shows this texel, which stays clear.
inline constexpr Rect kHiddenOrb{0, 0, 1, 1};

inline constexpr ArtRect kRects[] = {
    {"orb-0", kPowerOrb[0]},
    {"orb-1", kPowerOrb[1]},
    {"orb-2", kPowerOrb[2]},
    {"orb-3", kPowerOrb[3]},
    {"orb-4", kPowerOrb[4]},
    {"clear-hidden-orb", kHiddenOrb},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Pickups/pickups.png", 256, 256, kRects);

}  // namespace PickupsArt
