// GameScene: the story scene as far as the maps need it until the story mode itself arrives: it
// is pushed over a region map with the chosen level, names the level on screen, and at
// "EVT_END_LEVEL" records the level's unlocks, refreshes the region map and returns to it.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Scene.h"

class LevelNode;
class Notification;

class GameScene : public Scene {
 public:
  // Autoreleased.
  static GameScene* sceneWithLevel(LevelNode* level);
  bool initWithLevel(LevelNode* level);
  GameScene();
  ~GameScene() override;

  // The region-map scene to return to; not retained (it stays on the scene stack below).
  void setRegionScene(Scene* scene) { regionScene_ = scene; }
  Scene* regionScene() const { return regionScene_; }
  LevelNode* level() const { return level_.get(); }

  void onEnter() override;
  void onExit() override;
  // "won": the next level (or the next region) opens and is saved; either way the region map
  // is refreshed and becomes the running scene again.
  void endScene(Notification* n);

 private:
  Ref<LevelNode> level_;
  Scene* regionScene_ = nullptr;
};
