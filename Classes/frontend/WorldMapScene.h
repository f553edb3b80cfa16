// WorldMapScene: the world map's scene, built anew on every entry so the map file is read again
// and the locks come fresh from the profile.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Scene.h"

class MapLayer;

class WorldMapScene : public Scene {
 public:
  static constexpr int kContentTag = 1;

  static WorldMapScene* node();
  bool init() override;
  WorldMapScene();
  ~WorldMapScene() override;

  MapLayer* content() const { return content_.get(); }

 private:
  Ref<MapLayer> content_;
};
