// The How to Play scene: its one layer, and the textures it leaves behind.
#include "frontend/HelpScene.h"

#include "tessel2d/TextureMgr.h"

bool HelpScene::init() {
  if (!Scene::init()) return false;
  layer_ = HelpLayer::node();
  addChild(layer_.get());
  return true;
}

HelpScene::~HelpScene() {
  removeAllChildrenWithCleanup(true);
  layer_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}
