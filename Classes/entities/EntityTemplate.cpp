// Entity templates: their fields and the filing of animation states by name.
#include "entities/EntityTemplate.h"

#include "audio/SoundPlayer.h"
#include "entities/EntityState.h"
#include "foundation/CappedLog.h"

EntityTemplate* EntityTemplate::templateWithName(const std::string& name, AtlasSpriteManager* atlas, float damage,
                                                 float health, int type) {
  return construct<EntityTemplate>(
      [&](EntityTemplate* t) { return t->initWithName(name, atlas, damage, health, type); });
}

bool EntityTemplate::initWithName(const std::string& name, AtlasSpriteManager* andAtlas, float andDamage,
                                  float andHealth, int andType) {
  name_ = name;
  atlas_ = andAtlas;
  damage_ = andDamage;
  healthMax_ = andHealth;
  type_ = andType;
  bounce_ = isCollider_ = dropsGnomes_ = false;
  scale_ = kScaleFactor;
  value_ = 0;
  return true;
}

EntityTemplate::~EntityTemplate() = default;

void EntityTemplate::parseAnimationFromFile(const std::string& file, CappedLog& refusals) {
  EntityState* state = EntityState::parseAnimationFromFile(file, refusals);
  // A file cut off inside its animation has nothing to play; entities must never run an action
  // that does not exist, so such a state never takes a slot.
  if (!state || !state->action()) return;
  const int slot = stateNumberForName(state->animName());
  if (slot < 0) return;
  if (states_[size_t(slot)]) refusals.fault("Warning: overwriting animation %@", state->animName());
  states_[size_t(slot)] = state;
}

EntityState* EntityTemplate::getState(int state) const {
  if (state < 0 || state >= kEntityStateCount) return nullptr;
  return states_[size_t(state)].get();
}

void EntityTemplate::cleanupSound() {
  for (const auto& state : states_)
    if (state && !state->soundFile().empty()) SoundPlayer::sharedPlayer()->unloadEffect(state->soundFile());
}
