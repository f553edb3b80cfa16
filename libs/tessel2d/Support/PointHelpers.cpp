// Point helpers that need the maths library.
#include "tessel2d/Support/PointHelpers.h"

#include <cmath>

float tlpToAngle(Point p) { return std::atan2(p.y, p.x); }

float tlpLength(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

Point tlpNormalize(Point p) { return tlpMult(p, 1.0f / tlpLength(p)); }
