// The story pictures of the maps (PVR, 512 x 512): each page of a story shows one 256 x 256
// quarter of its picture, in reading order. The world introduction is named by the map file; the
// region map names the other three.
#pragma once

#include "art/ArtSheet.h"

namespace StoryPanelsArt {

inline constexpr Rect kQuarters[] = {{0, 0, 256, 256}, {256, 0, 256, 256}, {0, 256, 256, 256}, {256, 256, 256, 256}};

inline constexpr ArtRect kFourPages[] = {
    {"page-1", kQuarters[0]}, {"page-2", kQuarters[1]}, {"page-3", kQuarters[2]}, {"page-4", kQuarters[3]},
};
// The end of the mines has two pages; the picture's lower half is not read.
inline constexpr ArtRect kTwoPages[] = {{"page-1", kQuarters[0]}, {"page-2", kQuarters[1]}};

inline constexpr ArtSheet kWorldIntro = artSheet("StoryPanels/World/intro.pvr", 512, 512, kFourPages);
inline constexpr ArtSheet kForestIntro = artSheet("StoryPanels/Forest/page1.pvr", 512, 512, kFourPages);
inline constexpr ArtSheet kEndOfForest = artSheet("StoryPanels/End/end_of_forest.pvr", 512, 512, kFourPages);
inline constexpr ArtSheet kEndOfMines = artSheet("StoryPanels/Mines/end_of_mines.pvr", 512, 512, kTwoPages);

}  // namespace StoryPanelsArt
