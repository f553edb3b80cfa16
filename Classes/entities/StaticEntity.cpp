// Static entities: removal at their end.
#include "entities/StaticEntity.h"

// The ID is handed on to initWithTemplate unchanged, and the entity is made only when that call
// returns true.
StaticEntity* StaticEntity::staticWithTemplate(EntityTemplate* eTemplate, const std::string& ID) {
  return construct<StaticEntity>([&](StaticEntity* e) { return e->initWithTemplate(eTemplate, ID); });
}

void StaticEntity::update(float dt) {
  // Once the current action reaches kStateEnd, the entity flags itself for deletion but still runs
  // the base update this frame.
  if (currAction_ == kStateEnd) flagAsDeleted();
  Entity::update(dt);
}
