// RanchEgg: an egg lying in the ranch pen. It rocks from side to side and counts its hatch time in
// the critter's hunger; when the time is up it shakes and the ranch hatches it into its first stage.
#pragma once

#include "foundation/Ref.h"
#include "ranch/RanchCritter.h"

class RanchEgg : public RanchCritter {
 public:
  static RanchEgg* node() = delete;
  // Autoreleased; not added to the manager. An empty rect leaves the picture to the idle animation.
  static RanchEgg* ranchEgg(AtlasSpriteManager* spriteManager, Rect withRect, AtlasAnimation* withIdleAnim);
  bool initRanchEgg(AtlasSpriteManager* spriteManager, Rect withRect, AtlasAnimation* withIdleAnim);
  ~RanchEgg() override;

  // Counts the hatch clock; pellets mean nothing to an egg.
  void update(float dt, const FoodList& withFoodList) override;

  Action* idleSeq() const { return idleSeq_.get(); }

 private:
  Ref<Action> idleSeq_;
};
