// RegionNode: one region icon on the world map. It owns the region's level-select layer, built in
// advance with the world map, so a region map opens at once.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "tessel2d/AtlasSprite.h"

class LevelNode;
class RegionMapLayer;

class RegionNode : public AtlasSprite {
 public:
  static constexpr float kIconScale = 0.5f;

  static RegionNode* node() = delete;
  // Autoreleased; not added to the manager.
  static RegionNode* regionNodeWithRect(Rect rect, const std::string& andName, AtlasSpriteManager* spriteManager);
  bool initWithRect(Rect rect, const std::string& andName, AtlasSpriteManager* spriteManager);
  RegionNode();
  ~RegionNode() override;

  // Builds the region's level-select layer on its background picture.
  void addLayerWithAtlas(const std::string& atlas, int andID, const std::string& andMusic);
  // The icon joins the region's picture, its number label the region layer.
  void addLevel(LevelNode* level);

  const std::string& rname() const { return rname_; }
  bool locked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }
  RegionMapLayer* layer() const { return layer_.get(); }

 private:
  using AtlasSprite::initWithRect;

  std::string rname_;
  bool locked_ = false;
  Ref<RegionMapLayer> layer_;
};
