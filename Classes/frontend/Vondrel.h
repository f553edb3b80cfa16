// Vondrel: the little hero figure that walks on the spot over the selected place of the world
// map and of every region map.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/AtlasSprite.h"

class Action;

class Vondrel : public AtlasSprite {
 public:
  static constexpr float kFrameDelay = 0.125f;

  static Vondrel* node() = delete;
  // Autoreleased; not added to the manager.
  static Vondrel* vondrelWithRect(Rect rect, AtlasSpriteManager* andAtlas);
  bool initWithRect(Rect rect, AtlasSpriteManager* andAtlas);
  Vondrel();
  ~Vondrel() override;

  AtlasAnimation* vondrelAnimation() const { return vondrelAnimation_.get(); }
  void setVondrelAnimation(AtlasAnimation* a) { vondrelAnimation_ = a; }
  Action* walkAction() const { return walkAction_.get(); }

 private:
  using AtlasSprite::initWithRect;

  Ref<AtlasAnimation> vondrelAnimation_;
  Ref<Action> walkAction_;
};
