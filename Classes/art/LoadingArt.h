// The rectangles of "loading.png" (128 x 128): the backdrop texel stretched over the screen, the
// "loading" caption and the six tip icons, n = 0..5 at (n mod 4 x 32, n div 4 x 32): 0 to 4 the
// powers by power index, 5 the general one.
#pragma once

#include "art/ArtSheet.h"

namespace LoadingArt {

inline constexpr const char* kFile = "loading.png";

inline constexpr Rect kBackdropTexel{65, 65, 1, 1};
// Stretched over the screen, the texel is filtered with its neighbours: they share its colour.
inline constexpr Rect kBackdropMargin{64, 64, 3, 3};
inline constexpr Rect kCaption{58, 108, 70, 20};
inline constexpr int kIconCount = 6;
constexpr Rect tipIcon(int n) { return Rect{float(n % 4 * 32), float(n / 4 * 32), 32, 32}; }


inline constexpr ArtRect kRects[] = {
    {"backdrop", kBackdropTexel}, {"backdrop-margin", kBackdropMargin}, {"caption", kCaption},   {"icon-0", tipIcon(0)}, {"icon-1", tipIcon(1)},
    {"icon-2", tipIcon(2)},       {"icon-3", tipIcon(3)},  {"icon-4", tipIcon(4)}, {"icon-5", tipIcon(5)},
};
inline constexpr ArtSheet kSheet = artSheet(kFile, 128, 128, kRects);

}  // namespace LoadingArt
