// Rectangles of "PuzzleMode/puzzlemode.png" (512 x 512), in pixels from the image's top-left.
#pragma once

#include "graphics/Geometry.h"

namespace puzzlemode_art {

inline constexpr Size kSheet{512, 512};

// The gem board's cascade pop-ups 0..4, shown from the third resolution of a chain on.
inline constexpr Rect kComboPopup[5] = {
    {155, 0, 233, 95}, {155, 95, 233, 95}, {155, 190, 233, 95}, {155, 285, 233, 95}, {155, 380, 233, 95},
};

}  // namespace puzzlemode_art
