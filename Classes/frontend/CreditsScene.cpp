// The credits scene: its one layer, and the textures it leaves behind.
#include "frontend/CreditsScene.h"

#include "tessel2d/TextureMgr.h"

bool CreditsScene::init() {
  if (!Scene::init()) return false;
  layer_ = CreditsLayer::node();
  addChild(layer_.get());
  return true;
}

CreditsScene::~CreditsScene() {
  removeAllChildrenWithCleanup(true);
  layer_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}
