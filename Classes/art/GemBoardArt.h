// The board picture "Gemboard/GemBoard.png" (320 x 256), drawn whole at (160, 128) under the 6 x 6
// grid; its grid rectangle in pixels from the image's top-left.
#pragma once

#include "graphics/Geometry.h"

namespace gemboard_art {

inline constexpr Size kSheet{320, 256};
inline constexpr float kCell = 37;
// Layer (49, 17, 222, 222), y up, is this rectangle of the picture, y down.
inline constexpr Rect kGrid{49, 17, 222, 222};

}  // namespace gemboard_art
