// The rectangles of "Merchant/merchant_BG.png" (512 x 512): the merchant's shop picture, and the
// overlay's pieces: his head, his two closed eyelids, the swipe hint, the two borders the pages
// slide under and the return button.
#pragma once

#include "art/ArtSheet.h"

namespace MerchantBGArt {

inline constexpr Rect kBackground{0, 0, 320, 480};
// Drawn over the shop picture at (206, 250): the head reads the same as the picture beneath it.
inline constexpr Rect kHead{322, 0, 142, 96};
// Closed lids, over the eyes of the picture at (177, 184) and (213, 185).
inline constexpr Rect kEyelidLeft{327, 111, 14, 15};
inline constexpr Rect kEyelidRight{352, 106, 35, 28};
inline constexpr Rect kSwipe{321, 237, 125, 54};
inline constexpr Rect kBorderLeft{455, 131, 22, 276};
inline constexpr Rect kBorderRight{482, 131, 22, 276};
inline constexpr Rect kReturn{321, 135, 117, 51};
inline constexpr Rect kReturnPressed{321, 186, 117, 51};

inline constexpr ArtRect kRects[] = {
    {"background", kBackground},     {"head", kHead},
    {"eyelid-left", kEyelidLeft},    {"eyelid-right", kEyelidRight},
    {"swipe", kSwipe},               {"border-left", kBorderLeft},
    {"border-right", kBorderRight},  {"return", kReturn},
    {"return-pressed", kReturnPressed},
};
inline constexpr ArtSheet kSheet = artSheet("Merchant/merchant_BG.png", 512, 512, kRects);

}  // namespace MerchantBGArt
