// RanchCritter: one animal of the ranch pen. It idles, wanders to random points of the pen, walks
// its mouth to the nearest free pellet while hungry, eats and rests, is full after enough pellets,
// turns hungry again a minute later and shakes before the ranch puts its next stage in its place.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "foundation/WeakRef.h"
#include "ranch/Food.h"
#include "ranch/RanchHost.h"
#include "tessel2d/AtlasSprite.h"

class Action;
class AtlasSpriteManager;
class FiniteTimeAction;

class RanchCritter : public AtlasSprite {
 public:
  // What a step does, by critterState.
  enum State : int {
    kResting = 0,        // eating, then resting: nothing
    kIdle = 1,           // start idling, wander off 2 s later
    kWalkingToFood = 2,  // bite once the mouth is on the pellet
    kLooking = 3,        // head for the nearest free pellet
    kNewPathWanted = 4,  // start a wander walk
  };
  static constexpr float kHungryAgainSeconds = 60;
  // A bite needs the mouth this close to the pellet (squared points).
  static constexpr float kBiteDistanceSquared = 30;
  // The hunger sign stands this far above the critter.
  static constexpr float kHungerIconOffset = 45;

  static RanchCritter* node() = delete;
  // Autoreleased; not added to the manager: the ranch adds the critter and its hunger icon.
  static RanchCritter* ranchCritter(AtlasSpriteManager* spriteManager, Rect withRect, AtlasAnimation* withIdleAnim,
                                    AtlasAnimation* andWalkAnim, AtlasAnimation* andEatAnim, float andSpeed);
  // `andEatAnim` may be null: such a critter never eats.
  bool initRanchCritter(AtlasSpriteManager* spriteManager, Rect withRect, AtlasAnimation* withIdleAnim,
                        AtlasAnimation* andWalkAnim, AtlasAnimation* andEatAnim, float andSpeed);
  ~RanchCritter() override;

  // The ranch whose pen the animal walks, set by the ranch when it puts the animal in the pen and
  // cleared when it takes the animal out; an animal without one eats, wanders and grows no further.
  void setHost(RanchHost* host) { host_ = host; }
  RanchHost* host() const { return host_; }

  // One step of about 0.025 s, with the pellets lying in the pen.
  virtual void update(float dt, const FoodList& withFoodList);
  void findFood(const FoodList& foodList);
  void findNewPath();
  void computeHotSpot();
  void switchToIdle();
  void switchToDead();
  void switchToFindNewPath();
  void playIdleAnim();
  // The end of a bite's pellet animation: the ranch feeds the eaters.
  void foodEaten();
  // The 1.3 s shake before growing; it ends in startEvolution, which asks the ranch for the next stage.
  void evolveCritter();
  void startEvolution();
  // The hunger icon follows the critter.
  void setPosition(Point p) override;

  Food* foodTarget() const { return foodTarget_.get(); }
  void setFoodTarget(Food* food) { foodTarget_ = food; }
  AtlasAnimation* idleAnim() const { return idleAnim_; }
  AtlasAnimation* walkAnim() const { return walkAnim_; }
  AtlasAnimation* eatAnim() const { return eatAnim_; }
  Action* idleAction() const { return idleAction_.get(); }
  Action* walkAction() const { return walkAction_.get(); }
  FiniteTimeAction* eatAction() const { return eatAction_.get(); }
  int critterState() const { return critterState_; }
  void setCritterState(int state) { critterState_ = state; }
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  float hunger() const { return hunger_; }
  void setHunger(float h) { hunger_ = h; }
  float maxHunger() const { return maxHunger_; }
  void setMaxHunger(float h) { maxHunger_ = h; }
  int fullCount() const { return fullCount_; }
  void setFullCount(int n) { fullCount_ = n; }
  int maxFullCount() const { return maxFullCount_; }
  void setMaxFullCount(int n) { maxFullCount_ = n; }
  // Null for an egg.
  AtlasSprite* hungerIcon() const { return hungerIcon_.get(); }
  const std::string& templateName() const { return templateName_; }
  void setTemplateName(const std::string& name) { templateName_ = name; }
  // Empty for the last stage.
  const std::string& nextCritterTemplate() const { return nextCritterTemplate_; }
  void setNextCritterTemplate(const std::string& name) { nextCritterTemplate_ = name; }
  float hungerTimer() const { return hungerTimer_; }
  void setHungerTimer(float t) { hungerTimer_ = t; }
  const std::string& critterKey() const { return critterKey_; }
  void setCritterKey(const std::string& key) { critterKey_ = key; }
  bool critterIsDirty() const { return critterIsDirty_; }
  void setCritterIsDirty(bool on) { critterIsDirty_ = on; }
  int coinType() const { return coinType_; }
  void setCoinType(int value) { coinType_ = value; }
  Point hotSpot() const { return hotSpot_; }
  void setHotSpot(Point p) { hotSpot_ = p; }
  Point mouthLocation() const { return mouthLocation_; }
  // Empty when the animal's entry names no shop item.
  const std::string& itemName() const { return itemName_; }
  void setItemName(const std::string& name) { itemName_ = name; }
  // The stage's own picture, whatever frame shows: the mouth is measured on it.
  Rect critterRect() const { return critterRect_; }

 protected:
  // Faces left (x scale positive) or, mirrored, right.
  void faceTowards(float x);
  void eat(Food* food);

  WeakRef<Food> foodTarget_;
  AtlasAnimation* deadAnim_ = nullptr;
  Ref<FiniteTimeAction> deadAction_;
  AtlasAnimation* idleAnim_ = nullptr;
  AtlasAnimation* walkAnim_ = nullptr;
  AtlasAnimation* eatAnim_ = nullptr;
  Ref<Action> idleAction_;
  Ref<Action> walkAction_;
  Ref<FiniteTimeAction> eatAction_;
  int critterState_ = kIdle;
  float speed_ = 0;
  float hunger_ = 0;
  float maxHunger_ = 0;
  int fullCount_ = 0;
  int maxFullCount_ = 0;
  Ref<AtlasSprite> hungerIcon_;
  std::string templateName_;
  std::string nextCritterTemplate_;
  float hungerTimer_ = 0;
  std::string critterKey_;
  bool critterIsDirty_ = false;
  int coinType_ = 0;
  Point hotSpot_;
  Point mouthLocation_;
  std::string itemName_;
  Rect critterRect_;
  RanchHost* host_ = nullptr;
};
