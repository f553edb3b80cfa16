// Feeds presses to a window as the platform does (one touch per press, kept until release), so
// they reach the director's GL view, the touch dispatcher and the layers. Locations are view
// points, origin top-left; `fromGL` turns an engine point (origin bottom-left) into one.
#pragma once

#include <cstdint>

#include "graphics/Geometry.h"

class VirtualClock;
class Window;

class TouchInjector {
 public:
  // Timestamps come from `clock` when given.
  explicit TouchInjector(Window* window, const VirtualClock* clock = nullptr) : window_(window), clock_(clock) {}
  void setWindow(Window* window) { window_ = window; }

  // Each answers whether the input reached a view. `pointer` tells fingers apart.
  bool down(Point viewPoint, uint64_t pointer = 1);
  bool move(Point viewPoint, uint64_t pointer = 1);
  bool up(Point viewPoint, uint64_t pointer = 1);
  void tap(Point viewPoint, uint64_t pointer = 1);
  void cancelAll();

  // The view point of an engine point on the 320 x 480 portrait screen.
  static Point fromGL(Point glPoint) { return Point{glPoint.x, 480 - glPoint.y}; }

 private:
  double now() const;
  Window* window_;
  const VirtualClock* clock_;
};
