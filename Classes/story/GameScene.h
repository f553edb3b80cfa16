// GameScene: the scene of one story level. It holds the level's gem board, scrolling world, HUD
// and pause panel, and it is where the level is left: it stores the score, shows the end-of-level
// or game-over panel, records the unlocks of a won level, refreshes the region map and returns to
// it.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "story/PauseHost.h"
#include "tessel2d/Scene.h"
#include "world/WorldParent.h"

class EndLevelLayer;
class GemPuzzle;
class HUD;
class LevelNode;
class Notification;
class PauseLayer;
class RegionMapScene;
class ScrollingWorld;
class Sprite;

class GameScene : public Scene, public WorldParent, public PauseHost {
 public:
  static GameScene* node() = delete;
  // Autoreleased; builds the level's parts and starts it.
  static GameScene* sceneWithLevel(LevelNode* level);
  bool initWithLevel(LevelNode* level);
  ~GameScene() override;

  // The scene to return to; not retained.
  void setRegionScene(RegionMapScene* scene) { regionScene_ = scene; }
  RegionMapScene* regionScene() const { return regionScene_; }
  void setBackground(Sprite* background) { background_ = background; }
  Sprite* background() const { return background_; }

  void unlockTouch() override;
  void lockTouch() override;
  void hidePauseMenu() override;
  // Refused once the level's end has begun or the level is being left.
  void showPauseMenu() override;
  // One colour matched: its power bar shows the profile's points.
  void puzzleModeMatch(Notification* n);
  // "EVT_END_LEVEL": records a won level's unlocks, refreshes the region map and leaves. The level
  // is left once: later requests, and the world's end and warp calls, are then ignored.
  void endScene(Notification* n);
  void endSceneInvokeFacebook() override;
  void endSceneInvokeLevel(const std::string& file) override;
  void endSceneInvokeGameOver() override;
  void fadeBackgroundImage();
  void applyBackgroundImage(const std::string& file) override;

  GemPuzzle* puzzle() const { return puzzle_.get(); }
  ScrollingWorld* world() const { return world_.get(); }
  HUD* hud() const { return hud_.get(); }
  LevelNode* level() const { return node_; }
  EndLevelLayer* endLvlLayer() const { return endLvlLayer_.get(); }
  PauseLayer* pauseLayer() const { return pauseLayer_.get(); }

 private:
  void setPartsTouchEnabled(bool enabled);

  Ref<GemPuzzle> puzzle_;
  Ref<ScrollingWorld> world_;
  Ref<HUD> hud_;
  Sprite* background_ = nullptr;
  LevelNode* node_ = nullptr;
  RegionMapScene* regionScene_ = nullptr;
  Ref<EndLevelLayer> endLvlLayer_;
  Ref<PauseLayer> pauseLayer_;
  bool leaving_ = false;
};
