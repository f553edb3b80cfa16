// Camera: a look-at viewpoint (eye, centre, up) of one node. Untouched it changes nothing; once
// moved, it replaces the model-view matrix with its own view each time its node is transformed.
#pragma once

#include "foundation/Object.h"

class Camera : public Object {
 public:
  // The eye's distance from the screen at which the default 3D view shows the display 1:1.
  static float getZEye();

  Camera() = default;
  bool init();
  std::string description() const override;

  // Back to the default view; the camera is then no longer applied.
  void restore();
  // Applies the view to the model-view matrix when the camera has been moved.
  void locate();

  void setEyeX(float x, float y, float z);
  void setCenterX(float x, float y, float z);
  void setUpX(float x, float y, float z);
  void eyeX(float* x, float* y, float* z) const;
  void centerX(float* x, float* y, float* z) const;
  void upX(float* x, float* y, float* z) const;

  bool dirty() const { return dirty_; }
  void setDirty(bool d) { dirty_ = d; }

 private:
  float eyeX_ = 0, eyeY_ = 0, eyeZ_ = 0;
  float centerX_ = 0, centerY_ = 0, centerZ_ = 0;
  float upX_ = 0, upY_ = 0, upZ_ = 0;
  bool dirty_ = false;
};
