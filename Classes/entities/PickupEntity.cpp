// Pickups: value, taken flag and their optional step.
#include "entities/PickupEntity.h"

PickupEntity* PickupEntity::pickupWithTemplate(EntityTemplate* eTemplate, const std::string& ID) {
  return construct<PickupEntity>([&](PickupEntity* e) { return e->initWithTemplate(eTemplate, ID); });
}

bool PickupEntity::initWithTemplate(EntityTemplate* eTemplate, const std::string& andID) {
  if (!Entity::initWithTemplate(eTemplate, andID)) return false;
  pickedUp_ = false;
  return true;
}

void PickupEntity::update(float dt) {
  // The number only: the bounce animation plays on.
  if (currAction_ == kStateBounce) currAction_ = kStateIdle;
  Entity::update(dt);
}
