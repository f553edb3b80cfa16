// Line and polygon outlines from client vertex arrays.
#include "tessel2d/Primitives.h"

#include <GLES/gl.h>

// Points are passed with stride 0, so an array of them must be tightly packed float pairs.
static_assert(sizeof(Point) == 2 * sizeof(GLfloat), "points are handed to GL as pairs of floats");

void drawLine(Point origin, Point destination) {
  Point vertices[2] = {origin, destination};
  // A client pointer: it is read as memory only while no GL_ARRAY_BUFFER is bound.
  glVertexPointer(2, GL_FLOAT, 0, vertices);
  glEnableClientState(GL_VERTEX_ARRAY);
  glDrawArrays(GL_LINES, 0, 2);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void drawPoly(const Point* points, int count, bool closePolygon) {
  glVertexPointer(2, GL_FLOAT, 0, points);
  glEnableClientState(GL_VERTEX_ARRAY);
  glDrawArrays(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, 0, count);
  glDisableClientState(GL_VERTEX_ARRAY);
}
