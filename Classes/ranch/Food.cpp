// The pellet: its picture by food type and its eaten frames.
#include "ranch/Food.h"

#include "art/RanchSceneArt.h"
#include "tessel2d/IntervalAction.h"

Food* Food::foodWithType(int type, AtlasSpriteManager* spriteManager) {
  return construct<Food>([&](Food* f) { return f->initWithType(type, spriteManager); });
}

bool Food::initWithType(int type, AtlasSpriteManager* spriteManager) {
  const Rect* frames = type == kSweet     ? RanchSceneArt::kSweetPellet
                       : type == kFilling ? RanchSceneArt::kFillingPellet
                                          : nullptr;
  if (!frames || !AtlasSprite::initWithRect(frames[0], spriteManager)) return false;
  foodType_ = type;
  eatenAnim_ = AtlasAnimation::animationWithName("eaten", kEatenFrameDelay);
  for (int i = 0; i < 3; ++i) eatenAnim_->addFrameWithRect(frames[i]);
  // The last crumbs stay on show until the ranch takes the pellet away.
  eatenAction_ = Animate::actionWithAnimation(eatenAnim_.get(), false);
  hasTarget_ = false;
  markAsDeleted_ = false;
  return true;
}

Food::~Food() = default;
