// The story scene: building and starting a level, the pause panel, the background picture, the
// level's three endings and a warp to another level file.
#include "story/GameScene.h"

#include <optional>

#include "common/Events.h"
#include "audio/SoundPlayer.h"
#include "board/GemPuzzle.h"
#include "entities/PlayerEntity.h"
#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "frontend/LevelNode.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "profile/Profile.h"
#include "story/EndLevelLayer.h"
#include "story/HUD.h"
#include "story/PauseLayer.h"
#include "tessel2d/Director.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Sprite.h"
#include "tessel2d/TextureMgr.h"
#include "world/ScrollingWorld.h"

GameScene* GameScene::sceneWithLevel(LevelNode* level) {
  return construct<GameScene>([&](GameScene* s) { return s->initWithLevel(level); });
}

bool GameScene::initWithLevel(LevelNode* level) {
  if (!Scene::init() || !level) return false;
  node_ = level;
  Profile* profile = Profile::profileManager();
  profile->initializeStatsStoryMode();

  puzzle_ = GemPuzzle::puzzleWithStoryMode();
  world_ = ScrollingWorld::node();
  hud_ = HUD::hudWithStoryMode();
  pauseLayer_ = PauseLayer::node();
  if (!puzzle_ || !world_ || !hud_ || !pauseLayer_) return false;
  // In this order, so the HUD draws over the world and takes touches before it.
  addChild(puzzle_.get(), 1);
  addChild(world_.get(), 2);
  world_->setWorldParent(this);
  addChild(hud_.get(), 2);
  hud_->setPauseHost(this);
  addChild(pauseLayer_.get(), 3);
  pauseLayer_->setHost(this);
  pauseLayer_->setVisible(false);

  endLvlLayer_ = EndLevelLayer::node();

  // A level that cannot be played is refused (the world says why): the scene is not made, and
  // the region map stays where the player was.
  if (!world_->loadLevel(level->lvlfile())) return false;

  NotificationCenter* nc = NotificationCenter::defaultCenter();
  nc->addObserver(this, SEL(GameScene::endScene), evt::kEndLevel);
  nc->addObserver(this, SEL(GameScene::puzzleModeMatch), evt::kPzlModeMatch);

  if (world_->pages() && world_->pages()->count() > 0) {
    world_->startLevelWithTutorial();
  } else {
    world_->startLevelWithPause(profile->getStartingTime());
  }
  return true;
}

