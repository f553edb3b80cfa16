// CreditsScene: the credits roll, pushed over the options screen or the main menu; pops itself
// at the roll's end or at a touch.
#pragma once

#include "foundation/Ref.h"
#include "frontend/CreditsLayer.h"
#include "tessel2d/Scene.h"

class CreditsScene : public Scene {
 public:
  static CreditsScene* scene() { return node(); }
  static CreditsScene* node() { return TesselNode::node<CreditsScene>(); }
  bool init() override;
  ~CreditsScene() override;

  CreditsLayer* layer() const { return layer_.get(); }

 private:
  Ref<CreditsLayer> layer_;
};
