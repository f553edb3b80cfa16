// PowerOrb: the glow that flies from a burst gem to its power's button, then removes itself.
#pragma once

#include "tessel2d/Sprite.h"

class PowerOrb : public Sprite {
 public:
  static PowerOrb* node() = delete;
  static PowerOrb* orbWithFile(const std::string& path) { return Sprite::spriteWithFile<PowerOrb>(path); }

  // The end of the flight: stops and leaves the board.
  void deleteMe();
};
