// The sheets of the first region's creatures, one 64 x 64 cell per pose from the left:
// "Sprites/Creatures/beetle.png" (a walking beetle the hero bounces off), "Sprites/Creatures/bat.png"
// (a flyer) and "Sprites/Creatures/stump.png" (scenery). Each frame's custom centre is given here.
#pragma once

#include "graphics/Geometry.h"

namespace BeetleArt {
inline constexpr Size kSheet{256, 64};
inline constexpr Point kFeet{32, 6};
inline constexpr Rect kWalk1{0, 0, 64, 64};
inline constexpr Rect kWalk2{64, 0, 64, 64};
inline constexpr Rect kSquash{128, 0, 64, 64};
inline constexpr Rect kDead{192, 0, 64, 64};
inline constexpr Rect kFrames[] = {kWalk1, kWalk2, kSquash, kDead};
}  // namespace BeetleArt

namespace BatArt {
inline constexpr Size kSheet{256, 64};
inline constexpr Point kFeet{32, 14};
inline constexpr Rect kWingsUp{0, 0, 64, 64};
inline constexpr Rect kWingsDown{64, 0, 64, 64};
inline constexpr Rect kSwoop{128, 0, 64, 64};
inline constexpr Rect kDead{192, 0, 64, 64};
inline constexpr Rect kFrames[] = {kWingsUp, kWingsDown, kSwoop, kDead};
}  // namespace BatArt

namespace StumpArt {
inline constexpr Size kSheet{128, 64};
inline constexpr Point kFeet{32, 4};
inline constexpr Rect kStand{0, 0, 64, 64};
inline constexpr Rect kSquash{64, 0, 64, 64};
inline constexpr Rect kFrames[] = {kStand, kSquash};
}  // namespace StumpArt
