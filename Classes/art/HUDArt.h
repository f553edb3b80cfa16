// The rectangles of "HUD/HUD.png" (512 x 512): the HUD's panels, buttons and power buttons that
// the widgets, the HUD and the story panels read. Add a sheet rectangle here and in its table.
#pragma once

#include "art/ArtSheet.h"

namespace HUDArt {

// Message boxes, the count-down frame and the end panel. Its corner texel kClearTexel stays clear.
inline constexpr Rect kPanel{262, 262, 250, 250};
// The one texel a message box's invisible hot-rectangle button shows.
inline constexpr Rect kClearTexel{511, 511, 1, 1};
// Message-box, end- and pause-panel buttons.
inline constexpr Rect kButton{0, 0, 117, 50};
inline constexpr Rect kButtonPressed{0, 51, 117, 50};

// Power buttons by power index 0..4, and their overlays.
constexpr Rect powerButton(int power) { return Rect{270.0f + 40.0f * float(power), 170, 40, 40}; }
inline constexpr Rect kPowerLock{270, 129, 40, 40};
inline constexpr Rect kPowerGlow{310, 129, 40, 40};
inline constexpr Rect kPowerGlow2{350, 129, 40, 40};
inline constexpr Rect kPowerInfinite{396, 151, 28, 16};

inline constexpr ArtRect kRects[] = {
    {"panel", kPanel},
    {"clear-texel", kClearTexel},
    {"button", kButton},
    {"button-pressed", kButtonPressed},
    {"power-0", powerButton(0)},
    {"power-1", powerButton(1)},
    {"power-2", powerButton(2)},
    {"power-3", powerButton(3)},
    {"power-4", powerButton(4)},
    {"power-lock", kPowerLock},
    {"power-glow", kPowerGlow},
    {"power-glow-2", kPowerGlow2},
    {"power-infinite", kPowerInfinite},
};
inline constexpr ArtSheet kSheet = artSheet("HUD/HUD.png", 512, 512, kRects);

}  // namespace HUDArt
