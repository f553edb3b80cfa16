// Camera actions: the recorded start of the camera and the orbit's spherical arithmetic.
#include "tessel2d/CameraAction.h"

#include <cmath>

#include "tessel2d/Camera.h"
#include "tessel2d/Support/PointHelpers.h"
#include "tessel2d/TesselNode.h"

namespace {
}

// Records the camera's centre, eye and up vector as the action starts; OrbitCamera::update later
// swings the eye around the recorded centre.
void CameraAction::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  Camera* camera = target->camera();
  camera->centerX(&centerXOrig_, &centerYOrig_, &centerZOrig_);
  camera->eyeX(&eyeXOrig_, &eyeYOrig_, &eyeZOrig_);
  camera->upX(&upXOrig_, &upYOrig_, &upZOrig_);
}

// Wraps this same action in ReverseTime instead of building a mirrored orbit.
FiniteTimeAction* CameraAction::reverse() { return ReverseTime::actionWithAction(this); }

OrbitCamera* OrbitCamera::actionWithDuration(float t, float radius, float deltaRadius, float angleZ,
                                             float deltaAngleZ, float angleX, float deltaAngleX) {
  return construct<OrbitCamera>([&](OrbitCamera* a) {
    return a->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
  });
}

bool OrbitCamera::initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                   float angleX, float deltaAngleX) {
  IntervalAction::initWithDuration(t);
  radius_ = radius;
  deltaRadius_ = deltaRadius;
  angleZ_ = angleZ;
  deltaAngleZ_ = deltaAngleZ;
  angleX_ = angleX;
  deltaAngleX_ = deltaAngleX;
  // Degrees become radians once, here, so update only adds; 90 degrees gives 90 / 180 * pi = pi/2.
  radDeltaZ_ = deltaAngleZ / 180 * kPi;
  radDeltaX_ = deltaAngleX / 180 * kPi;
  return true;
}

void OrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth) {
  Camera* camera = target_->camera();
  float ex, ey, ez, cx, cy, cz;
  camera->eyeX(&ex, &ey, &ez);
  camera->centerX(&cx, &cy, &cz);
  float x = ex - cx, y = ey - cy, z = ez - cz;
  float r = sqrtf(x * x + y * y + z * z);
  float s = sqrtf(x * x + y * y);
  // Clamping s and r to 1e-8 keeps the divisions below finite when the eye sits on the centre's Z
  // axis or on the centre itself; asinf covers only -pi/2..pi/2, so an eye with negative x is
  // mirrored to pi minus that.
  if (s == 0) s = 1e-8f;
  if (r == 0) r = 1e-8f;
  *zenith = acosf(z / r);
  *azimuth = x < 0 ? kPi - asinf(y / s) : asinf(y / s);
  *newRadius = r / Camera::getZEye();
}

void OrbitCamera::startWithTarget(TesselNode* target) {
  CameraAction::startWithTarget(target);
  float r, zenith, azimuth;
  sphericalRadius(&r, &zenith, &azimuth);
  // The NaN checks need the recorded camera, so this runs after CameraAction::startWithTarget.
  if (std::isnan(radius_)) radius_ = r;
  if (std::isnan(angleZ_)) angleZ_ = zenith / kPi * 180;
  if (std::isnan(angleX_)) angleX_ = azimuth / kPi * 180;
  radZ_ = angleZ_ / 180 * kPi;
  radX_ = angleX_ / 180 * kPi;
}

void OrbitCamera::update(float t) {
  // The radius grows linearly with t; with radius 1, deltaRadius 1 and t 0.5, the eye sits 1.5 eye
  // distances out.
  float r = (radius_ + deltaRadius_ * t) * Camera::getZEye();
  float za = radZ_ + radDeltaZ_ * t;
  float xa = radX_ + radDeltaX_ * t;
  float i = centerXOrig_ + sinf(za) * cosf(xa) * r;
  float j = centerYOrig_ + sinf(za) * sinf(xa) * r;
  float k = centerZOrig_ + cosf(za) * r;
  target_->camera()->setEyeX(i, j, k);
}

// A copy made after start carries the angles and radius filled in from the camera, not the NaNs.
OrbitCamera* OrbitCamera::copyWithZone() const {
  auto* copy = new OrbitCamera();
  copy->initWithDuration(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
  return copy;
}
