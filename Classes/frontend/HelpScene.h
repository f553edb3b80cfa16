// HelpScene: the How to Play screen, pushed over the options screen; holds the topic menu.
#pragma once

#include "foundation/Ref.h"
#include "frontend/HelpLayer.h"
#include "tessel2d/Scene.h"

class HelpScene : public Scene {
 public:
  static HelpScene* scene() { return node(); }
  static HelpScene* node() { return TesselNode::node<HelpScene>(); }
  bool init() override;
  ~HelpScene() override;

  HelpLayer* layer() const { return layer_.get(); }

 private:
  Ref<HelpLayer> layer_;
};
