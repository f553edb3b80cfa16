// The rectangles of "Sprites/Projectiles/projectiles.png" (256 x 256): every shot of the story
// world. The hero's shot leaves its texel (0, 0) clear, since Devuzar's close strike shows
// (0, 0, 1, 1); the boulder and the lemon share the row y = 55, which both leave empty.
#pragma once

#include "art/ArtSheet.h"

namespace ProjectilesArt {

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

inline constexpr ArtRect kRects[] = {
    {"hero-shot", kHeroShot}, {"clear-strike", kInvisible}, {"dozuv-1", kDozuvShot1}, {"dozuv-2", kDozuvShot2},
    {"dozuv-3", kDozuvShot3}, {"boulder", kBoulder},        {"roar", kRoar},          {"lemon", kLemon},
    {"root-1", kRoot1},       {"root-2", kRoot2},           {"root-3", kRoot3},       {"golem-rock", kGolemRock},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Projectiles/projectiles.png", 256, 256, kRects);

}  // namespace ProjectilesArt
