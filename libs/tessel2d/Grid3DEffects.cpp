// The 3D grid effects' vertex maths. Each update starts from the undisturbed mesh, so the shape
// depends only on the time (and, for the shake, on `rand`).
#include "tessel2d/Grid3DEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/Assert.h"
#include "foundation/Random.h"
#include "tessel2d/Support/PointHelpers.h"

int tlGridJitter(int range) {
  // A zero range returns before the draw, which keeps `% (range * 2)` from taking a remainder by
  // zero.
  if (range == 0) return 0;
  // The remainder spans 2 x range values and subtracting range centres them: for range 5, a draw
  // whose remainder by 10 is 7 gives 7 - 5 = 2.
  return tl_rand() % (range * 2) - range;
}

// ================================================================ Waves3D

Waves3D* Waves3D::actionWithWaves(int waves, float amplitude, tlGridSize gridSize, float d) {
  return construct<Waves3D>([&](Waves3D* a) { return a->initWithWaves(waves, amplitude, gridSize, d); });
}

bool Waves3D::initWithWaves(int waves, float amplitude, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  waves_ = waves;
  amplitude_ = amplitude;
  // A rate of 1 gives full amplitude when the effect runs alone; the amplitude wrappers overwrite
  // it through setAmplitudeRate before each update.
  amplitudeRate_ = 1.0f;
  return true;
}

void Waves3D::update(float t) {
  // Corners run 0..gx and 0..gy inclusive, so a 2 x 2 grid has 9 of them.
  for (int i = 0; i <= gridSize_.x; ++i) {
    for (int j = 0; j <= gridSize_.y; ++j) {
      tlVertex3F v = originalVertex(tlg(i, j));
      // Only depth changes. The phase 2πt·waves runs through `waves` full cycles over the action,
      // and (x + y)·0.01 makes corners with equal x + y rise together. With waves 2 at t = 0.125
      // the phase is π/2, so a corner at (50, 50) gains sin(π/2 + 1) ≈ 0.54 times the amplitude.
      v.z += sinf(kPi * t * float(waves_) * 2 + (v.x + v.y) * 0.01f) * amplitude_ * amplitudeRate_;
      setVertex(tlg(i, j), v);
    }
  }
}

// A copy is rebuilt from the stored parameters: an amplitude changed through setAmplitude carries
// over, but amplitudeRate starts again at 1.
Waves3D* Waves3D::copyWithZone() const {
  auto* copy = new Waves3D();
  copy->initWithWaves(waves_, amplitude_, gridSize_, duration_);
  return copy;
}

// ================================================================ FlipX3D, FlipY3D

FlipX3D* FlipX3D::actionWithDuration(float d) {
  return construct<FlipX3D>([&](FlipX3D* a) { return a->initWithDuration(d); });
}

// The size is fixed at 1 x 1 and passed to GridAction's version directly.
bool FlipX3D::initWithDuration(float d) { return GridAction::initWithSize(tlg(1, 1), d); }

bool FlipX3D::initWithSize(tlGridSize gridSize, float d) {
  // Both flips move only the four corners of a single cell.
  if (gridSize.x != 1 || gridSize.y != 1) raiseException("FlipX3D", "Grid size must be (1,1)");
  return GridAction::initWithSize(gridSize, d);
}

