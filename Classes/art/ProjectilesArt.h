// "Sprites/Projectiles/projectiles.png", 256 x 256: every shot of the story world. The hero's shot
// leaves its texel (0, 0) transparent, since Devuzar's close strike shows (0, 0, 1, 1). The
// boulder and the lemon share the row y = 55.
#pragma once

#include "graphics/Geometry.h"

namespace ProjectilesArt {
inline constexpr Size kSheet{256, 256};
inline constexpr Rect kHeroShot{0, 0, 18, 18};
inline constexpr Rect kInvisible{0, 0, 1, 1};
inline constexpr Rect kDozuvShot1{0, 24, 92, 33};
inline constexpr Rect kDozuvShot2{0, 59, 92, 33};
inline constexpr Rect kDozuvShot3{0, 93, 92, 33};
inline constexpr Rect kBoulder{92, 0, 56, 56};
inline constexpr Rect kRoar{189, 0, 67, 105};
inline constexpr Rect kLemon{92, 55, 32, 33};
inline constexpr Rect kRoot1{10, 174, 74, 74};
inline constexpr Rect kRoot2{87, 174, 74, 74};
inline constexpr Rect kRoot3{166, 174, 74, 74};
inline constexpr Rect kGolemRock{4, 133, 29, 28};
inline constexpr Rect kAll[] = {kHeroShot, kDozuvShot1, kDozuvShot2, kDozuvShot3, kBoulder, kRoar,
                                kLemon,    kRoot1,      kRoot2,      kRoot3,      kGolemRock};
}  // namespace ProjectilesArt
