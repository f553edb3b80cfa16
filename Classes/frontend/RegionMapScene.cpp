// The region map's scene: the wrapped layer and the region music.
#include "frontend/RegionMapScene.h"

#include "audio/SoundPlayer.h"
#include "frontend/RegionMapLayer.h"
#include "profile/Profile.h"
#include "tessel2d/TextureMgr.h"

RegionMapScene::RegionMapScene() = default;

RegionMapScene* RegionMapScene::sceneWithLayer(RegionMapLayer* layer) {
  return construct<RegionMapScene>([&](RegionMapScene* s) { return s->initWithLayer(layer); });
}

bool RegionMapScene::initWithLayer(RegionMapLayer* layer) {
  // Fails when the layer is null, so a scene never exists without its layer.
  if (!Scene::init() || !layer) return false;
  layer_ = layer;
  addChild(layer, 1);
  // The layer keeps only a weak link to its host, and each newly built scene replaces the previous
  // one here.
  layer->setHost(this);
  return true;
}

RegionMapScene::~RegionMapScene() {
  // Children go first, then the scene drops its own hold on the layer, so the texture purge below
  // finds as few textures still in use as possible.
  removeAllChildrenWithCleanup(true);
  layer_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

void RegionMapScene::onEnterTransitionDidFinish() {
  // A region with an empty music name keeps whatever music is already playing.
  if (!layer_->backgroundMusic().empty()) SoundPlayer::sharedPlayer()->playBackgroundMusic(layer_->backgroundMusic());
  Profile::profileManager()->correctVolumeSettings();
  Scene::onEnterTransitionDidFinish();
}
