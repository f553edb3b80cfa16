// Screen: the device's one display, 320 x 480 points in portrait.
#pragma once

#include "ui/Geometry.h"

class Screen {
 public:
  static Screen* mainScreen();
  Rect bounds() const { return RectMake(0, 0, 320, 480); }
  // The whole screen: the status bar is never drawn on this platform.
  Rect applicationFrame() const { return bounds(); }
};
