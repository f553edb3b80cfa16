// Outline drawing with the current colour and matrix (the game's debug drawing of triggers,
// platforms and projectiles). They touch no GL state besides the vertex array they use.
#pragma once

#include "graphics/Geometry.h"

void drawLine(Point origin, Point destination);
// A closed outline (line loop) when `closePolygon` is set, else an open line strip.
void drawPoly(const Point* points, int count, bool closePolygon);
