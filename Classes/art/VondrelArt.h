// The hero's sheet "Sprites/Vondrel/vondrel.png": one pose per 64 x 64 cell, eight to a row, his
// feet 4 pixels above a cell's bottom edge (every frame's custom centre is kFeet).
#pragma once

#include "graphics/Geometry.h"

namespace VondrelArt {
inline constexpr Size kSheet{512, 128};
inline constexpr Point kFeet{32, 4};
inline constexpr Rect kStand{0, 0, 64, 64};
inline constexpr Rect kBreathe{64, 0, 64, 64};
inline constexpr Rect kWalk1{128, 0, 64, 64};
inline constexpr Rect kWalk2{192, 0, 64, 64};
inline constexpr Rect kWalk3{256, 0, 64, 64};
inline constexpr Rect kWalk4{320, 0, 64, 64};
inline constexpr Rect kJump{384, 0, 64, 64};
inline constexpr Rect kFall{448, 0, 64, 64};
inline constexpr Rect kCrouch{0, 64, 64, 64};
inline constexpr Rect kShoot{64, 64, 64, 64};
inline constexpr Rect kHurt{128, 64, 64, 64};
inline constexpr Rect kDie1{192, 64, 64, 64};
inline constexpr Rect kDie2{256, 64, 64, 64};
inline constexpr Rect kCast{320, 64, 64, 64};
inline constexpr Rect kShield1{384, 64, 64, 64};
inline constexpr Rect kShield2{448, 64, 64, 64};
// In pose order, as the painter draws them.
inline constexpr Rect kFrames[] = {kStand, kBreathe, kWalk1, kWalk2, kWalk3, kWalk4, kJump, kFall,
                                   kCrouch, kShoot, kHurt, kDie1, kDie2, kCast, kShield1, kShield2};
}  // namespace VondrelArt
