// Food: a pellet the player has dropped into the ranch pen. It lies until a critter bites, then plays
// its eaten frames while the ranch layer feeds the eater and takes the pellet away.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/AtlasSprite.h"

class FiniteTimeAction;
class AtlasSpriteManager;

class Food : public AtlasSprite {
 public:
  // Food types: the hunger a pellet gives its eater.
  static constexpr int kSweet = 10;
  static constexpr int kFilling = 20;
  static constexpr float kEatenFrameDelay = 0.5f;

  static Food* node() = delete;
  // Autoreleased; nullptr for a type other than kSweet or kFilling. Not added to the manager: the
  // owner adds it.
  static Food* foodWithType(int type, AtlasSpriteManager* spriteManager);
  bool initWithType(int type, AtlasSpriteManager* spriteManager);
  ~Food() override;

  bool hasTarget() const { return hasTarget_; }
  void setHasTarget(bool on) { hasTarget_ = on; }
  int foodType() const { return foodType_; }
  void setFoodType(int type) { foodType_ = type; }
  // The eaten frames, played once (1.5 s); the eater runs it, followed by the ranch's resolution.
  FiniteTimeAction* eatenAction() const { return eatenAction_.get(); }
  bool markAsDeleted() const { return markAsDeleted_; }
  void setMarkAsDeleted(bool on) { markAsDeleted_ = on; }

 private:
  bool hasTarget_ = false;
  int foodType_ = 0;
  Ref<AtlasAnimation> eatenAnim_;
  Ref<FiniteTimeAction> eatenAction_;
  bool markAsDeleted_ = false;
};
