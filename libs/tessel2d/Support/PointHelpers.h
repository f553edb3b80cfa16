// Small helpers on the platform's point type, in single precision. Angles are radians here;
// node rotations elsewhere are degrees.
#pragma once

#include <numbers>

#include "graphics/Geometry.h"

// Pi in single precision: every turn from degrees to radians in the engine uses this one value.
inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr Point tlp(float x, float y) { return Point{x, y}; }
constexpr Point tlpAdd(Point a, Point b) { return Point{a.x + b.x, a.y + b.y}; }
constexpr Point tlpSub(Point a, Point b) { return Point{a.x - b.x, a.y - b.y}; }
constexpr Point tlpNeg(Point a) { return Point{-a.x, -a.y}; }
constexpr Point tlpMult(Point a, float s) { return Point{a.x * s, a.y * s}; }
constexpr float tlpDot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// atan2(y, x).
float tlpToAngle(Point p);
float tlpLength(Point p);
// Unguarded: the zero vector gives non-finite components, so callers test for it first.
Point tlpNormalize(Point p);
