// The rectangles of the ranch's tutorial pictures, which How to Play shows too:
// "TutorialPanels/headerranch.pvr" (512 x 512) with its full-screen title page, and three files of
// four 256 x 256 page pictures, one a quarter: "TutorialPanels/page7_1.pvr" (eggs),
// "TutorialPanels/page8_1.pvr" (food) and "TutorialPanels/page9_1.pvr" (feeding).
#pragma once

#include "art/ArtSheet.h"

namespace RanchTutorialArt {

inline constexpr Rect kHeader{0, 0, 320, 480};
inline constexpr Rect kTopLeft{0, 0, 256, 256};
inline constexpr Rect kTopRight{256, 0, 256, 256};
inline constexpr Rect kBottomLeft{0, 256, 256, 256};
inline constexpr Rect kBottomRight{256, 256, 256, 256};

// Eggs: an acorn hatching a stump crab, eggs at the shop, a horned egg hatching a trihorn, two eggs.
inline constexpr Rect kAcorn = kTopLeft, kEggShop = kTopRight, kHornedEgg = kBottomLeft, kTwoEggs = kBottomRight;
// Food: sweet pellets paying more, the two bags at the shop, filling pellets growing faster, an empty bag.
inline constexpr Rect kSweet = kTopLeft, kFoodShop = kTopRight, kFilling = kBottomLeft, kEmptyBag = kBottomRight;
// Feeding: a touch drops a pellet, a critter eats, a coin to touch, a happy ranch.
inline constexpr Rect kTouch = kTopLeft, kEat = kTopRight, kCoin = kBottomLeft, kHappy = kBottomRight;

inline constexpr ArtRect kHeaderRects[] = {{"header", kHeader}};
inline constexpr ArtRect kEggRects[] = {
    {"acorn", kAcorn}, {"egg-shop", kEggShop}, {"horned-egg", kHornedEgg}, {"two-eggs", kTwoEggs}};
inline constexpr ArtRect kFoodRects[] = {
    {"sweet", kSweet}, {"food-shop", kFoodShop}, {"filling", kFilling}, {"empty-bag", kEmptyBag}};
inline constexpr ArtRect kFeedingRects[] = {{"touch", kTouch}, {"eat", kEat}, {"coin", kCoin}, {"happy", kHappy}};

inline constexpr ArtSheet kHeaderSheet = artSheet("TutorialPanels/headerranch.pvr", 512, 512, kHeaderRects);
inline constexpr ArtSheet kEggsSheet = artSheet("TutorialPanels/page7_1.pvr", 512, 512, kEggRects);
inline constexpr ArtSheet kFoodSheet = artSheet("TutorialPanels/page8_1.pvr", 512, 512, kFoodRects);
inline constexpr ArtSheet kFeedingSheet = artSheet("TutorialPanels/page9_1.pvr", 512, 512, kFeedingRects);

}  // namespace RanchTutorialArt
