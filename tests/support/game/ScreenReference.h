// ScreenReference: a frame checked against its reviewed picture in the repository, within the
// tolerance that 5-6-5 rounding and moving particles need, with a difference picture on a mismatch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace screens {

// How far a frame may stray from its reference: a pixel differs when a channel is off by more than
// `channel`; the frame passes while no more than `share` of its pixels differ.
struct Tolerance {
  int channel = 24;
  double share = 0.002;
};
// For a frame in which something moves that may stand a frame apart from one run to the next: an
// action started while the action manager steps the others (the orbs flying off bursting gems, a
// pulsing prompt built at the end of a sequence) gets its first step in that frame or the next,
// as its target's address falls in the manager's table.
inline constexpr Tolerance kAnimated{24, 0.01};

struct Difference {
  long differing = 0;  // pixels beyond the channel tolerance
  long pixels = 0;
  // The reference dimmed to grey with the differing pixels in magenta: where to look.
  std::vector<uint8_t> picture;
};

// Two R, G, B, A frames of `w` x `h`, rows from the top.
Difference compare(const std::vector<uint8_t>& reference, const std::vector<uint8_t>& frame, int w, int h,
                   int channel);

// Checks `frame` (R, G, B, A rows from the top) against the reference of `name`. The frame is
// written to `screensDir`/<name>.png either way; on a mismatch the difference goes beside it as
// <name>.diff.png, and a copy waits in `screensDir`/unaccepted/ for scripts/accept-screens.
::testing::AssertionResult matchesReference(const std::string& name, const std::vector<uint8_t>& frame, int w, int h,
                                            const std::string& referenceDir, const std::string& screensDir,
                                            Tolerance tolerance = {});

}  // namespace screens
