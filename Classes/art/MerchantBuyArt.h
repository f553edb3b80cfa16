// The rectangles of "Merchant/merchant_buy.png" (512 x 512): the merchant's buy popup and its Buy
// and Cancel buttons, normal and pressed.
#pragma once

#include "art/ArtSheet.h"

namespace MerchantBuyArt {

inline constexpr Rect kPopup{0, 0, 320, 290};
inline constexpr Rect kBuy{15, 295, 117, 50};
inline constexpr Rect kBuyPressed{15, 346, 117, 50};
inline constexpr Rect kCancel{133, 295, 117, 50};
inline constexpr Rect kCancelPressed{133, 346, 117, 50};

inline constexpr ArtRect kRects[] = {
    {"popup", kPopup},   {"buy", kBuy},
    {"buy-pressed", kBuyPressed},
    {"cancel", kCancel}, {"cancel-pressed", kCancelPressed},
};
inline constexpr ArtSheet kSheet = artSheet("Merchant/merchant_buy.png", 512, 512, kRects);

}  // namespace MerchantBuyArt
