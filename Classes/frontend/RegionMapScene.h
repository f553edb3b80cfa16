// RegionMapScene: the scene that wraps a region's ready-built level-select layer when the player
// opens the region. The story scene is pushed over it and returns to it at the level's end.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Scene.h"

class RegionMapLayer;

class RegionMapScene : public Scene {
 public:
  static RegionMapScene* node() = delete;
  // Autoreleased.
  static RegionMapScene* sceneWithLayer(RegionMapLayer* layer);
  bool initWithLayer(RegionMapLayer* layer);
  RegionMapScene();
  ~RegionMapScene() override;

  // The region's music, on every entry: from the world map and back from a level.
  void onEnterTransitionDidFinish() override;

  RegionMapLayer* layer() const { return layer_.get(); }

 private:
  Ref<RegionMapLayer> layer_;
};
