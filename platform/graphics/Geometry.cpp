// The platform's geometry: rectangle edges and set operations, affine transform algebra.
// Float arithmetic in the order the platform used, so results compare exactly in tests.
#include "graphics/Geometry.h"

#include <algorithm>
#include <cmath>

// Using both origin and origin + size handles negative sizes: Rect(10, 0, -4, 1) spans x from 6 to
// 10.
float rectMinX(const Rect& r) { return std::min(r.origin.x, r.origin.x + r.size.width); }
float rectMaxX(const Rect& r) { return std::max(r.origin.x, r.origin.x + r.size.width); }
// Origin plus half the size gives the centre for either sign of width.
float rectMidX(const Rect& r) { return r.origin.x + r.size.width * 0.5f; }
float rectMinY(const Rect& r) { return std::min(r.origin.y, r.origin.y + r.size.height); }
float rectMaxY(const Rect& r) { return std::max(r.origin.y, r.origin.y + r.size.height); }
float rectMidY(const Rect& r) { return r.origin.y + r.size.height * 0.5f; }

Rect rectStandardize(const Rect& r) {
  return Rect(rectMinX(r), rectMinY(r), std::fabs(r.size.width), std::fabs(r.size.height));
}

// Only a zero side counts as empty; a negative size does not.
bool rectIsEmpty(const Rect& r) { return r.size.width == 0 || r.size.height == 0; }

bool rectContainsPoint(const Rect& r, Point p) {
  // A point on the maximum edge is outside, so two rectangles sharing an edge never both contain
  // it.
  return p.x >= rectMinX(r) && p.x < rectMaxX(r) && p.y >= rectMinY(r) && p.y < rectMaxY(r);
}

bool rectIntersectsRect(const Rect& a, const Rect& b) {
  return !rectIsEmpty(rectIntersection(a, b));
}

Rect rectIntersection(const Rect& a, const Rect& b) {
  float x0 = std::max(rectMinX(a), rectMinX(b));
  float y0 = std::max(rectMinY(a), rectMinY(b));
  float x1 = std::min(rectMaxX(a), rectMaxX(b));
  float y1 = std::min(rectMaxY(a), rectMaxY(b));
  // Rectangles that only touch give x1 == x0, which yields RectZero.
  if (x1 <= x0 || y1 <= y0) return RectZero;
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect rectUnion(const Rect& a, const Rect& b) {
  // An empty rectangle does not widen the union; the other one is returned with a non-negative
  // size.
  if (rectIsEmpty(a)) return rectStandardize(b);
  if (rectIsEmpty(b)) return rectStandardize(a);
  float x0 = std::min(rectMinX(a), rectMinX(b));
  float y0 = std::min(rectMinY(a), rectMinY(b));
  float x1 = std::max(rectMaxX(a), rectMaxX(b));
  float y1 = std::max(rectMaxY(a), rectMaxY(b));
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::makeRotation(float radians) {
  float s = std::sin(radians), c = std::cos(radians);
  // With x' = cos x - sin y and y' = sin x + cos y, a positive angle turns counter-clockwise in a
  // y-up space.
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::translate(float x, float y) const {
  // The translation is applied to points first, then the existing transform.
  return makeTranslation(x, y).concat(*this);
}
AffineTransform AffineTransform::scale(float sx, float sy) const { return makeScale(sx, sy).concat(*this); }
AffineTransform AffineTransform::rotate(float radians) const { return makeRotation(radians).concat(*this); }

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  // The row-vector product this x t, so a point goes through this transform first and then through
  // t.
  return {a * t.a + b * t.c,           a * t.b + b * t.d,           c * t.a + d * t.c,
          c * t.b + d * t.d,           tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::invert() const {
  float det = a * d - b * c;
  // Dividing by a zero determinant would give infinities, so a singular transform comes back as it
  // was.
  if (det == 0) return *this;
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The inverse translation is the negated old translation passed through the inverse linear part.
  return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point pointApplyAffineTransform(Point p, const AffineTransform& t) {
  return Point(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

Size sizeApplyAffineTransform(Size s, const AffineTransform& t) {
  // Sizes ignore translation, and a rotation or flip can make either component negative.
  return Size(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

Rect rectApplyAffineTransform(const Rect& r, const AffineTransform& t) {
  float x0 = rectMinX(r), y0 = rectMinY(r), x1 = rectMaxX(r), y1 = rectMaxY(r);
  // All four corners are transformed because a rotation can move the extremes to any corner.
  Point p[4] = {pointApplyAffineTransform({x0, y0}, t), pointApplyAffineTransform({x1, y0}, t),
                pointApplyAffineTransform({x0, y1}, t), pointApplyAffineTransform({x1, y1}, t)};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Point& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}
