// Camera actions: interval actions that move a node's look-at camera instead of the node itself.
// OrbitCamera swings the eye over a sphere around the centre recorded at the start.
#pragma once

#include "tessel2d/IntervalAction.h"

class CameraAction : public IntervalAction {
 public:
  // Records the camera's centre, eye and up vector (the node makes its camera on demand).
  void startWithTarget(TesselNode* target) override;
  // This very action played backwards.
  FiniteTimeAction* reverse() override;

 protected:
  float centerXOrig_ = 0, centerYOrig_ = 0, centerZOrig_ = 0;
  float eyeXOrig_ = 0, eyeYOrig_ = 0, eyeZOrig_ = 0;
  float upXOrig_ = 0, upYOrig_ = 0, upZOrig_ = 0;
};

class OrbitCamera : public CameraAction {
 public:
  // Radii in units of the standard eye distance, angles in degrees: the zenith from the camera's
  // Z axis, the azimuth in the X-Y plane from the X axis. A NaN radius, zenith or azimuth means
  // "as the camera stands at the start".
  static OrbitCamera* actionWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                         float angleX, float deltaAngleX);
  bool initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                        float deltaAngleX);

  // The camera's eye relative to its centre: radius (in eye distances), zenith and azimuth (radians).
  void sphericalRadius(float* newRadius, float* zenith, float* azimuth);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  OrbitCamera* copyWithZone() const override;

 private:
  float radius_ = 0, deltaRadius_ = 0;
  float angleZ_ = 0, deltaAngleZ_ = 0;
  float angleX_ = 0, deltaAngleX_ = 0;
  float radZ_ = 0, radDeltaZ_ = 0;
  float radX_ = 0, radDeltaX_ = 0;
};
