// The ranch critter's step: its fullness clock, its moves between idling, wandering and heading for
// food, the bite and the rest after it, and the shake before it grows.
#include "ranch/RanchCritter.h"

#include <algorithm>
#include <cmath>

#include "art/CrittersArt.h"
#include "foundation/Random.h"
#include "ranch/Food.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"

namespace {

constexpr float kIdleSeconds = 2;
constexpr float kRestSeconds = 5;
constexpr unsigned kEatRepeats = 6;
// Wander walks go at this share of the speed constant.
constexpr float kWanderSpeedShare = 0.5f;
// The shake: three moves around the spot, six times over, then home.
constexpr float kShakeMoves[3] = {0.05f, 0.1f, 0.05f};
// Each round of three moves takes 0.2 s, so six rounds plus the 0.1 s way home make the 1.3 s
// shake.
constexpr unsigned kShakeRepeats = 6;
constexpr float kShakeHome = 0.1f;
constexpr float kShakeReach = 3;

// Squared distance spares a square root. Every threshold it meets is squared as well.
float distanceSquared(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

}  // namespace

RanchCritter* RanchCritter::ranchCritter(AtlasSpriteManager* spriteManager, Rect withRect, AtlasAnimation* withIdleAnim,
                                         AtlasAnimation* andWalkAnim, AtlasAnimation* andEatAnim, float andSpeed) {
  return construct<RanchCritter>([&](RanchCritter* c) {
    return c->initRanchCritter(spriteManager, withRect, withIdleAnim, andWalkAnim, andEatAnim, andSpeed);
  });
}

// The idle and walk animations are required and the eat animation is optional. The rest shows the
// idle frames once, because the dead animation is the idle one. The state starts at kIdle, so the
// first update restarts idling and schedules a wander walk.
bool RanchCritter::initRanchCritter(AtlasSpriteManager* spriteManager, Rect withRect, AtlasAnimation* withIdleAnim,
                                    AtlasAnimation* andWalkAnim, AtlasAnimation* andEatAnim, float andSpeed) {
  if (!AtlasSprite::initWithRect(withRect, spriteManager) || !withIdleAnim || !andWalkAnim) return false;
  critterRect_ = withRect;
  idleAnim_ = withIdleAnim;
  deadAnim_ = withIdleAnim;
  walkAnim_ = andWalkAnim;
  eatAnim_ = andEatAnim;
  // Frames are not put back when an action stops: the next action shows its own at once.
  idleAction_ = RepeatForever::actionWithAction(Animate::actionWithAnimation(idleAnim_, false));
  walkAction_ = RepeatForever::actionWithAction(Animate::actionWithAnimation(walkAnim_, false));
  if (eatAnim_) eatAction_ = Repeat::actionWithAction(Animate::actionWithAnimation(eatAnim_, false), kEatRepeats);
  deadAction_ = Animate::actionWithAnimation(deadAnim_, false);
  runAction(idleAction_.get());
  foodTarget_ = nullptr;
  speed_ = andSpeed;
  hungerIcon_ = AtlasSprite::spriteWithRect(CrittersArt::kHungerIcon, spriteManager);
  hungerTimer_ = 0;
  critterState_ = kIdle;
  return true;
}

RanchCritter::~RanchCritter() = default;

void RanchCritter::setPosition(Point p) {
  AtlasSprite::setPosition(p);
  if (hungerIcon_) hungerIcon_->setPosition(Point{p.x, p.y + kHungerIconOffset});
}

// The fullness clock runs only while hunger equals its maximum exactly. For example, at steps of
// 0.025 s it takes 2400 full steps to reach 60 s. Then hunger drops to 0, the sign shows again and
// the ranch is told to check feeding again.
void RanchCritter::update(float dt, const FoodList& withFoodList) {
  if (hunger_ == maxHunger_) {
    hungerTimer_ += dt;
    if (hungerTimer_ >= kHungryAgainSeconds) {
      hunger_ = 0;
      hungerTimer_ = 0;
      critterIsDirty_ = true;
      if (hungerIcon_) hungerIcon_->setVisible(true);
      if (host_) host_->restartFeedingCheck();
    }
  }
  switch (critterState_) {
    case kIdle:
      // Stopping everything first drops any walk or pending callback. Moving on to kLooking at
      // once makes this case run only one step per idle spell.
      stopAllActions();
      runAction(idleAction_.get());
      runAction(Sequence::actions({DelayTime::actionWithDuration(kIdleSeconds),
                                   CallFunc::actionWithTarget(this, SEL(RanchCritter::switchToFindNewPath))}));
      critterState_ = kLooking;
      break;
    case kWalkingToFood:
      if (Food* food = foodTarget_.get()) {
        // The pellet is held weakly; once it is gone, no bite happens. A bite needs the mouth
        // within about 5.5 points, the square root of 30.
        if (distanceSquared(mouthLocation_, food->position()) < kBiteDistanceSquared) eat(food);
      }
      break;
    case kLooking:
      // This case covers both the 2 s idle wait and each wander walk. A pellet found then cuts
      // either one short, because findFood stops all actions.
      if (!withFoodList.empty()) findFood(withFoodList);
      break;
    case kNewPathWanted:
      findNewPath();
      critterState_ = kLooking;
      break;
    default:
      break;
  }
  // The mouth is recomputed after every step. The next step's bite check and pellet search then
  // use it.
  computeHotSpot();
}

// The pellet is marked as targeted so that no other critter heads for it. The pellet's eaten
// frames lead to foodEaten only if there is a host. The critter's own sequence is the eat cycles,
// then the idle frames once, a 5 s rest, and back to kIdle. Meanwhile kResting keeps update from
// starting anything.
void RanchCritter::eat(Food* food) {
  food->setHasTarget(true);
  if (host_) host_->foodWasFound(this);
  if (hungerIcon_) hungerIcon_->setVisible(false);
  food->setMarkAsDeleted(true);
  if (host_) {
    food->runAction(Sequence::actions(
        {food->eatenAction(), CallFunc::actionWithTarget(this, SEL(RanchCritter::foodEaten))}));
  }
  critterState_ = kResting;
  stopAllActions();
  FiniteTimeAction* rest = Sequence::actions(
      {deadAction_.get(), CallFunc::actionWithTarget(this, SEL(RanchCritter::switchToDead)),
       DelayTime::actionWithDuration(kRestSeconds), CallFunc::actionWithTarget(this, SEL(RanchCritter::switchToIdle))});
  runAction(eatAction_ ? Sequence::actionOne(eatAction_.get(), rest) : rest);
  critterIsDirty_ = true;
}

void RanchCritter::findFood(const FoodList& foodList) {
  Food* nearest = nullptr;
  // Pellets 1000 or more points from the mouth (a squared distance of 1,000,000) are never picked.
  float best = 1000000;
  for (const Ref<Food>& food : foodList) {
    if (food->hasTarget()) continue;
    const float d2 = distanceSquared(mouthLocation_, food->position());
    if (d2 < best) {
      best = d2;
      nearest = food.get();
    }
  }
  // The target is stored even when the critter then stays put, full or already walking. So while
  // full, the critter only keeps a nearest pellet in view.
  foodTarget_ = nearest;
  if (!nearest || critterState_ == kWalkingToFood || hunger_ >= maxHunger_) return;

  const Point pellet = nearest->position();
  faceTowards(pellet.x);
  const float w = critterRect_.size.width, h = critterRect_.size.height;
  const bool facingLeft = scaleX() >= 0;
  // Puts the mouth on the pellet. Suppose a trihorn is 100 by 80, faces left, and the pellet is at
  // (300, 200). The destination is (350, 232), and computeHotSpot there gives a mouth at (300,
  // 200).
  const Point destination{facingLeft ? pellet.x - hotSpot_.x * w : pellet.x + hotSpot_.x * w,
                          pellet.y - hotSpot_.y * h};
  stopAllActions();
  // The time comes from the mouth's distance at kSpeed: 10000 gives 100 points a second. The walk
  // frames run beside the move until playIdleAnim stops both.
  runAction(Sequence::actions({MoveTo::actionWithDuration(std::sqrt(best / speed_), destination),
                               CallFunc::actionWithTarget(this, SEL(RanchCritter::playIdleAnim))}));
  runAction(walkAction_.get());
  critterState_ = kWalkingToFood;
}

// A pen rebuilt or left takes the eaten pellet away as it takes the critter out: a critter
// without a host has nothing left to be fed.
void RanchCritter::foodEaten() {
  if (host_) host_->removeFoodObject();
}

void RanchCritter::findNewPath() {
  if (!host_) return;
  const Rect pen = host_->getRanchDimensions();
  const long x = long(pen.origin.x) + tl_random() % long(pen.size.width);
  // The point falls below the pen's origin y. With origin (20, 300) and size 400 by 200, x runs
  // from 20 to 419 and y from 100 to 299.
  const long y = long(pen.origin.y - pen.size.height) + tl_random() % long(pen.size.height);
  const Point target{float(x), float(y)};
  faceTowards(target.x);
  stopAllActions();
  const float d2 = distanceSquared(target, position());
  // Half the speed constant gives about 71 points a second, the square root of 5000. The walk ends
  // in switchToIdle, which starts a new idle spell on the next step.
  runAction(Sequence::actions({MoveTo::actionWithDuration(std::sqrt(d2 / (speed_ * kWanderSpeedShare)), target),
                               CallFunc::actionWithTarget(this, SEL(RanchCritter::switchToIdle))}));
  runAction(walkAction_.get());
}

void RanchCritter::faceTowards(float x) {
  const float s = std::fabs(scaleX());
  // A negative x scale mirrors the picture to face right. A target level with the critter leaves
  // it facing left.
  setScaleX(x > position().x ? -s : s);
}

void RanchCritter::computeHotSpot() {
  const float s = scaleX() >= 0 ? 1.0f : -1.0f;
  // The offsets use the unscaled picture, as findFood does, so the two always agree on where the
  // mouth is.
  mouthLocation_ = Point{position().x + s * hotSpot_.x * critterRect_.size.width,
                         position().y + hotSpot_.y * critterRect_.size.height};
}

void RanchCritter::switchToIdle() {
  // The hunger sign comes back after a rest only while the critter is still hungry.
  if (hungerIcon_ && hunger_ < maxHunger_) hungerIcon_->setVisible(true);
  critterState_ = kIdle;
}

void RanchCritter::switchToDead() { critterState_ = kResting; }

void RanchCritter::switchToFindNewPath() { critterState_ = kNewPathWanted; }

// Ends a food walk on the idle frames. The state stays kWalkingToFood, so the bite check goes on.
void RanchCritter::playIdleAnim() {
  stopAllActions();
  runAction(idleAction_.get());
}

void RanchCritter::evolveCritter() {
  const Point home = position();
  // Whole points within 3 of home; the spans are taken in doubles, so a position far off the pen
  // (an egg of a high entry number) cannot overflow or leave an empty span.
  const double lx = std::trunc(double(home.x) - kShakeReach), ly = std::trunc(double(home.y) - kShakeReach);
  const int rx = std::max(1, int(std::trunc(double(home.x) + kShakeReach) - lx));
  const int ry = std::max(1, int(std::trunc(double(home.y) + kShakeReach) - ly));
  FiniteTimeAction* moves[3];
  for (int i = 0; i < 3; ++i) {
    // The three points are picked once and repeated in all six rounds. For example, home (100.4,
    // 50.7) gives x in 97 to 102 and y in 47 to 52.
    const double x = lx + tl_rand() % rx;
    const double y = ly + tl_rand() % ry;
    moves[i] = MoveTo::actionWithDuration(kShakeMoves[i], Point{float(x), float(y)});
  }
  runAction(
      Sequence::actions({Repeat::actionWithAction(Sequence::actions({moves[0], moves[1], moves[2]}), kShakeRepeats),
                         MoveTo::actionWithDuration(kShakeHome, home),
                         CallFunc::actionWithTarget(this, SEL(RanchCritter::startEvolution))}));
}

void RanchCritter::startEvolution() {
  // Without a host the shake ends with nothing more.
  if (host_) host_->evolveCritter(this);
}
