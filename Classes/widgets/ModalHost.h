// ModalHost: what a box or page viewer standing over a layer asks of that layer: to stop taking
// touches while the box is up and to take them again. Whoever adds the box or viewer sets it.
#pragma once

class ModalHost {
 public:
  virtual ~ModalHost() = default;
  // Switches the host layer's own touch input on or off.
  virtual void setHostTouchEnabled(bool on) = 0;
};
