// SplashScene: the title screen the program opens with.
#pragma once

#include "tessel2d/Scene.h"

class SplashScene : public Scene {
 public:
  static SplashScene* node() { return TesselNode::node<SplashScene>(); }
};
