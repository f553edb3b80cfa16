// The bosses' shared conventions: hurt flash, fire draw and countdown, shot templates, shots,
// delayed removal and the events every boss posts.
#include "bosses/BossConventions.h"

#include "common/Events.h"
#include "common/GameTypes.h"
#include "entities/EntityTemplate.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"

namespace boss {

// The boss goes red, then back to white, 0.1 s for each tint.
void runHurtFlash(Entity* boss) {
  if (!boss) return;
  boss->runAction(Sequence::actionOne(TintTo::actionWithDuration(0.1f, 255, 0, 0),
                                      TintTo::actionWithDuration(0.1f, 255, 255, 255)));
}

// Of the remainders 0 to 99, only the twenty from 0 to 19 pass.
bool fireDrawSucceeds() { return tl_random() % 100 <= 19; }

bool readyToFire(const Entity* boss, float countdown) {
  // A countdown of exactly 0 already counts as run out.
  return fireDrawSucceeds() && countdown <= 0 && boss->currAction() != kStateDie;
}

void refillHealth(Entity* boss) {
  // A boss without a template keeps its health as it is.
  if (boss->eTemplate()) boss->setHealth(boss->eTemplate()->healthMax());
}

bool shrugOffBeforeStart(Entity* boss, bool activated) {
  // An activated boss returns false straight away and takes the hit by the caller's normal rule.
  if (activated) return false;
  boss->setCurrAction(kStateHurt);
  refillHealth(boss);
  return true;
}

// A countdown already below 0 is snapped back to 0. For example, 0.05 with dt 0.1 gives -0.05, and
// the next step gives 0. A countdown of exactly 0 still drops to -dt once.
float stepCountdown(float countdown, float dt) { return countdown < 0 ? 0 : countdown - dt; }

ProjectileTemplate* shotTemplate(const ShotParams& params) {
  ProjectileTemplate* shot = ProjectileTemplate::projectileTemplate();
  if (!shot) return nullptr;
  shot->setRect(params.rect);
  shot->setSpeed(params.speed);
  // Each listed entity type becomes one the shot collides with; an empty list adds none.
  for (int type : params.targets) shot->addCollisionType(type);
  shot->setDamage(params.damage);
  shot->setAge(params.age);
  shot->setCollisionSize(params.collisionSize);
  shot->setCollisionEmitter(params.collisionEmitter);
  shot->setBallistic(params.ballistic);
  shot->setScale(params.scale);
  shot->setLooping(params.looping);
  // The animation is built and set only when frames are given.
  if (!params.frames.empty()) {
    AtlasAnimation* anim = AtlasAnimation::animationWithName("idle", params.frameDelay);
    for (const Rect& frame : params.frames) anim->addFrameWithRect(frame);
    shot->setAnim(anim);
  }
  return shot;
}

void fire(Entity* boss, ProjectileTemplate* shot, Point at) {
  // A missing boss and a boss in no world both end in no shot.
  EntityHost* world = boss ? boss->host() : nullptr;
  if (world && shot) world->spawnProjectile(shot, at, boss);
}

void flagDeletedAfter(Entity* boss, float seconds) {
  EntityHost* world = boss ? boss->host() : nullptr;
  if (!world) return;
  world->runWorldAction(Sequence::actionOne(DelayTime::actionWithDuration(seconds),
                                       CallFunc::actionWithTarget(boss, SEL(Entity::flagAsDeleted))));
}

void unlockAchievement(Entity* boss, const char* achievement) {
  // The identifier travels in the notification's user data under the achievement key.
  NotificationCenter::defaultCenter()->postNotification(evt::kUnlockAchievement, boss,
                                                        {{key::kAchievement, achievement}});
}

// Shaking is left to whoever listens for the event; nothing here moves the world.
void shakeWorld(Entity* boss) { NotificationCenter::defaultCenter()->postNotification(evt::kWorldShake, boss); }

}  // namespace boss
