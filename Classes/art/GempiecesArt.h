// Rectangles of "Gemboard/Gempieces.png" (256 x 256), in pixels from the image's top-left: one row
// of 32 pixels per gem type, the still gem at the left and its five hover frames after it.
#pragma once

#include "graphics/Geometry.h"

namespace gempieces_art {

inline constexpr Size kSheet{256, 256};

// The still gem of each type: 0 orange, 1 yellow, 2 green, 3 blue, 4 red.
inline constexpr Rect kGem[5] = {
    {0, 0, 32, 32}, {0, 32, 32, 32}, {0, 64, 32, 32}, {0, 96, 32, 32}, {0, 128, 32, 32},
};

// Hover frames k = 0..4 on the gem's row: a dealt gem reads them from x 65 + 32k, a refilled one
// from x 64 + 32k. The painter keeps column 64 + 32k clear so both read the same picture.
inline constexpr float kHoverNewX = 65;
inline constexpr float kHoverRefillX = 64;
inline constexpr float kHoverStride = 32;
inline constexpr int kHoverFrames = 5;

}  // namespace gempieces_art
