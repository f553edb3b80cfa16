// Window: the root view shown on the screen. Finds the view under each new touch, keeps touches
// going to that view until they end, and delivers them with an event between run-loop passes.
#pragma once

#include <cstdint>
#include <map>

#include "ui/View.h"

class Window : public View {
 public:
  ~Window() override;
  static Window* windowWithFrame(Rect frame);

  // Makes this the window that receives input and shows it.
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  static Window* keyWindow();

  // Input from the platform, in window points. `pointer` names the finger or mouse that produced
  // it; each press of a pointer becomes a new Touch. Returns whether the input reached a view.
  bool pointerDown(uint64_t pointer, Point location, double timestamp);
  bool pointerMoved(uint64_t pointer, Point location, double timestamp);
  bool pointerUp(uint64_t pointer, Point location, double timestamp);
  // Cancels every touch in progress (the application resigning active, a view leaving).
  void cancelAllTouches(double timestamp);
  size_t activeTouchCount() const { return active_.size(); }

  // A shown modal view (an alert) takes every touch; otherwise the deepest view under the point.
  View* hitTest(Point p) override;
  // Draws the window's views into the frame about to be shown (`width` x `height` pixels in the
  // framebuffer bound now): the views the engine does not draw, modal views last over a dimmed
  // backdrop. Nothing in GL changes when no view has anything to draw.
  void drawOverlays(int width, int height);

 private:
  void deliver(TouchPhase phase, Touch* touch, double timestamp);

  std::map<uint64_t, Ref<Touch>> active_;
  // The previous tap, for counting taps in quick succession at about the same place.
  Point lastTapLocation_;
  double lastTapTime_ = -1e9;
  int lastTapCount_ = 0;
};
