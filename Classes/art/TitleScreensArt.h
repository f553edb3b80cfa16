// The rectangles of "title_screens.png" (512 x 512): the maker's logo (a full-screen picture) and
// the engine's logo. The backdrop texel is the maker's picture's top-left pixel, so that picture's
// ground colour is the backdrop both logos fade in and out over.
#pragma once

#include "art/ArtSheet.h"

namespace TitleScreensArt {

inline constexpr const char* kFile = "title_screens.png";

inline constexpr Rect kCompanyLogo{0, 0, 320, 480};
inline constexpr Rect kEngineLogo{320, 0, 192, 147};
inline constexpr Rect kBackdropTexel{0, 0, 1, 1};


inline constexpr ArtRect kRects[] = {
    {"company-logo", kCompanyLogo},
    {"engine-logo", kEngineLogo},
    {"backdrop", kBackdropTexel},
};
inline constexpr ArtSheet kSheet = artSheet(kFile, 512, 512, kRects);

}  // namespace TitleScreensArt
