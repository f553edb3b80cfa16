// RanchHost: what the pen's animals ask of the ranch that holds them. The ranch sets itself as an
// animal's host when it puts the animal in the pen and clears it when it takes the animal out.
#pragma once

#include <vector>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"

class Food;
class RanchCritter;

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
  // An animal is hungry again: the all-fed check may come once more, a full period from now.
  virtual void restartFeedingCheck() = 0;
};
