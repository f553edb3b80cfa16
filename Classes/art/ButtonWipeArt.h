// The rectangles of "button_wipe.png" (256 x 256): the five frames of the shine that sweeps over
// the main menu's first three buttons.
#pragma once

#include "art/ArtSheet.h"

namespace ButtonWipeArt {

inline constexpr const char* kFile = "button_wipe.png";

inline constexpr Rect kFrames[] = {
    {128, 0, 128, 55}, {0, 55, 128, 55}, {128, 55, 128, 55}, {0, 110, 128, 55}, {128, 110, 128, 55},
};


inline constexpr ArtRect kRects[] = {
    {"shine-1", kFrames[0]}, {"shine-2", kFrames[1]}, {"shine-3", kFrames[2]},
    {"shine-4", kFrames[3]}, {"shine-5", kFrames[4]},
};
inline constexpr ArtSheet kSheet = artSheet(kFile, 256, 256, kRects);

}  // namespace ButtonWipeArt
