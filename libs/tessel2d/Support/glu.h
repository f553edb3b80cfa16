// The two matrix builders of the old GL utility library that the projection and the camera need,
// in single precision. Each multiplies the current matrix.
#pragma once

void gluPerspective(float fovy, float aspect, float zNear, float zFar);
void gluLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
               float upY, float upZ);
