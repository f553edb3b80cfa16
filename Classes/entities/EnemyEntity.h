// EnemyEntity: a walking enemy. It walks off ledges, falls and lands, dies below the ground over a
// gap, stops colliding while dying and leaves a puff of smoke when it ends.
#pragma once

#include "entities/Entity.h"

class EnemyEntity : public Entity {
 public:
  static EnemyEntity* node() = delete;
  static EnemyEntity* enemyWithTemplate(EntityTemplate* eTemplate, const std::string& ID);
  void update(float dt) override;
};