void FlipX3D::update(float t) {
  // mz = sin(πt) peaks at t = 0.5 and sets the depth. mx = cos(πt/2) falls from 1 to 0 and sets
  // how far the two edges have crossed.
  float angle = kPi * t;
  float mz = sinf(angle);
  angle = angle / 2.0f;
  float mx = cosf(angle);

  tlVertex3F v0 = originalVertex(tlg(1, 1));
  tlVertex3F v1 = originalVertex(tlg(0, 0));
  float x0 = v0.x, x1 = v1.x, x;
  tlGridSize a, b, c, d;
  // In an unflipped mesh the corner at (1, 1) lies right of (0, 0). If the original mesh is
  // mirrored, column 1 is on the left, so the roles swap and x is taken from (0, 0).
  if (x0 > x1) {
    a = tlg(0, 0);  // left
    b = tlg(0, 1);
    c = tlg(1, 0);  // right
    d = tlg(1, 1);
    x = x0;
  } else {
    c = tlg(0, 0);
    d = tlg(0, 1);
    a = tlg(1, 0);
    b = tlg(1, 1);
    x = x1;
  }
  // For a width of 480 at t = 0.5: mx ≈ 0.707, so dx ≈ 140.6, and dz = |floor(120)| = 120. The
  // left corners go to x 140.6 and come 120 forward; the right corners go to 339.4 and 120 back.
  // At t = 1, dx equals x and the edges have swapped.
  float dx = x - x * mx;
  float dz = fabsf(floorf(x * mz / 4.0f));

  tlVertex3F v = originalVertex(a);
  // Left corners are placed at dx itself, while the right corners below are shifted back from
  // their original x.
  v.x = dx;
  v.z += dz;
  setVertex(a, v);
  v = originalVertex(b);
  v.x = dx;
  v.z += dz;
  setVertex(b, v);
  v = originalVertex(c);
  v.x -= dx;
  v.z -= dz;
  setVertex(c, v);
  v = originalVertex(d);
  v.x -= dx;
  v.z -= dz;
  setVertex(d, v);
}

