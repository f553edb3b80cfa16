// The camera's default view and how it is applied to the model-view matrix.
#include "tessel2d/Camera.h"

#include <GLES/gl.h>

#include "foundation/Format.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/ClassName.h"
#include "tessel2d/Support/glu.h"

// e.g. a display 480 high gives an eye distance of about 415.0.
float Camera::getZEye() { return Director::sharedDirector()->displaySize().height / 1.1566f; }

bool Camera::init() {
  restore();
  return true;
}

std::string Camera::description() const {
  return Format("<%s = %08X | center = (%.2f,%.2f,%.2f)>", tlClassName(this), tlAddress32(this), centerX_, centerY_,
                centerZ_);
}

void Camera::restore() {
  // By default the eye sits straight above the display's centre and looks down the z axis with y
  // up; e.g. 320 x 480 puts the eye at (160, 240, about 415.0).
  Size s = Director::sharedDirector()->displaySize();
  eyeX_ = s.width / 2;
  eyeY_ = s.height / 2;
  eyeZ_ = getZEye();
  centerX_ = s.width / 2;
  centerY_ = s.height / 2;
  centerZ_ = 0;
  upX_ = 0;
  upY_ = 1;
  upZ_ = 0;
  // Because dirty_ is cleared, locate leaves the matrix alone until one of the setters is called.
  dirty_ = false;
}

void Camera::locate() {
  if (!dirty_) return;
  // The camera's view replaces whatever the ancestors and the orientation turn applied.
  glLoadIdentity();
  int orientation = Director::sharedDirector()->deviceOrientation();
  // The rotation for the device orientation is applied before the look-at, because the identity
  // load above discarded the turn already on the matrix; portrait needs none.
  switch (orientation) {
    case kOrientationLandscapeLeft:
      glRotatef(-90, 0, 0, 1);
      break;
    case kOrientationLandscapeRight:
      glRotatef(90, 0, 0, 1);
      break;
    case kOrientationPortraitUpsideDown:
      glRotatef(-180, 0, 0, 1);
      break;
    default:
      break;
  }
  gluLookAt(eyeX_, eyeY_, eyeZ_, centerX_, centerY_, centerZ_, upX_, upY_, upZ_);
  // This offset is applied only in the two landscape orientations, after the look-at.
  if (orientation == kOrientationLandscapeLeft || orientation == kOrientationLandscapeRight) {
    glTranslatef(-80, 80, 0);
  }
}

void Camera::setEyeX(float x, float y, float z) {
  eyeX_ = x;
  eyeY_ = y;
  eyeZ_ = z;
  // Any call marks the camera as moved, even one that sets the values it already had.
  dirty_ = true;
}

void Camera::setCenterX(float x, float y, float z) {
  centerX_ = x;
  centerY_ = y;
  centerZ_ = z;
  dirty_ = true;
}

void Camera::setUpX(float x, float y, float z) {
  upX_ = x;
  upY_ = y;
  upZ_ = z;
  dirty_ = true;
}

// The pointers are written without a check, so each must be valid.
void Camera::eyeX(float* x, float* y, float* z) const {
  *x = eyeX_;
  *y = eyeY_;
  *z = eyeZ_;
}

void Camera::centerX(float* x, float* y, float* z) const {
  *x = centerX_;
  *y = centerY_;
  *z = centerZ_;
}

void Camera::upX(float* x, float* y, float* z) const {
  *x = upX_;
  *y = upY_;
  *z = upZ_;
}
