// RanchHost: what the pen's animals ask of the ranch that holds them. A critter's atlas stands in
// the ranch's node tree, so the ranch is the critter's grandparent.
#pragma once

#include <vector>

#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "graphics/Geometry.h"

class Food;
class RanchCritter;
class TesselNode;

using FoodList = std::vector<Ref<Food>>;

class RanchHost {
 public:
  virtual ~RanchHost() = default;

  // The pen: origin at its top-left corner, size going right and down.
  virtual Rect getRanchDimensions() const = 0;
  // `critter` has started eating: whoever else was heading for its pellet looks again.
  virtual void foodWasFound(RanchCritter* critter) = 0;
  // Feeds every critter whose pellet is eaten and takes the pellets away.
  virtual void removeFoodObject() = 0;
  // Puts the next stage in the place of `critter`.
  virtual void evolveCritter(RanchCritter* critter) = 0;
  // The all-fed check, a timer of the ranch.
  virtual void doneFeedingCheck() = 0;

  static constexpr float kFeedingCheckInterval = 10;
  static Selector doneFeedingCheckSelector() { return Selector(&RanchHost::doneFeedingCheck, "doneFeedingCheck"); }

  // The ranch of a sprite in one of its atlases, or nullptr.
  static RanchHost* of(const TesselNode* sprite);
};
