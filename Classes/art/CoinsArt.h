// The rectangles of "Sprites/Pickups/coins.png" (128 x 128): the spinning coins of the puzzle mode
// and the ranch, four 32 x 32 frames per value in a 2 x 2 block, played row by row.
#pragma once

#include "art/ArtSheet.h"

namespace CoinsArt {

inline constexpr int kValues[4] = {5, 10, 15, 20};
inline constexpr int kFrames = 4;

// The top-left corner of a value's block: 5 at (0, 0), 10 at (64, 0), 15 at (0, 64), 20 at (64, 64).
constexpr Point blockOrigin(int valueIndex) {
  return Point{float(valueIndex % 2) * 64.0f, float(valueIndex / 2) * 64.0f};
}
// Frame 0..3 of a value's block: top-left, top-right, bottom-left, bottom-right.
constexpr Rect coinFrame(int valueIndex, int frame) {
  return Rect{blockOrigin(valueIndex).x + float(frame % 2) * 32.0f, blockOrigin(valueIndex).y + float(frame / 2) * 32.0f,
              32, 32};
}

// Names "coin-<value>-<frame>" as the recipe paints them.
inline constexpr ArtRect kRects[] = {
    {"coin-5-0", coinFrame(0, 0)},  {"coin-5-1", coinFrame(0, 1)},  {"coin-5-2", coinFrame(0, 2)},
    {"coin-5-3", coinFrame(0, 3)},  {"coin-10-0", coinFrame(1, 0)}, {"coin-10-1", coinFrame(1, 1)},
    {"coin-10-2", coinFrame(1, 2)}, {"coin-10-3", coinFrame(1, 3)}, {"coin-15-0", coinFrame(2, 0)},
    {"coin-15-1", coinFrame(2, 1)}, {"coin-15-2", coinFrame(2, 2)}, {"coin-15-3", coinFrame(2, 3)},
    {"coin-20-0", coinFrame(3, 0)}, {"coin-20-1", coinFrame(3, 1)}, {"coin-20-2", coinFrame(3, 2)},
    {"coin-20-3", coinFrame(3, 3)},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Pickups/coins.png", 128, 128, kRects);

}  // namespace CoinsArt
