// The story scene's stand-in: the level's name on screen and the level's end.
#include "story/GameScene.h"

#include "app/Events.h"
#include "audio/SoundPlayer.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "frontend/LevelNode.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "profile/Profile.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/Layer.h"

GameScene::GameScene() = default;

GameScene* GameScene::sceneWithLevel(LevelNode* level) {
  return construct<GameScene>([&](GameScene* g) { return g->initWithLevel(level); });
}

bool GameScene::initWithLevel(LevelNode* level) {
  // Without a level file there is nothing to play.
  if (!Scene::init() || !level || level->lvlfile().empty()) return false;
  level_ = level;
  Log("Story level %@ (%@ %d) stands in for the story mode", level->lvlfile(), level->regionName(), level->levelID());
  addChild(ColorLayer::layerWithColor(tlColor4B{40, 30, 60, 255}), 0);
  if (BitmapFontAtlas* title = BitmapFontAtlas::bitmapFontAtlasWithString(
          Format("%@ %d", level->regionName(), level->levelID()), "Fonts/markerfelt.fnt")) {
    title->setPosition(Point{160, 240});
    addChild(title, 1);
  }
  return true;
}

GameScene::~GameScene() { NotificationCenter::defaultCenter()->removeObserver(this); }

void GameScene::onEnter() {
  Scene::onEnter();
  NotificationCenter::defaultCenter()->addObserver(this, SEL(GameScene::endScene), evt::kEndLevel);
}

void GameScene::onExit() {
  NotificationCenter::defaultCenter()->removeObserver(this, evt::kEndLevel);
  Scene::onExit();
}

void GameScene::endScene(Notification* n) {
  SoundPlayer::sharedPlayer()->stopBackgroundMusic();
  const bool won = n && n->userInfo().boolForKey(key::kWon);
  Profile* profile = Profile::profileManager();
  if (won) {
    const std::string region = Format("%d", level_->regionID());
    if (level_->hasNextLevel()) {
      profile->unlockLevel(level_->levelID() + 1, region);
    } else if (const Value* locked = profile->regionsLocked().find(region); locked && locked->boolValue()) {
      profile->regionsLocked().set(region, Value(false));
      profile->unlockLevel(1, Format("%d", level_->regionID() + 1));
      NotificationCenter::defaultCenter()->postNotification(evt::kRegionUnlocked, this);
    }
    profile->saveProfile();
  }
  if (auto* regionScene = dynamic_cast<RegionMapScene*>(regionScene_)) regionScene->layer()->refreshRegion();
  // Back to the region map below on the stack, which enters again and shows the new unlock.
  Director::sharedDirector()->popScene();
}
