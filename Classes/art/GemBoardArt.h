// The board picture "Gemboard/GemBoard.png" (320 x 256), drawn whole at (160, 128) under the 6 x 6
// grid of 37-point cells, so its grid rectangle is the layer's (49, 17, 222, 222).
#pragma once

#include "art/ArtSheet.h"

namespace GemBoardArt {

inline constexpr Rect kBoard{0, 0, 320, 256};
inline constexpr Rect kGrid{49, 17, 222, 222};
inline constexpr float kCell = 37;

inline constexpr ArtRect kRects[] = {
    {"board", kBoard},
    {"grid", kGrid},
};
inline constexpr ArtSheet kSheet = artSheet("Gemboard/GemBoard.png", 320, 256, kRects);

}  // namespace GemBoardArt
