// The rectangles of "VondrelsRanch/ranchScene.png" (512 x 512): the ranch's full-screen picture with
// its pen, the menu and merchant buttons, the two food icons, the coin bar, the gnome and times signs
// and the two pellets with their eaten frames. Right of the picture, so no two rectangles overlap.
#pragma once

#include "art/ArtSheet.h"

namespace RanchSceneArt {

inline constexpr Rect kBackground{0, 0, 320, 480};
inline constexpr Rect kMenu{395, 0, 117, 50};
inline constexpr Rect kMenuPressed{395, 51, 117, 50};
inline constexpr Rect kMerchant{395, 410, 117, 50};
inline constexpr Rect kMerchantPressed{395, 462, 117, 50};
inline constexpr Rect kSweetFoodIcon{324, 61, 41, 42};
inline constexpr Rect kFillingFoodIcon{326, 108, 41, 43};
inline constexpr Rect kCoinBarBack{359, 316, 150, 10};
inline constexpr Rect kCoinBarFill{361, 329, 146, 8};
inline constexpr Rect kGnome{455, 241, 35, 62};
inline constexpr Rect kTimes{491, 267, 20, 21};
// A pellet lying, then eaten in three frames, the first of which is the pellet itself.
inline constexpr Rect kSweetPellet[3] = {{334, 341, 47, 33}, {388, 340, 47, 33}, {443, 340, 47, 33}};
inline constexpr Rect kFillingPellet[3] = {{323, 273, 59, 36}, {388, 239, 59, 36}, {391, 275, 59, 36}};

inline constexpr ArtRect kRects[] = {
    {"background", kBackground},
    {"menu", kMenu},
    {"menu-pressed", kMenuPressed},
    {"merchant", kMerchant},
    {"merchant-pressed", kMerchantPressed},
    {"sweet-icon", kSweetFoodIcon},
    {"filling-icon", kFillingFoodIcon},
    {"bar-back", kCoinBarBack},
    {"bar-fill", kCoinBarFill},
    {"gnome", kGnome},
    {"times", kTimes},
    {"sweet-1", kSweetPellet[0]},
    {"sweet-2", kSweetPellet[1]},
    {"sweet-3", kSweetPellet[2]},
    {"filling-1", kFillingPellet[0]},
    {"filling-2", kFillingPellet[1]},
    {"filling-3", kFillingPellet[2]},
};
inline constexpr ArtSheet kSheet = artSheet("VondrelsRanch/ranchScene.png", 512, 512, kRects);

}  // namespace RanchSceneArt
