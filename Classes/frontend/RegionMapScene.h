// RegionMapScene and RegionMapLayer: a region's level map, the scene a story level is pushed over
// and returns to. The map starts a level's story scene, reads the region's unlocks again when the
// level is over, and tells the player when a new region has opened.
#pragma once

#include <vector>

#include "foundation/Ref.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"

class LevelNode;
class MessageBox;
class Notification;

class RegionMapLayer : public Layer {
 public:
  static constexpr const char* kUnlockText = "You have unlocked a new region";

  static RegionMapLayer* layerWithRegion(int regionID);
  bool initWithRegion(int regionID);
  ~RegionMapLayer() override;

  // Starts the level: its story scene goes over the map and comes back to it.
  void loadLevelPhase2(LevelNode* level);
  // Reads the profile's unlocks again for the region's level icons.
  void refreshRegion();
  // Observer of "EVT_REGION_UNLOCKED".
  void showUnlockMsg(Notification* n);
  void closeUnlockMsg();

  int regionID() const { return regionID_; }
  // How many levels of the region are open, as last read.
  int levelsUnlocked() const { return levelsUnlocked_; }
  int refreshCount() const { return refreshCount_; }
  MessageBox* unlockMsg() const { return unlockMsg_.get(); }

 private:
  int regionID_ = 0;
  int levelsUnlocked_ = 0;
  int refreshCount_ = 0;
  Ref<MessageBox> unlockMsg_;
};

class RegionMapScene : public Scene {
 public:
  static RegionMapScene* sceneWithRegion(int regionID);
  bool initWithRegion(int regionID);

  RegionMapLayer* layer() const { return layer_.get(); }

 private:
  Ref<RegionMapLayer> layer_;
};
