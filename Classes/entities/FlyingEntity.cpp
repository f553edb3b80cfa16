// Flying enemies: the swoop and its landing.
#include "entities/FlyingEntity.h"

#include "entities/PlayerEntity.h"

FlyingEntity* FlyingEntity::flyerWithTemplate(EntityTemplate* eTemplate, const std::string& ID) {
  return construct<FlyingEntity>([&](FlyingEntity* e) { return e->initWithTemplate(eTemplate, ID); });
}

void FlyingEntity::update(float dt) {
  switch (currAction_) {
    case kStateFly: {
      // The hero is asked for each frame: the world may replace him while it loads.
      EntityHost* w = host();
      PlayerEntity* hero = w ? w->getPlayer() : nullptr;
      if (hero && position_.x - hero->position().x < kSwoopDistance) setCurrAction(kStateJump);
      break;
    }
    case kStateJump:
      currSpeed_.y = float(double(currSpeed_.y) + double(dt) * 80.0);
      fallOrLand(dt, false);
      break;
    case kStateDie:
      flagAsDeleted();
      break;
    default:
      break;
  }
  Entity::update(dt);
}
