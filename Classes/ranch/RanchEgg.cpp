// The egg: its rocking, its hatch clock and the shake that ends in hatching.
#include "ranch/RanchEgg.h"

#include "tessel2d/IntervalAction.h"

namespace {
// The rocking: five swings of 10 degrees each way, then a rest; a 4 s cycle.
constexpr float kSwingDegrees = 10;
constexpr float kSwingSeconds = 0.1f;
constexpr unsigned kSwings = 5;
constexpr float kRockPause = 3;
}  // namespace

RanchEgg* RanchEgg::ranchEgg(AtlasSpriteManager* spriteManager, Rect withRect, AtlasAnimation* withIdleAnim) {
  return construct<RanchEgg>([&](RanchEgg* e) { return e->initRanchEgg(spriteManager, withRect, withIdleAnim); });
}

bool RanchEgg::initRanchEgg(AtlasSpriteManager* spriteManager, Rect withRect, AtlasAnimation* withIdleAnim) {
  // Not a critter's start: an egg has no hunger sign, no walk and no meal.
  if (!AtlasSprite::initWithRect(withRect, spriteManager) || !withIdleAnim) return false;
  critterRect_ = withRect;
  idleAnim_ = withIdleAnim;
  idleAction_ = RepeatForever::actionWithAction(Animate::actionWithAnimation(idleAnim_, false));
  idleSeq_ = RepeatForever::actionWithAction(Sequence::actions(
      {Repeat::actionWithAction(Sequence::actions({RotateBy::actionWithDuration(kSwingSeconds, -kSwingDegrees),
                                                   RotateBy::actionWithDuration(kSwingSeconds, kSwingDegrees)}),
                                kSwings),
       DelayTime::actionWithDuration(kRockPause)}));
  runAction(idleAction_.get());
  runAction(idleSeq_.get());
  critterState_ = kIdle;
  return true;
}

RanchEgg::~RanchEgg() = default;

void RanchEgg::update(float dt, const FoodList&) {
  hunger_ += dt;
  if (hunger_ >= maxHunger_) {
    // The clock starts again at once, so it cannot run out a second time during the shake.
    hunger_ = 0;
    stopAllActions();
    evolveCritter();
  }
  critterIsDirty_ = true;
}
