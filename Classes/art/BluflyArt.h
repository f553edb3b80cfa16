// The rectangles of "Sprites/Creatures/blufly.png" (256 x 64): the blufly, a flyer that swoops at a
// walking hero's head, one pose per 48 x 40 cell from the left; kCentre, the middle of its body, is
// every frame's custom centre.
#pragma once

#include "art/ArtSheet.h"

namespace BluflyArt {

inline constexpr Point kCentre{24, 20};
inline constexpr ArtRect kRects[] = {
    {"wings-up", {0, 0, 48, 40}}, {"wings-down", {48, 0, 48, 40}}, {"dead", {96, 0, 48, 40}}};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Creatures/blufly.png", 256, 64, kRects);

}  // namespace BluflyArt
