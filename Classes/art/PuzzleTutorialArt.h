// The rectangles of the puzzle mode's tutorial pictures: "TutorialPanels/puzzlemodeheader.pvr"
// (512 x 512) with its full-screen title page, and "TutorialPanels/puzzle_pages.pvr" (512 x 512)
// with the four page pictures, one a quarter, in the order the tutorial shows them.
#pragma once

#include "art/ArtSheet.h"
#include "art/GempiecesArt.h"

namespace PuzzleTutorialArt {

inline constexpr Rect kHeader{0, 0, 320, 480};
inline constexpr Rect kPages[4] = {{0, 0, 256, 256}, {256, 0, 256, 256}, {0, 256, 256, 256}, {256, 256, 256, 256}};

// The board's gems the pictures show, in each picture's own pixels (GempiecesArt::GemSpot): small
// boards of 32-pixel cells on the pages (a green line matched on the first, the red gems bursting
// on the fourth), the green gems over the third page's bars, and a board of 40-pixel cells on the
// title page.
inline constexpr int kMatchTypes[] = {1, 3, 0, 4, 2, 3, 2, 2, 2, 1, 4, 0, 3, 1, 4, 0, 2, 2, 4, 0, 1, 3, 0, 1};
inline constexpr int kCoinsTypes[] = {0, 1, 4, 3, 2, 4, 0, 1, 3, 2, 4, 0, 1, 2, 3};
inline constexpr int kBurstTypes[] = {4, 1, 3, 4, 2, 0, 0, 4, 2, 1, 4, 3, 2, 3, 4, 0, 1, 4, 4, 0, 1, 3, 2, 1};
inline constexpr int kHeaderTypes[] = {0, 3, 1, 4, 2, 2, 4, 0, 3, 1, 1, 2, 4, 0, 3, 3, 0, 2, 1, 4};
inline constexpr float kPagePitch = 32, kHeaderPitch = 40;
inline constexpr auto kMatchGems = GempiecesArt::gemGrid(32, 56, 6, kPagePitch, kMatchTypes);
inline constexpr auto kCoinsGems = GempiecesArt::gemGrid(48, 22, 5, kPagePitch, kCoinsTypes);
inline constexpr GempiecesArt::GemSpot kBarGems[] = {{30, 22, 2}, {64, 22, 2}, {98, 22, 2}};
inline constexpr auto kBurstGems = GempiecesArt::gemGrid(32, 36, 6, kPagePitch, kBurstTypes);
inline constexpr auto kHeaderGems = GempiecesArt::gemGrid(60, 230, 5, kHeaderPitch, kHeaderTypes);

inline constexpr ArtRect kHeaderRects[] = {{"header", kHeader}};
inline constexpr ArtRect kPageRects[] = {
    {"page-1", kPages[0]}, {"page-2", kPages[1]}, {"page-3", kPages[2]}, {"page-4", kPages[3]}};
inline constexpr ArtSheet kHeaderSheet =
    artSheet("TutorialPanels/puzzlemodeheader.pvr", 512, 512, kHeaderRects);
inline constexpr ArtSheet kPagesSheet = artSheet("TutorialPanels/puzzle_pages.pvr", 512, 512, kPageRects);

}  // namespace PuzzleTutorialArt
