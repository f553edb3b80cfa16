// The world map's scene and its one layer.
#include "frontend/WorldMapScene.h"

#include "frontend/MapLayer.h"
#include "tessel2d/TextureMgr.h"

// The destructor drops the layer tree and content_ before sweeping textures, so the textures only
// this scene used are no longer held when unused ones are removed.
WorldMapScene::WorldMapScene() = default;

WorldMapScene* WorldMapScene::node() { return TesselNode::node<WorldMapScene>(); }

bool WorldMapScene::init() {
  if (!Scene::init()) return false;
  content_ = MapLayer::node();
  if (!content_) return false;
  addChild(content_.get(), 1, kContentTag);
  return true;
}

WorldMapScene::~WorldMapScene() {
  removeAllChildrenWithCleanup(true);
  content_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}
