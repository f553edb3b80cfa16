// PowerButton: one of the five power buttons of the HUD, a sprite of "HUD/HUD.png" with three
// overlays of its own (lock, glow, infinity mark) that its owner adds to the same batch.
#pragma once

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/AtlasSprite.h"

class FiniteTimeAction;
class AtlasSpriteManager;

class PowerButton : public AtlasSprite {
 public:
  static PowerButton* node() = delete;
  // Autoreleased; the overlays are not added anywhere: the owner adds them to `manager`.
  static PowerButton* buttonWithPos(Point pos, Rect rect, AtlasSpriteManager* manager);
  bool initWithPos(Point pos, Rect rect, AtlasSpriteManager* manager);
  ~PowerButton() override;

  // Restarts the glow: 1.6 s of the two-frame animation with a scale pulse, then nothing.
  void highlight();
  void setInfinite(bool infinite);
  bool infinite() const { return infinite_; }
  // Flips the lock and shows the lock overlay exactly while locked.
  void toggleLock();
  // Hides the infinity mark with the button; shows it with the button only when infinite.
  void setVisible(bool visible) override;

  int power() const { return power_; }
  void setPower(int power) { power_ = power; }
  bool locked() const { return locked_; }
  // The flag alone; the lock overlay keeps its look.
  void setLocked(bool locked) { locked_ = locked; }
  int powerLevel() const { return powerLevel_; }
  void setPowerLevel(int level) { powerLevel_ = level; }

  AtlasSprite* lockImg() const { return lockImg_.get(); }
  AtlasSprite* glowImg() const { return glowImg_.get(); }
  AtlasSprite* infImg() const { return infImg_.get(); }

 private:
  int power_ = 0;
  bool locked_ = false;
  bool infinite_ = false;
  int powerLevel_ = 0;
  Ref<AtlasSprite> lockImg_;
  Ref<AtlasSprite> glowImg_;
  Ref<AtlasSprite> infImg_;
  Ref<FiniteTimeAction> glowAction_;
};
