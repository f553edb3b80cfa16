// ScreenReference: a frame checked against its reviewed picture in the repository, pixel for pixel,
// with a difference picture on a mismatch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace screens {

// A frame matches its reference only when every pixel is the same. Nothing looser is needed: the
// frames came out bit-identical in the sanitizer build and a Release build, run after run, once the
// action manager stopped stepping its targets in the order of their addresses. Nothing looser is
// safe either: what a tolerance lets differ is the size of what it hides (on the HUD a digit is 260
// to 300 pixels, a button moved by 3 points 660 to 1,000, of 153,600).
struct Difference {
  long differing = 0;  // pixels with any channel off
  int largest = 0;     // the largest difference of a channel
  long pixels = 0;
  // The reference dimmed to grey with the differing pixels in magenta: where to look.
  std::vector<uint8_t> picture;
};

// Two R, G, B, A frames of `w` x `h`, rows from the top; alpha is not compared.
Difference compare(const std::vector<uint8_t>& reference, const std::vector<uint8_t>& frame, int w, int h);

// Whether `frame` (R, G, B, A rows from the top) matches the reference of `name`, writing nothing:
// the verdict of matchesReference, for tests of the comparison itself.
::testing::AssertionResult sameAsReference(const std::string& name, const std::vector<uint8_t>& frame, int w, int h,
                                           const std::string& referenceDir);

// Checks `frame` against the reference of `name`. The frame is written to `screensDir`/<name>.png
// either way; on a mismatch the difference goes beside it as <name>.diff.png, and a copy waits in
// `screensDir`/unaccepted/ for scripts/accept-screens.
::testing::AssertionResult matchesReference(const std::string& name, const std::vector<uint8_t>& frame, int w, int h,
                                            const std::string& referenceDir, const std::string& screensDir);

}  // namespace screens
