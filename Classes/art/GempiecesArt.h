// The rectangles of "Gemboard/Gempieces.png" (256 x 256): one row of 32 pixels per gem type, the
// still gem at the left and its five hover frames after it.
#pragma once

#include <array>
#include <cstddef>

#include "art/ArtSheet.h"

namespace GempiecesArt {

// The still gem of each type: 0 orange, 1 yellow, 2 green, 3 blue, 4 red.
inline constexpr Rect kGem[5] = {
    {0, 0, 32, 32}, {0, 32, 32, 32}, {0, 64, 32, 32}, {0, 96, 32, 32}, {0, 128, 32, 32},
};
// Hover frames k = 0..4 of a gem's row: a dealt gem reads them from x 65 + 32k, a refilled one
// from x 64 + 32k. Each frame lies in the 31 columns both readings share; the strip holds them.
inline constexpr int kHoverFrames = 5;
inline constexpr float kHoverStride = 32;
inline constexpr Rect kHoverStrip[5] = {
    {65, 0, 159, 32}, {65, 32, 159, 32}, {65, 64, 159, 32}, {65, 96, 159, 32}, {65, 128, 159, 32},
};
// The columns only one of the two readings holds stay clear, so both read the same picture.
inline constexpr Rect kClearColumn[6] = {
    {64, 0, 1, 160}, {96, 0, 1, 160}, {128, 0, 1, 160}, {160, 0, 1, 160}, {192, 0, 1, 160}, {224, 0, 1, 160},
};

// A gem another picture shows: the still gem of its type drawn unscaled, the cell's top-left at
// (x, y) of that picture's own rectangle. A content check compares it with the cell above.
struct GemSpot {
  float x, y;
  int type;
};
// A grid of such gems, row by row from (x, y), one a `pitch` pixels square, each centred in it.
template <size_t N>
constexpr std::array<GemSpot, N> gemGrid(float x, float y, int columns, float pitch, const int (&types)[N]) {
  std::array<GemSpot, N> out{};
  const float inset = (pitch - kGem[0].size.width) / 2;
  for (size_t i = 0; i < N; ++i) {
    out[i] = GemSpot{x + pitch * float(int(i) % columns) + inset, y + pitch * float(int(i) / columns) + inset, types[i]};
  }
  return out;
}

inline constexpr ArtRect kRects[] = {
    {"gem-0", kGem[0]},
    {"gem-1", kGem[1]},
    {"gem-2", kGem[2]},
    {"gem-3", kGem[3]},
    {"gem-4", kGem[4]},
    {"hover-0", kHoverStrip[0]},
    {"hover-1", kHoverStrip[1]},
    {"hover-2", kHoverStrip[2]},
    {"hover-3", kHoverStrip[3]},
    {"hover-4", kHoverStrip[4]},
    {"clear-column-0", kClearColumn[0]},
    {"clear-column-1", kClearColumn[1]},
    {"clear-column-2", kClearColumn[2]},
    {"clear-column-3", kClearColumn[3]},
    {"clear-column-4", kClearColumn[4]},
    {"clear-column-5", kClearColumn[5]},
};
inline constexpr ArtSheet kSheet = artSheet("Gemboard/Gempieces.png", 256, 256, kRects);

}  // namespace GempiecesArt
