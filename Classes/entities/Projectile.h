// Projectile: one flying sprite made from a ProjectileTemplate: it moves itself (falling and
// bouncing when ballistic), ignores the entity that fired it until it has left it once, and
// tests a hit on one target at a time, applying its damage.
#pragma once

#include "entities/Entity.h"
#include "entities/EntityHost.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/Ref.h"
#include "foundation/WeakRef.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/AtlasSprite.h"

class AtlasSpriteManager;
class ParticleSystem;

class Projectile : public AtlasSprite {
 public:
  static Projectile* node() = delete;
  // Not added to the manager: the caller adds it.
  static Projectile* projectileWithTemplate(ProjectileTemplate* pTemplate, AtlasSpriteManager* spriteManager,
                                            Point position, Entity* owner);
  bool initWithTemplate(ProjectileTemplate* pTemplate, AtlasSpriteManager* spriteManager, Point andPosition,
                        Entity* andOwner);
  ~Projectile() override;

  // Also moves the collision rectangle.
  void setPosition(Point p) override;
  Rect getCollider() const { return collisionRect_; }

  // Ages, moves and, when ballistic, falls and bounces.
  void update(float dt);
  // Hits the target when it may and their rectangles overlap: damages it, asks the world to
  // remove this projectile and answers YES.
  bool processCollision(Entity* target);

  void pauseAnimation();
  void unpauseAnimation();

  float currentAge() const { return currentAge_; }
  void setCurrentAge(float age) { currentAge_ = age; }
  ProjectileTemplate* pTemplate() const { return pTemplate_.get(); }
  void setPTemplate(ProjectileTemplate* t) { pTemplate_ = t; }
  Speed* idleAction() const { return idleAction_.get(); }
  Point mySpeed() const { return mySpeed_; }
  // The trail and the hit effect are children of the world, not owned here.
  ParticleSystem* emitterEffect() const { return emitterEffect_; }
  void setEmitterEffect(ParticleSystem* effect) { emitterEffect_ = effect; }
  ParticleSystem* collisionEffect() const { return collisionEffect_; }
  void setCollisionEffect(ParticleSystem* effect) { collisionEffect_ = effect; }
  Rect collisionRect() const { return collisionRect_; }
  void setCollisionRect(Rect r) { collisionRect_ = r; }
  bool blockSelfCollision() const { return blockSelfCollision_; }
  // The entity that fired it while that entity is still in the world, else nothing.
  Entity* owner();
  // The world that holds the projectile, or nothing: set by the world when it spawns the
  // projectile, cleared when it takes it out.
  EntityHost* host() const { return host_; }
  void setHost(EntityHost* host) { host_ = host; }

 private:
  Ref<ProjectileTemplate> pTemplate_;
  Ref<Speed> idleAction_;
  float currentAge_ = 0;
  Point mySpeed_;
  ParticleSystem* collisionEffect_ = nullptr;
  ParticleSystem* emitterEffect_ = nullptr;
  Rect collisionRect_;
  bool blockSelfCollision_ = true;
  WeakRef<Entity> owner_;
  EntityHost* host_ = nullptr;
};
