// The map figure and its endless two-frame walk.
#include "frontend/Vondrel.h"

#include "art/MapIconsArt.h"
#include "tessel2d/Action.h"
#include "tessel2d/IntervalAction.h"

Vondrel::Vondrel() = default;

Vondrel* Vondrel::vondrelWithRect(Rect rect, AtlasSpriteManager* andAtlas) {
  return construct<Vondrel>([&](Vondrel* v) { return v->initWithRect(rect, andAtlas); });
}

bool Vondrel::initWithRect(Rect rect, AtlasSpriteManager* andAtlas) {
  if (!AtlasSprite::initWithRect(rect, andAtlas)) return false;
  // Each of the two walk frames is shown for kFrameDelay seconds.
  vondrelAnimation_ = AtlasAnimation::animationWithName("vondrel_map", kFrameDelay);
  vondrelAnimation_->addFrameWithRect(MapIconsArt::kFigureWalk1);
  vondrelAnimation_->addFrameWithRect(MapIconsArt::kFigureWalk2);
  // The animation is registered with the sprite under its name.
  addAnimation(vondrelAnimation_.get());
  walkAction_ = RepeatForever::actionWithAction(Animate::actionWithAnimation(vondrelAnimation_.get(), true));
  // walkAction_ holds the repeating walk, which runs from creation until the destructor stops
  // every action.
  runAction(walkAction_.get());
  return true;
}

// The walk never ends on its own, so it is stopped here.
Vondrel::~Vondrel() { stopAllActions(); }
