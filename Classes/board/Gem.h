// Gem: one piece of the gem board, an atlas sprite of "Gemboard/Gempieces.png" that knows its
// type (a power index), its slot, whether it is selected and whether a resolution removed it.
#pragma once

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/AtlasSprite.h"

class Action;
class AtlasSpriteManager;

class Gem : public AtlasSprite {
 public:
  enum State : int { kIdle = 0, kHover = 1 };

  static Gem* node() = delete;
  // Autoreleased and not added to the atlas: the board adds it.
  static Gem* gemWithRect(Rect rect, AtlasSpriteManager* atlas, int type);
  using AtlasSprite::initWithRect;
  bool initWithRect(Rect rect, AtlasSpriteManager* atlas, int type);
  ~Gem() override;

  int gemID() const { return gemID_; }
  void setGemID(int slot) { gemID_ = slot; }
  int gemState() const { return gemState_; }
  // Runs the still image for idle and the looping hover for a selected gem; the same state again
  // changes nothing.
  void setGemState(int state);
  bool deleted() const { return deleted_; }
  // A deleted gem is hidden until the refill brings it back.
  void setDeleted(bool deleted);
  int getType() const { return gemType_; }
  // Re-types a removed gem for the refill.
  void resetType(Rect rect, int type);

  Action* idleAction() const { return idleAction_.get(); }
  Action* hoverAction() const { return hoverAction_.get(); }

 private:
  // The hover frames stand to the right of the still image; `gap` is the extra texel a new gem
  // skips before its first frame.
  void buildActions(Rect rect, float gap);

  int gemType_ = 0;
  int gemID_ = 0;
  int gemState_ = kIdle;
  Ref<Action> idleAction_;
  Ref<Action> hoverAction_;
  bool deleted_ = false;
};
