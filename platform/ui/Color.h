// Color: a view colour of four floats 0..1 (not premultiplied), with the named colours the
// view toolkit's callers ask for.
#pragma once

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;

  bool isClear() const { return a <= 0; }
  Color withAlpha(float alpha) const { return Color(r, g, b, a * alpha); }

  static constexpr Color clear() { return Color(0, 0, 0, 0); }
  static constexpr Color white() { return Color(1, 1, 1, 1); }
  static constexpr Color black() { return Color(0, 0, 0, 1); }
  static constexpr Color blue() { return Color(0, 0, 1, 1); }
  static constexpr Color red() { return Color(1, 0, 0, 1); }
  static constexpr Color lightGray() { return Color(2.0f / 3, 2.0f / 3, 2.0f / 3, 1); }
  static constexpr Color darkGray() { return Color(1.0f / 3, 1.0f / 3, 1.0f / 3, 1); }
};
