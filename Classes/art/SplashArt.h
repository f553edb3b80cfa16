// The rectangles of "splash512.png" (512 x 512): the title picture and its bottom row, which the
// splash screen stretches over the strip its slide uncovers.
#pragma once

#include "art/ArtSheet.h"

namespace SplashArt {

inline constexpr const char* kFile = "splash512.png";

inline constexpr Rect kTitle{0, 0, 320, 480};
inline constexpr Rect kBottomFix{0, 479, 320, 1};
// Stretched 130 times, the bottom row is filtered with the rows beside it: they share its colour.
inline constexpr Rect kBottomMargin{0, 480, 320, 2};


inline constexpr ArtRect kRects[] = {
    {"title", kTitle},
    {"bottom-fix", kBottomFix},
    {"bottom-margin", kBottomMargin},
};
inline constexpr ArtSheet kSheet = artSheet(kFile, 512, 512, kRects);

}  // namespace SplashArt