GameScene::~GameScene() {
  NotificationCenter::defaultCenter()->removeObserver(this);
  // A part someone still holds must not call back into a scene that is gone.
  if (world_) world_->setWorldParent(nullptr);
  if (hud_) hud_->setPauseHost(nullptr);
  if (pauseLayer_) pauseLayer_->setHost(nullptr);
  removeAllChildrenWithCleanup(true);
  puzzle_ = nullptr;
  world_ = nullptr;
  pauseLayer_ = nullptr;
  hud_ = nullptr;
  endLvlLayer_ = nullptr;
  // The level's textures go with it.
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

// ---------------------------------------------------------------- touches and pause

void GameScene::setPartsTouchEnabled(bool enabled) {
  puzzle_->setIsTouchEnabled(enabled);
  world_->setIsTouchEnabled(enabled);
  hud_->setIsTouchEnabled(enabled);
}

void GameScene::lockTouch() { setPartsTouchEnabled(false); }

void GameScene::unlockTouch() { setPartsTouchEnabled(true); }

void GameScene::showPauseMenu() {
  // A paused director would freeze the map the scene is returning to.
  if (world_->levelComplete() || leaving_) return;
  pauseLayer_->setVisible(true);
  setPartsTouchEnabled(false);
  Director::sharedDirector()->pause();
}

void GameScene::hidePauseMenu() {
  pauseLayer_->setVisible(false);
  setPartsTouchEnabled(true);
  // Opened while the game waited for a lesson's button, the panel returns to that wait.
  if (!hud_->holdsGame()) Director::sharedDirector()->resume();
}

// ---------------------------------------------------------------- the level's parts

void GameScene::puzzleModeMatch(Notification* n) {
  // The profile has already counted the match's points.
  int type = int(n->userInfo().intForKey(key::kType));
  hud_->updatePowerBar(Profile::profileManager()->getAbilityPoints(type), 1.0f, type);
}

void GameScene::applyBackgroundImage(const std::string& file) {
  Sprite* sprite = Sprite::spriteWithFile(file);
  if (!sprite) return;
  // Stretched over the world band above the board.
  sprite->setScaleX(1.25f);
  sprite->setScaleY(0.78125f);
  sprite->setPosition(Point{160, 380});
  addChild(sprite, 1);
  background_ = sprite;
}

void GameScene::fadeBackgroundImage() {
  if (background_) background_->runAction(FadeTo::actionWithDuration(1.0f, 0));
}

// ---------------------------------------------------------------- endings

void GameScene::endSceneInvokeFacebook() {
  if (leaving_) return;
  Profile* profile = Profile::profileManager();
  const int level = node_->levelID(), region = node_->regionID();
  const bool best = profile->insertScoreForLevel(level, region);
  std::optional<Dictionary> post;
  if (best) {
    post = Dictionary{{key::kScore, profile->score()},
                      {key::kLevel, level},
                      {key::kRegion, node_->regionName()},
                      {key::kMode, "story"}};
  }
  NotificationCenter::defaultCenter()->postNotification(
      evt::kOpenFeintStoryScore, this, Dictionary{{key::kScore, profile->score()}, {key::kLevel, level}});
  endLvlLayer_->initWithHighScore(profile->getScoreForLevel(level, region), post);
  addChild(endLvlLayer_.get(), 2);
}

void GameScene::endSceneInvokeGameOver() {
  if (leaving_) return;
  hud_->dropLessons();
  hud_->setPauseHost(nullptr);
  removeChild(hud_.get(), true);
  fadeBackgroundImage();
  world_->fadeOut();
  puzzle_->fadeOut();

  int reason = 0;
  PlayerEntity* hero = world_->getPlayer();
  if (hero && hero->health() <= 0) {
    reason = 1;
  } else if (hero && hero->position().y < world_->groundLevel()) {
    reason = 2;
  }
  endLvlLayer_->initWithGameOver(reason);
  addChild(endLvlLayer_.get(), 2);
}

void GameScene::endSceneInvokeLevel(const std::string& file) {
  // The world may still step once between the request to leave and the director's switch: a
  // level that is being left does not start another.
  if (leaving_) return;
  // The exit fires inside the old world's own frame step: it leaves the scene now, and the pool
  // lets go of it only once that step has returned.
  ScrollingWorld* old = world_.get();
  old->setWorldParent(nullptr);
  removeChild(old, true);
  autoreleased(retained(old));

  world_ = ScrollingWorld::node();
  addChild(world_.get(), 2);
  world_->setWorldParent(this);
  world_->loadLevel(file);
  // The HUD draws after the new world again.
  reorderChild(hud_.get(), 2);
  world_->startLevelWithPause(0);
}

void GameScene::endScene(Notification* n) {
  // Two requests can arrive before the next frame (two fingers on Done, a quick double tap): the
  // scene has already left the stack after the first, and a second pop would empty it.
  if (leaving_) return;
  leaving_ = true;
  // Quit from the pause panel may come while a lesson holds the game paused.
  hud_->dropLessons();
  const bool won = n->userInfo().boolForKey(key::kWon);
  SoundPlayer::sharedPlayer()->stopBackgroundMusic();
  Profile* profile = Profile::profileManager();
  const std::string region = Format("%d", node_->regionID());

  if (won && node_->hasNextLevel()) {
    profile->unlockLevel(node_->levelID() + 1, region);
    profile->saveProfile();
  } else if (won) {
    // The map of regions is keyed by 0-based index: this region's number names the next one.
    Value* locked = profile->regionsLocked().find(region);
    if (locked && locked->boolValue()) {
      profile->regionsLocked().set(region, false);
      profile->unlockLevel(1, Format("%d", node_->regionID() + 1));
      NotificationCenter::defaultCenter()->postNotification(evt::kRegionUnlocked, this);
    }
    // Saved at once like any other won level, so a new region and a beaten region boss are not
    // lost to a crash before the next save.
    profile->saveProfile();
  }

  if (regionScene_ && regionScene_->layer()) regionScene_->layer()->refreshRegion();
  Director* director = Director::sharedDirector();
  director->popScene();
  // The map is on top of the stack again after the pop; replacing it by itself keeps it.
  if (regionScene_) director->replaceScene(regionScene_);
}
