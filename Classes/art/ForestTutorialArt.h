// The rectangles of the first level's tutorial pictures: "Levels/Forest1/tutorial_header.png"
// (512 x 512) with its full-screen header page, and "Levels/Forest1/tutorial_pages.png" (512 x 512)
// with the two page pictures. The level file names the same rectangles.
#pragma once

#include "art/ArtSheet.h"

namespace ForestTutorialArt {

inline constexpr Rect kHeader{0, 0, 320, 480};
inline constexpr Rect kGemsPage{0, 0, 280, 200};
inline constexpr Rect kLeapPage{0, 200, 280, 200};

inline constexpr ArtRect kHeaderRects[] = {{"header", kHeader}};
inline constexpr ArtRect kPageRects[] = {{"gems", kGemsPage}, {"leap", kLeapPage}};
inline constexpr ArtSheet kHeaderSheet = artSheet("Levels/Forest1/tutorial_header.png", 512, 512, kHeaderRects);
inline constexpr ArtSheet kPagesSheet = artSheet("Levels/Forest1/tutorial_pages.png", 512, 512, kPageRects);

}  // namespace ForestTutorialArt
