// Scene: the root of what the director shows, a window-sized node whose transforms are the
// identity at position (0, 0).
#pragma once

#include "tessel2d/TesselNode.h"

class Scene : public TesselNode {
 public:
  static Scene* node() { return TesselNode::node<Scene>(); }
  bool init() override;
};
