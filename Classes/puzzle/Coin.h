// Coin: the spinning pickup of the puzzle mode and the ranch. It carries its worth in coin units
// and a removal flag; its owner moves, fades, collects and sweeps it.
#pragma once

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/AtlasSprite.h"

class Action;
class AtlasSpriteManager;

class Coin : public AtlasSprite {
 public:
  static constexpr const char* kSheetFile = "Sprites/Pickups/coins.png";
  // Seconds per frame of the spin.
  static constexpr float kFrameDelay = 0.15f;

  static Coin* node() = delete;
  // Autoreleased. `type` is the value asked for: 5, 10, 15 or 20; any other shows the 5-coin and
  // is worth 1. Not added to the manager: the owner adds it.
  static Coin* coinWithType(int type, Point andPosition, AtlasSpriteManager* spriteManager);
  bool initWithType(int type, Point andPosition, AtlasSpriteManager* spriteManager);
  ~Coin() override;

  int value() const { return value_; }
  void setValue(int value) { value_ = value; }
  bool flagged() const { return flagged_; }
  void setFlagged(bool flagged) { flagged_ = flagged; }
  // The last step of the owner's sequences: the owner's sweep removes the coin.
  void flagDeleted() { flagged_ = true; }

  AtlasAnimation* idleAnim() const { return idleAnim_.get(); }
  Action* idleAction() const { return idleAction_.get(); }

 private:
  int value_ = 0;
  bool flagged_ = false;
  Ref<AtlasAnimation> idleAnim_;
  Ref<Action> idleAction_;
};