FlipX3D* FlipX3D::copyWithZone() const {
  auto* copy = new FlipX3D();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

FlipY3D* FlipY3D::actionWithDuration(float d) {
  return construct<FlipY3D>([&](FlipY3D* a) { return a->initWithDuration(d); });
}

void FlipY3D::update(float t) {
  float angle = kPi * t;
  float mz = sinf(angle);
  angle = angle / 2.0f;
  float my = cosf(angle);

  tlVertex3F v0 = originalVertex(tlg(1, 1));
  tlVertex3F v1 = originalVertex(tlg(0, 0));
  float y0 = v0.y, y1 = v1.y, y;
  tlGridSize a, b, c, d;
  // (1, 1) above (0, 0) means an upright mesh. Otherwise row 1 is the bottom and y is taken from
  // (0, 0).
  if (y0 > y1) {
    a = tlg(0, 0);  // bottom
    b = tlg(1, 0);
    c = tlg(0, 1);  // top
    d = tlg(1, 1);
    y = y0;
  } else {
    a = tlg(0, 1);
    b = tlg(1, 1);
    c = tlg(0, 0);
    d = tlg(1, 0);
    y = y1;
  }
  // This is FlipX3D's arithmetic with height in place of width: for a height of 320 at t = 0.5, dy
  // ≈ 93.7 and dz = 80.
  float dy = y - y * my;
  float dz = fabsf(floorf(y * mz / 4.0f));

  tlVertex3F v = originalVertex(a);
  v.y = dy;
  v.z += dz;
  setVertex(a, v);
  v = originalVertex(b);
  v.y = dy;
  v.z += dz;
  setVertex(b, v);
  v = originalVertex(c);
  v.y -= dy;
  v.z -= dz;
  setVertex(c, v);
  v = originalVertex(d);
  v.y -= dy;
  v.z -= dz;
  setVertex(d, v);
}

FlipY3D* FlipY3D::copyWithZone() const {
  auto* copy = new FlipY3D();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

// ================================================================ Lens3D

Lens3D* Lens3D::actionWithPosition(Point position, float radius, tlGridSize gridSize, float d) {
  return construct<Lens3D>([&](Lens3D* a) { return a->initWithPosition(position, radius, gridSize, d); });
}

bool Lens3D::initWithPosition(Point position, float radius, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  position_ = position;
  radius_ = radius;
  // The exponent that flattens the bulge, also used to scale its depth.
  lensEffect_ = 0.7f;
  // Any centre other than (-1, -1) therefore differs on the first update, so the mesh is shaped at
  // once.
  lastPosition_ = Point{-1, -1};
  return true;
}

void Lens3D::update(float) {
  // The time is unused: the bulge is static and is recomputed only when the centre changes through
  // setPosition.
  if (position_.x == lastPosition_.x && position_.y == lastPosition_.y) return;
  for (int i = 0; i <= gridSize_.x; ++i) {
    for (int j = 0; j <= gridSize_.y; ++j) {
      tlVertex3F v = originalVertex(tlg(i, j));
      Point vect = tlpSub(position_, Point{v.x, v.y});
      float r = tlpLength(vect);
      // Radius 100, corner 36 away: 64 / 100 = 0.64, 0.64^0.7 ≈ 0.732, so newR ≈ 73.2 and z rises
      // by about 51.2.
      if (r < radius_) {
        r = radius_ - r;
        float preLog = r / radius_;
        // This keeps logf finite when the ratio comes out as zero.
        if (preLog == 0) preLog = 0.001f;
        float l = logf(preLog) * lensEffect_;
        float newR = expf(l) * radius_;
        // A corner exactly at the centre gets no depth, since its direction cannot be normalised.
        if (tlpLength(vect) > 0) {
          vect = tlpNormalize(vect);
          Point newVect = tlpMult(vect, newR);
          v.z += tlpLength(newVect) * lensEffect_;
        }
      }
      // Corners outside the radius are written too, which clears depth left over from an earlier
      // centre.
      setVertex(tlg(i, j), v);
    }
  }
  lastPosition_ = position_;
}

// The copy starts with lensEffect at 0.7 again and with a reset last position, so it shapes its
// mesh on its first update.
Lens3D* Lens3D::copyWithZone() const {
  auto* copy = new Lens3D();
  copy->initWithPosition(position_, radius_, gridSize_, duration_);
  return copy;
}

// ================================================================ Ripple3D

Ripple3D* Ripple3D::actionWithPosition(Point position, float radius, int waves, float amplitude, tlGridSize gridSize,
                                       float d) {
  return construct<Ripple3D>(
      [&](Ripple3D* a) { return a->initWithPosition(position, radius, waves, amplitude, gridSize, d); });
}

bool Ripple3D::initWithPosition(Point position, float radius, int waves, float amplitude, tlGridSize gridSize,
                                float d) {
  if (!initWithSize(gridSize, d)) return false;
  position_ = position;
  radius_ = radius;
  waves_ = waves;
  amplitude_ = amplitude;
  amplitudeRate_ = 1.0f;
  return true;
}

void Ripple3D::update(float t) {
  for (int i = 0; i <= gridSize_.x; ++i) {
    for (int j = 0; j <= gridSize_.y; ++j) {
      tlVertex3F v = originalVertex(tlg(i, j));
      float r = tlpLength(tlpSub(position_, Point{v.x, v.y}));
      if (r < radius_) {
        r = radius_ - r;
        // The rate falls from 1 at the centre to 0 at the rim: at half the radius, (50 / 100)² =
        // 0.25.
        float rate = powf(r / radius_, 2);
        // Here r is the distance in from the rim, so r·0.1 shifts the phase with the distance and
        // forms rings.
        v.z += sinf(t * kPi * float(waves_) * 2 + r * 0.1f) * amplitude_ * amplitudeRate_ * rate;
      }
      setVertex(tlg(i, j), v);
    }
  }
}

Ripple3D* Ripple3D::copyWithZone() const {
  auto* copy = new Ripple3D();
  copy->initWithPosition(position_, radius_, waves_, amplitude_, gridSize_, duration_);
  return copy;
}

// ================================================================ Shaky3D

Shaky3D* Shaky3D::actionWithRange(int range, bool shakeZ, tlGridSize gridSize, float d) {
  return construct<Shaky3D>([&](Shaky3D* a) { return a->initWithRange(range, shakeZ, gridSize, d); });
}

bool Shaky3D::initWithRange(int range, bool shakeZ, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  randrange_ = range;
  shakeZ_ = shakeZ;
  return true;
}

// The time is unused. Each call draws fresh offsets around the original corners, so the shaking
// never drifts.
void Shaky3D::update(float) {
  for (int i = 0; i <= gridSize_.x; ++i) {
    for (int j = 0; j <= gridSize_.y; ++j) {
      tlVertex3F v = originalVertex(tlg(i, j));
      v.x += float(tlGridJitter(randrange_));
      v.y += float(tlGridJitter(randrange_));
      if (shakeZ_) v.z += float(tlGridJitter(randrange_));
      setVertex(tlg(i, j), v);
    }
  }
}

Shaky3D* Shaky3D::copyWithZone() const {
  auto* copy = new Shaky3D();
  copy->initWithRange(randrange_, shakeZ_, gridSize_, duration_);
  return copy;
}

// ================================================================ Liquid

Liquid* Liquid::actionWithWaves(int waves, float amplitude, tlGridSize gridSize, float d) {
  return construct<Liquid>([&](Liquid* a) { return a->initWithWaves(waves, amplitude, gridSize, d); });
}

bool Liquid::initWithWaves(int waves, float amplitude, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  waves_ = waves;
  amplitude_ = amplitude;
  amplitudeRate_ = 1.0f;
  return true;
}

void Liquid::update(float t) {
  // The border corners are never written, so the outline of the mesh stays put.
  for (int i = 1; i < gridSize_.x; ++i) {
    for (int j = 1; j < gridSize_.y; ++j) {
      tlVertex3F v = originalVertex(tlg(i, j));
      float phase = kPi * t * float(waves_) * 2;
      // Each axis wobbles by a phase that depends on its own coordinate.
      v.x = v.x + sinf(phase + v.x * 0.01f) * amplitude_ * amplitudeRate_;
      v.y = v.y + sinf(phase + v.y * 0.01f) * amplitude_ * amplitudeRate_;
      setVertex(tlg(i, j), v);
    }
  }
}

Liquid* Liquid::copyWithZone() const {
  auto* copy = new Liquid();
  copy->initWithWaves(waves_, amplitude_, gridSize_, duration_);
  return copy;
}

// ================================================================ Waves

Waves* Waves::actionWithWaves(int waves, float amplitude, bool horizontal, bool vertical, tlGridSize gridSize,
                              float d) {
  return construct<Waves>(
      [&](Waves* a) { return a->initWithWaves(waves, amplitude, horizontal, vertical, gridSize, d); });
}

bool Waves::initWithWaves(int waves, float amplitude, bool horizontal, bool vertical, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  waves_ = waves;
  amplitude_ = amplitude;
  amplitudeRate_ = 1.0f;
  horizontal_ = horizontal;
  vertical_ = vertical;
  return true;
}

void Waves::update(float t) {
  // The phase depends only on t, so it is computed once per update.
  float phase = kPi * t * float(waves_) * 2;
  for (int i = 0; i <= gridSize_.x; ++i) {
    for (int j = 0; j <= gridSize_.y; ++j) {
      tlVertex3F v = originalVertex(tlg(i, j));
      // `vertical` moves corners sideways by a wave that varies with y, and `horizontal` moves
      // them up and down by one that varies with x. Either or both may be on.
      if (vertical_) v.x = v.x + sinf(phase + v.y * 0.01f) * amplitude_ * amplitudeRate_;
      if (horizontal_) v.y = v.y + sinf(phase + v.x * 0.01f) * amplitude_ * amplitudeRate_;
      setVertex(tlg(i, j), v);
    }
  }
}

Waves* Waves::copyWithZone() const {
  auto* copy = new Waves();
  copy->initWithWaves(waves_, amplitude_, horizontal_, vertical_, gridSize_, duration_);
  return copy;
}

// ================================================================ Twirl

Twirl* Twirl::actionWithPosition(Point position, int twirls, float amplitude, tlGridSize gridSize, float d) {
  return construct<Twirl>([&](Twirl* a) { return a->initWithPosition(position, twirls, amplitude, gridSize, d); });
}

bool Twirl::initWithPosition(Point position, int twirls, float amplitude, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  setPosition(position);
  twirls_ = twirls;
  amplitude_ = amplitude;
  amplitudeRate_ = 1.0f;
  return true;
}

void Twirl::update(float t) {
  Point c = position_;
  for (int i = 0; i <= gridSize_.x; ++i) {
    for (int j = 0; j <= gridSize_.y; ++j) {
      tlVertex3F v = originalVertex(tlg(i, j));
      // r is measured in grid cells from the grid's middle, not from the twirl position, so the
      // middle corner never turns.
      Point avg{float(i) - float(gridSize_.x) / 2.0f, float(j) - float(gridSize_.y) / 2.0f};
      float r = tlpLength(avg);
      float amp = 0.1f * amplitude_ * amplitudeRate_;
      // cos(π/2 + θ) is -sin θ, so the angle is 0 at t = 0 and, for whole twirls, at t = 1. On a
      // 10 x 10 grid with amplitude 1, corner (0, 0) has r ≈ 7.07 and amp 0.1, giving a peak of
      // about 0.71 radians.
      float a = r * cosf(kPi / 2.0f + t * kPi * float(twirls_) * 2) * amp;
      // Together with the next line, this rotates the corner's offset from c by -a.
      float dx = sinf(a) * (v.y - c.y) + cosf(a) * (v.x - c.x);
      float dy = cosf(a) * (v.y - c.y) - sinf(a) * (v.x - c.x);
      v.x = c.x + dx;
      v.y = c.y + dy;
      setVertex(tlg(i, j), v);
    }
  }
}

Twirl* Twirl::copyWithZone() const {
  auto* copy = new Twirl();
  copy->initWithPosition(position_, twirls_, amplitude_, gridSize_, duration_);
  return copy;
}

// ================================================================ PageTurn3D

void PageTurn3D::update(float t) {
  // The cone's apex stays at y = -100 for the first quarter of the action, then sinks as 500·(t -
  // 0.25)², reaching about -381 at t = 1.
  float tt = std::max(0.0f, t - 0.25f);
  float deltaAy = tt * tt * 500;
  float ay = -100 - deltaAy;
  // θ falls from π/2 to 0 as sqrt(t), so the cone closes fastest at the start. At t = 0, sin θ = 1
  // and cos θ = 0, and every corner maps back onto itself.
  float deltaTheta = -kPi / 2.0f * sqrtf(t);
  float theta = kPi / 2.0f + deltaTheta;
  float sinTheta = sinf(theta);
  float cosTheta = cosf(theta);

  for (int i = 0; i <= gridSize_.x; ++i) {
    for (int j = 0; j <= gridSize_.y; ++j) {
      tlVertex3F p = originalVertex(tlg(i, j));
      // R is the corner's distance from the apex at (0, ay). alpha is its angle from the axis, and
      // beta spreads that angle round the narrower cone.
      float R = sqrtf(p.x * p.x + (p.y - ay) * (p.y - ay));
      float r = R * sinTheta;
      float alpha = asinf(p.x / R);
      // At t = 0.25, θ = π/4 and ay = -100. The corner (100, 0) gets R ≈ 141.4, r = 100, alpha =
      // π/4 and beta ≈ 1.11, which gives x ≈ 89.6, curl ≈ 55.6, y ≈ 2.1 and z ≈ 0.39.
      float beta = alpha / sinTheta;
      float cosBeta = cosf(beta);
      // At the end of the turn the cone has closed (sin theta is 0): the page has rolled into
      // the line x = 0 and the curl's depth is 0, not the 0 x infinity the formula would give.
      float curl = r == 0 ? 0 : r * (1 - cosBeta);
      // Past half a turn round the cone, a corner is pinned to x = 0 and kept at the minimum
      // depth.
      if (double(beta) <= std::numbers::pi) {
        p.x = r * sinf(beta);
      } else {
        p.x = 0;
      }
      p.y = R + ay - curl * sinTheta;
      if (double(beta) <= std::numbers::pi) {
        // Depth is kept at least 0.001 above the page plane.
        p.z = std::max(curl * cosTheta / 100.0f, 0.001f);
      } else {
        p.z = 0.001f;
      }
      setVertex(tlg(i, j), p);
    }
  }
}

PageTurn3D* PageTurn3D::copyWithZone() const {
  auto* copy = new PageTurn3D();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}
