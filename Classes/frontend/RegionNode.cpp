// The region icon and the region layer it owns.
#include "frontend/RegionNode.h"

#include "frontend/LevelNode.h"
#include "frontend/RegionMapLayer.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/LabelAtlas.h"

RegionNode::RegionNode() = default;

RegionNode* RegionNode::regionNodeWithRect(Rect rect, const std::string& andName, AtlasSpriteManager* spriteManager) {
  return construct<RegionNode>([&](RegionNode* n) { return n->initWithRect(rect, andName, spriteManager); });
}

bool RegionNode::initWithRect(Rect rect, const std::string& andName, AtlasSpriteManager* spriteManager) {
  if (!AtlasSprite::initWithRect(rect, spriteManager)) return false;
  rname_ = andName;
  // Every region icon is drawn at half size on the world map.
  setScale(kIconScale);
  return true;
}

RegionNode::~RegionNode() {
  // Actions stop before the layer is released, so no running action outlives this icon.
  stopAllActions();
  layer_ = nullptr;
}

void RegionNode::addLayerWithAtlas(const std::string& atlas, int andID, const std::string& andMusic) {
  // Any earlier layer is replaced. The Ref keeps the new layer alive for the icon's whole life,
  // across every scene that later wraps it.
  layer_ = RegionMapLayer::layerWithAtlas(atlas, andID, andMusic);
}

void RegionNode::addLevel(LevelNode* level) {
  // Levels added before addLayerWithAtlas, or null levels, are silently dropped.
  if (!layer_ || !level) return;
  // The icon becomes a child of the layer's background atlas, so it is drawn in that picture's
  // batch.
  layer_->backgroundAtlas()->addChild(level, 0);
  // The number label is not one of that atlas's sprites, so it joins the layer itself.
  if (LabelAtlas* label = level->lblLvlNumber()) layer_->addChild(label, 0);
}
