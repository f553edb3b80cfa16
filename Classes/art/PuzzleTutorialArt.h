// The rectangles of the puzzle mode's tutorial pictures: "TutorialPanels/puzzlemodeheader.pvr"
// (512 x 512) with its full-screen title page, and "TutorialPanels/puzzle_pages.pvr" (512 x 512)
// with the four page pictures, one a quarter, in the order the tutorial shows them.
#pragma once

#include "art/ArtSheet.h"

namespace PuzzleTutorialArt {

inline constexpr Rect kHeader{0, 0, 320, 480};
inline constexpr Rect kPages[4] = {{0, 0, 256, 256}, {256, 0, 256, 256}, {0, 256, 256, 256}, {256, 256, 256, 256}};

inline constexpr ArtRect kHeaderRects[] = {{"header", kHeader}};
inline constexpr ArtRect kPageRects[] = {
    {"page-1", kPages[0]}, {"page-2", kPages[1]}, {"page-3", kPages[2]}, {"page-4", kPages[3]}};
inline constexpr ArtSheet kHeaderSheet =
    artSheet("TutorialPanels/puzzlemodeheader.pvr", 512, 512, kHeaderRects);
inline constexpr ArtSheet kPagesSheet = artSheet("TutorialPanels/puzzle_pages.pvr", 512, 512, kPageRects);

}  // namespace PuzzleTutorialArt
