// The layout all map pictures share (512 x 512: the 320 x 480 picture at the top-left, 93 x 54 icons
// at x 343, y 1 + 55 x colour row) and the pictures "WorldMap/worldmap.xml" names.
#pragma once

#include "art/ArtSheet.h"

namespace MapBackgroundArt {

inline constexpr Rect kPicture{0, 0, 320, 480};
inline constexpr int kIconRows = 6;
// A fractional row (a region's colour is read as a real) shifts the rectangle proportionally.
constexpr Rect iconRect(float row) { return Rect{343, 1 + 55 * row, 93, 54}; }

inline constexpr ArtRect kWorldRects[] = {
    {"picture", kPicture}, {"icon-0", iconRect(0)}, {"icon-1", iconRect(1)}, {"icon-2", iconRect(2)},
};
inline constexpr ArtRect kRegionRects[] = {
    {"picture", kPicture},  {"icon-0", iconRect(0)}, {"icon-1", iconRect(1)}, {"icon-2", iconRect(2)},
    {"icon-3", iconRect(3)}, {"icon-4", iconRect(4)}, {"icon-5", iconRect(5)},
};
inline constexpr ArtSheet kWorld = artSheet("WorldMap/world.png", 512, 512, kWorldRects);
inline constexpr ArtSheet kMeadows = artSheet("WorldMap/meadows.png", 512, 512, kRegionRects);
inline constexpr ArtSheet kForest = artSheet("WorldMap/forest.png", 512, 512, kRegionRects);
inline constexpr ArtSheet kMines = artSheet("WorldMap/mines.png", 512, 512, kRegionRects);

}  // namespace MapBackgroundArt
