// "Sprites/Pickups/pickups.png", 256 x 256: one power orb per row at (0, 42 p, 53, 42) for power
// p = 0..4 (the world reads the power back as y / height), the board's hidden orb sprite at the
// transparent texel (0, 0), and the golden gnome's frames to the right of the orbs.
#pragma once

#include "graphics/Geometry.h"

namespace PickupsArt {
inline constexpr Size kSheet{256, 256};
inline constexpr Rect kHiddenOrb{0, 0, 1, 1};
inline constexpr Rect orbRow(int power) { return Rect(0, 42.0f * float(power), 53, 42); }
inline constexpr Rect kOrbs[] = {orbRow(0), orbRow(1), orbRow(2), orbRow(3), orbRow(4)};
inline constexpr Point kOrbCentre{26, 4};
inline constexpr Rect kGnome1{64, 0, 48, 56};
inline constexpr Rect kGnome2{112, 0, 48, 56};
inline constexpr Rect kGnome3{160, 0, 48, 56};
inline constexpr Rect kGnome4{208, 0, 48, 56};
inline constexpr Rect kGnomes[] = {kGnome1, kGnome2, kGnome3, kGnome4};
inline constexpr Point kGnomeFeet{24, 2};
}  // namespace PickupsArt
