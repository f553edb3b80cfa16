// Relative luminance of sRGB colours and the contrast between two of them, as legibility is
// judged: the painters that keep captions readable and the test that checks them use the same.
#pragma once

#include <algorithm>
#include <cmath>

namespace content {

// `r`, `g`, `b` from 0 to 1.
inline double relativeLuminance(double r, double g, double b) {
  auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
// Byte channels.
inline double relativeLuminance8(int r, int g, int b) { return relativeLuminance(r / 255.0, g / 255.0, b / 255.0); }

inline double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace content
