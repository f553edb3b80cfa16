// The platform's geometry in screen points: point, size, rectangle and the 2D affine transform.
// 32-bit floats throughout, as on the device; rectangles keep the sign of their size as given.
#pragma once

struct Point {
  float x = 0;
  float y = 0;
  constexpr Point() = default;
  constexpr Point(float x_, float y_) : x(x_), y(y_) {}
  bool operator==(const Point&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}
  bool operator==(const Rect&) const = default;

  // Edges of a rectangle with a non-negative size (the view toolkit's frames and bounds).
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
inline Rect RectMake(float x, float y, float w, float h) { return Rect{x, y, w, h}; }

inline constexpr Point PointZero{};
inline constexpr Size SizeZero{};
inline constexpr Rect RectZero{};

// Edges of a rectangle whose size may be negative (the smaller coordinate is the minimum).
float rectMinX(const Rect& r);
float rectMaxX(const Rect& r);
float rectMidX(const Rect& r);
float rectMinY(const Rect& r);
float rectMaxY(const Rect& r);
float rectMidY(const Rect& r);
// The same rectangle with a non-negative size.
Rect rectStandardize(const Rect& r);
// Half-open on the maximum edges, like the platform's containment test.
bool rectContainsPoint(const Rect& r, Point p);
bool rectIntersectsRect(const Rect& a, const Rect& b);
// Empty when the rectangles do not overlap.
Rect rectIntersection(const Rect& a, const Rect& b);
Rect rectUnion(const Rect& a, const Rect& b);
bool rectIsEmpty(const Rect& r);

// The matrix [a b 0; c d 0; tx ty 1] applied to row vectors: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool operator==(const AffineTransform&) const = default;

  static AffineTransform identity() { return {}; }
  static AffineTransform makeTranslation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static AffineTransform makeScale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static AffineTransform makeRotation(float radians);

  bool isIdentity() const { return *this == AffineTransform{}; }
  // Each applies the new step before the existing transform (the platform's order).
  AffineTransform translate(float x, float y) const;
  AffineTransform scale(float sx, float sy) const;
  AffineTransform rotate(float radians) const;
  // This transform followed by `t`.
  AffineTransform concat(const AffineTransform& t) const;
  // A singular transform is returned unchanged.
  AffineTransform invert() const;
};

Point pointApplyAffineTransform(Point p, const AffineTransform& t);
Size sizeApplyAffineTransform(Size s, const AffineTransform& t);
// The bounding box of the transformed corners.
Rect rectApplyAffineTransform(const Rect& r, const AffineTransform& t);
