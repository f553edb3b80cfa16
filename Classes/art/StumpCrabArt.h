// The rectangles of "Sprites/StumpCrab/stumpcrab.png" (256 x 256): the stump crab's six walk
// frames, each with the centre it turns about (points from the frame's bottom-left).
#pragma once

#include "art/ArtSheet.h"

namespace StumpCrabArt {

inline constexpr const char* kFile = "Sprites/StumpCrab/stumpcrab.png";

struct Frame {
  Rect rect;
  Point centre;
};
inline constexpr Frame kWalk[] = {
    {{1, 116, 82, 61}, {41, 30}},  {{86, 117, 78, 58}, {39, 30}}, {{167, 120, 82, 60}, {41, 30}},
    {{1, 179, 86, 60}, {43, 30}},  {{89, 180, 81, 59}, {40, 30}}, {{172, 180, 81, 58}, {40, 30}},
};


inline constexpr ArtRect kRects[] = {
    {"walk-1", kWalk[0].rect}, {"walk-2", kWalk[1].rect}, {"walk-3", kWalk[2].rect},
    {"walk-4", kWalk[3].rect}, {"walk-5", kWalk[4].rect}, {"walk-6", kWalk[5].rect},
};
inline constexpr ArtSheet kSheet = artSheet(kFile, 256, 256, kRects);

}  // namespace StumpCrabArt
