// Rectangles of "Sprites/Pickups/pickups.png" (256 x 256), in pixels from the image's top-left.
#pragma once

#include "graphics/Geometry.h"

namespace pickups_art {

inline constexpr Size kSheet{256, 256};

// One power orb per power, a row each; the board reads the power back as y / height.
inline constexpr Rect kPowerOrb[5] = {
    {0, 0, 53, 42}, {0, 42, 53, 42}, {0, 84, 53, 42}, {0, 126, 53, 42}, {0, 168, 53, 42},
};
// The story board's hidden orb sprite: this texel stays clear.
inline constexpr Rect kHiddenOrb{0, 0, 1, 1};

}  // namespace pickups_art
