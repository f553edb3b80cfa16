// The rectangles of "PuzzleMode/puzzlemode.png" (512 x 512). Add a sheet rectangle here and in its
// table.
#pragma once

#include "art/ArtSheet.h"

namespace PuzzleModeArt {

// The gem board's cascade pop-ups 0..4, shown from the third resolution of a chain on.
inline constexpr Rect kComboPopup[5] = {
    {155, 0, 233, 95}, {155, 95, 233, 95}, {155, 190, 233, 95}, {155, 285, 233, 95}, {155, 380, 233, 95},
};

// The puzzle mode's banners: a level gained, and the time run out (it drops in from above).
inline constexpr Rect kLevelUp{4, 155, 118, 73};
inline constexpr Rect kTimeOut{0, 78, 148, 74};

inline constexpr ArtRect kRects[] = {
    {"combo-0", kComboPopup[0]},
    {"combo-1", kComboPopup[1]},
    {"combo-2", kComboPopup[2]},
    {"combo-3", kComboPopup[3]},
    {"combo-4", kComboPopup[4]},
    {"level-up", kLevelUp},
    {"time-out", kTimeOut},
};
inline constexpr ArtSheet kSheet = artSheet("PuzzleMode/puzzlemode.png", 512, 512, kRects);

}  // namespace PuzzleModeArt
