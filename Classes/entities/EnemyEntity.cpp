// Walking enemies: their per-frame rule.
#include "entities/EnemyEntity.h"

#include "effects/ParticleEffects.h"

EnemyEntity* EnemyEntity::enemyWithTemplate(EntityTemplate* eTemplate, const std::string& ID) {
  return construct<EnemyEntity>([&](EnemyEntity* e) { return e->initWithTemplate(eTemplate, ID); });
}

void EnemyEntity::update(float dt) {
  EntityHost* w = host();
  switch (currAction_) {
    case kStateWalk:
    case kStateSneak:
      // Any ledge top under the feet, or -320 over a gap, lies below the position, so nothing
      // holds the enemy up; with falling_ set, entering the fly state starts it with no vertical
      // speed.
      if (w && w->platformLevelAtPos(position_) < position_.y) {
        falling_ = true;
        setCurrAction(kStateFly);
      }
      break;
    case kStateFly:
      // Gravity of 600 points per second squared, e.g. a 0.016 s frame subtracts 9.6.
      currSpeed_.y = float(double(currSpeed_.y) + double(dt) * -600.0);
      // False: over a gap below the ground line the enemy dies.
      fallOrLand(dt, false);
      break;
    case kStateDie:
      isCollider_ = false;
      break;
    case kStateEnd:
      // Once: the world removes a flagged enemy in the same pass.
      if (!flagDeleted_) {
        flagAsDeleted();
        if (w) {
          SmokeEffect* smoke = construct<SmokeEffect>([](SmokeEffect* s) { return s->initWithTotalParticles(20); });
          if (smoke) {
            smoke->setPosition(position_);
            w->addWorldChild(smoke, 50);
          }
        }
      }
      break;
    default:
      break;
  }
  // Moves by the speed just changed and runs timed transitions.
  Entity::update(dt);
}
