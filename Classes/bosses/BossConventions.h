// BossConventions: what the bosses share: the red hurt flash, the one-in-five draw of the fire
// timing, building a shot's template, and the delayed removal after a death.
#pragma once

#include <string>
#include <vector>

#include "entities/Entity.h"
#include "entities/EntityHost.h"
#include "foundation/Object.h"
#include "graphics/Geometry.h"

class ProjectileTemplate;

namespace boss {

// Tints the boss to red and back over 0.2 s; runs beside the state's animation.
void runHurtFlash(Entity* boss);

// The per-frame draw of the fire timing: twenty chances in a hundred.
bool fireDrawSucceeds();

// Whether the boss attacks this frame: the draw succeeds, its countdown has run out and it is not
// dying. The draw is made every frame, whatever the rest.
bool readyToFire(const Entity* boss, float countdown);

// Refills the boss's health to its template's most.
void refillHealth(Entity* boss);

// A boss that has not been started takes no damage: the hit only flashes it and its health stays
// whole. Refilling in the hurt state alone is not enough, as the hurt state comes before the base
// rule takes the damage off, which would leave the boss one hit short of its health (or kill it
// with one big hit). Returns whether the hit was taken so.
bool shrugOffBeforeStart(Entity* boss, bool activated);

// Moves the countdown on by one frame: held at 0 once it has run out, else reduced by dt.
float stepCountdown(float countdown, float dt);

// A shot's parameters. `frames` empty: the sprite shows `rect` still.
struct ShotParams {
  Rect rect;
  Point speed;
  std::vector<int> targets;
  float damage = 1.0f;
  float age = 0;
  Size collisionSize;
  const char* collisionEmitter = "";
  bool ballistic = false;
  float scale = 1.0f;
  std::vector<Rect> frames = {};
  float frameDelay = 0;
  bool looping = true;
};
// A template built from the parameters (autoreleased); its animation is named "idle".
ProjectileTemplate* shotTemplate(const ShotParams& params);

// Asks the boss's world to fire the shot at the position with the boss as its owner; nothing
// when the boss stands in no world.
void fire(Entity* boss, ProjectileTemplate* shot, Point at);

// Runs on the world layer a delay followed by the boss's flagAsDeleted. The call-back keeps the
// boss alive until it has run, so a boss the world has let go of meanwhile is flagged harmlessly.
void flagDeletedAfter(Entity* boss, float seconds);

// Adds a particle effect of `particles` to the boss's world at the position and z; returns it
// (nothing when the boss stands in no world or the effect cannot be made).
template <class Effect>
Effect* addEffect(Entity* boss, int particles, Point at, int z) {
  EntityHost* world = boss ? boss->host() : nullptr;
  if (!world) return nullptr;
  Effect* effect = construct<Effect>([particles](Effect* e) { return e->initWithTotalParticles(particles); });
  if (!effect) return nullptr;
  effect->setPosition(at);
  world->addWorldChild(effect, z);
  return effect;
}

// Posts "EVT_UNLOCK_ACHIEVEMENT" for the identifier with the boss as sender.
void unlockAchievement(Entity* boss, const char* achievement);

// Posts "EVT_WORLD_SHAKE" with the boss as sender.
void shakeWorld(Entity* boss);

}  // namespace boss
