// The rectangles of "HUD/bonuses.png" (256 x 256): the five banners that fly across the story
// HUD when the hero passes a bonus.
#pragma once

#include "art/ArtSheet.h"

namespace BonusesArt {

inline constexpr Rect kBanners[5] = {
    {0, 0, 158, 66}, {0, 67, 113, 66}, {114, 67, 116, 53}, {0, 134, 157, 61}, {0, 196, 214, 60},
};
constexpr Rect banner(int i) { return kBanners[i]; }

inline constexpr ArtRect kRects[] = {
    {"banner-0", kBanners[0]}, {"banner-1", kBanners[1]}, {"banner-2", kBanners[2]},
    {"banner-3", kBanners[3]}, {"banner-4", kBanners[4]},
};
inline constexpr ArtSheet kSheet = artSheet("HUD/bonuses.png", 256, 256, kRects);

}  // namespace BonusesArt
