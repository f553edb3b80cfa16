// Screen geometry in points: point, size and rectangle, as the view toolkit and the engine use them.
// Float components; view coordinates have the origin at the top-left with y down.
#pragma once

#include <cmath>

struct Point {
  float x = 0;
  float y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;
  bool operator==(const Rect&) const = default;

  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  float width() const { return size.width; }
  float height() const { return size.height; }
  // Half-open on the far edges, so neighbouring rectangles never both contain a point.
  bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
};

inline Point PointMake(float x, float y) { return Point{x, y}; }
inline Size SizeMake(float w, float h) { return Size{w, h}; }
inline Rect RectMake(float x, float y, float w, float h) { return Rect{{x, y}, {w, h}}; }

inline constexpr Point PointZero{};
inline constexpr Size SizeZero{};
inline constexpr Rect RectZero{};
