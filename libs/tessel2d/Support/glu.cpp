// Perspective and look-at matrices, following the GL utility library's definitions.
#include "tessel2d/Support/glu.h"

#include <GLES/gl.h>

#include <cmath>

#include "tessel2d/Support/PointHelpers.h"

namespace {

// A zero-length vector is left as it is rather than divided by zero.
void normalize(float v[3]) {
  float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len == 0) return;
  v[0] /= len;
  v[1] /= len;
  v[2] /= len;
}

void cross(const float a[3], const float b[3], float out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
}  // namespace

void gluPerspective(float fovy, float aspect, float zNear, float zFar) {
  float ymax = zNear * std::tan(fovy * kPi / 360.0f);
  float xmax = ymax * aspect;
  glFrustumf(-xmax, xmax, -ymax, ymax, zNear, zFar);
}

void gluLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
               float upY, float upZ) {
  float f[3] = {eyeX - centerX, eyeY - centerY, eyeZ - centerZ};
  normalize(f);
  float up[3] = {upX, upY, upZ};
  float s[3];
  cross(up, f, s);
  normalize(s);
  float u[3];
  cross(f, s, u);
  normalize(u);

  // Rows S, U, F in GL's column-major layout.
  GLfloat m[16] = {s[0], u[0], f[0], 0, s[1], u[1], f[1], 0, s[2], u[2], f[2], 0, 0, 0, 0, 1};
  glMultMatrixf(m);
  glTranslatef(-eyeX, -eyeY, -eyeZ);
}
