// The region map: a level's story scene pushed over it, the unlocks read again on return, and the
// new-region message.
#include "frontend/RegionMapScene.h"

#include <string>

#include "app/Events.h"
#include "art/HUDArt.h"
#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "frontend/LevelNode.h"
#include "profile/Profile.h"
#include "story/GameScene.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "widgets/MessageBox.h"

namespace {
constexpr int kLevelsPerRegion = 32;
constexpr const char* kFont = "Fonts/markerfelt.fnt";
}  // namespace

// ---------------------------------------------------------------- RegionMapLayer

RegionMapLayer* RegionMapLayer::layerWithRegion(int regionID) {
  return construct<RegionMapLayer>([&](RegionMapLayer* l) { return l->initWithRegion(regionID); });
}

bool RegionMapLayer::initWithRegion(int regionID) {
  if (!Layer::init()) return false;
  regionID_ = regionID;
  addChild(ColorLayer::layerWithColor(tlColor4B{46, 92, 40, 255}), 0);
  if (BitmapFontAtlas* title = BitmapFontAtlas::bitmapFontAtlasWithString(Format("Region %d", regionID), kFont)) {
    title->setPosition(Point{160, 440});
    addChild(title, 1);
  }
  refreshRegion();
  refreshCount_ = 0;
  NotificationCenter::defaultCenter()->addObserver(this, SEL(RegionMapLayer::showUnlockMsg), evt::kRegionUnlocked);
  return true;
}

RegionMapLayer::~RegionMapLayer() {
  NotificationCenter::defaultCenter()->removeObserver(this);
  removeAllChildrenWithCleanup(true);
  unlockMsg_ = nullptr;
}

void RegionMapLayer::loadLevelPhase2(LevelNode* level) {
  GameScene* game = GameScene::sceneWithLevel(level);
  if (!game) return;
  game->setRegionScene(dynamic_cast<RegionMapScene*>(parent_));
  Director::sharedDirector()->pushScene(game);
}

void RegionMapLayer::refreshRegion() {
  Profile* profile = Profile::profileManager();
  const std::string region = Format("%d", regionID_);
  levelsUnlocked_ = 0;
  for (int level = 1; level <= kLevelsPerRegion; ++level) {
    if (profile->isLevelUnlocked(level, region)) ++levelsUnlocked_;
  }
  ++refreshCount_;
}

void RegionMapLayer::showUnlockMsg(Notification*) {
  if (unlockMsg_) return;
  unlockMsg_ = MessageBox::messageBoxWithOk(kUnlockText, Point{160, 240}, Size{250, 250}, HUDArt::kSheet.path,
                                            HUDArt::kPanel);
  addChild(unlockMsg_.get(), 10);
  unlockMsg_->setOkSelector(SEL(RegionMapLayer::closeUnlockMsg));
}

void RegionMapLayer::closeUnlockMsg() {
  if (unlockMsg_) removeChild(unlockMsg_.get(), true);
  unlockMsg_ = nullptr;
}

// ---------------------------------------------------------------- RegionMapScene

RegionMapScene* RegionMapScene::sceneWithRegion(int regionID) {
  return construct<RegionMapScene>([&](RegionMapScene* s) { return s->initWithRegion(regionID); });
}

bool RegionMapScene::initWithRegion(int regionID) {
  if (!Scene::init()) return false;
  layer_ = RegionMapLayer::layerWithRegion(regionID);
  if (!layer_) return false;
  addChild(layer_.get());
  return true;
}
