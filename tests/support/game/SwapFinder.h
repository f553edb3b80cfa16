// The swap a player looks for on the gem board: two neighbouring gems whose exchange lines up
// three or more. Header-only, so the benchmarks (built without the tests) play with it too.
#pragma once

#include <optional>
#include <utility>

#include "board/Gem.h"
#include "board/GemPuzzle.h"

struct Swap {
  int from, to;
  int type;  // the type the swap lines up
};

// One that lines up `wanted`, else the first that lines up anything (every one when `wanted` is
// -1); none while a gem is missing or on its way out.
inline std::optional<Swap> findSwap(const GemPuzzle* board, int wanted = -1) {
  constexpr int W = GemPuzzle::kColumns, H = GemPuzzle::kRows;
  int grid[W * H];
  for (int s = 0; s < W * H; ++s) {
    const Gem* g = board->pieceAt(s);
    if (!g || g->deleted()) return std::nullopt;
    grid[s] = g->getType();
  }
  auto run = [&](int s, int dc, int dr) {
    const int c0 = s % W, r0 = s / W;
    int n = 1;
    for (int sign : {1, -1}) {
      for (int k = 1;; ++k) {
        const int c = c0 + sign * dc * k, r = r0 + sign * dr * k;
        if (c < 0 || c >= W || r < 0 || r >= H || grid[r * W + c] != grid[s]) break;
        ++n;
      }
    }
    return n;
  };
  std::optional<Swap> any;
  for (int a = 0; a < W * H; ++a) {
    for (int b : {a % W < W - 1 ? a + 1 : -1, a / W < H - 1 ? a + W : -1}) {
      if (b < 0) continue;
      std::swap(grid[a], grid[b]);
      for (int s : {a, b}) {
        if (run(s, 1, 0) < 3 && run(s, 0, 1) < 3) continue;
        if (grid[s] == wanted) {
          std::swap(grid[a], grid[b]);
          return Swap{a, b, wanted};
        }
        if (!any) any = Swap{a, b, grid[s]};
      }
      std::swap(grid[a], grid[b]);
      if (any && wanted == -1) return any;
    }
  }
  return any;
}
