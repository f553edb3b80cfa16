// The rectangles of "WorldMap/mapicons.png" (256 x 256). The figure's still picture lies inside the
// world back button's normal picture: one small hero emblem reads right as both.
#pragma once

#include "art/ArtSheet.h"

namespace MapIconsArt {

inline constexpr const char* kFile = "WorldMap/mapicons.png";

inline constexpr Rect kFigure{0, 0, 32, 42};
inline constexpr Rect kFigureWalk1{2, 104, 33, 48};
inline constexpr Rect kFigureWalk2{34, 105, 27, 48};
inline constexpr Rect kGnome{0, 154, 58, 62};
inline constexpr Rect kWorldBack{1, 1, 117, 50};
inline constexpr Rect kWorldBackPressed{1, 52, 117, 50};
inline constexpr Rect kRegionBack{120, 1, 134, 57};
inline constexpr Rect kRegionBackPressed{120, 60, 134, 57};
inline constexpr Rect kMerchantStall{152, 133, 104, 123};


inline constexpr ArtRect kRects[] = {
    {"world-back", kWorldBack},
    {"world-back-pressed", kWorldBackPressed},
    {"figure", kFigure},
    {"walk-1", kFigureWalk1},
    {"walk-2", kFigureWalk2},
    {"gnome", kGnome},
    {"region-back", kRegionBack},
    {"region-back-pressed", kRegionBackPressed},
    {"stall", kMerchantStall},
};
inline constexpr ArtSheet kSheet = artSheet(kFile, 256, 256, kRects);

}  // namespace MapIconsArt
