// Projectile templates: their defaults.
#include "entities/ProjectileTemplate.h"

#include "tessel2d/AtlasSprite.h"

ProjectileTemplate* ProjectileTemplate::projectileTemplate() {
  return construct<ProjectileTemplate>([](ProjectileTemplate* t) { return t->initProjectileTemplate(); });
}

// By default a shot does not move, lives zero seconds, deals 1 damage, hits no kinds and has no
// picture; its owner sets the rest.
bool ProjectileTemplate::initProjectileTemplate() {
  speed_ = PointZero;
  age_ = 0;
  damage_ = 1.0f;
  collidable_ = true;
  ballistic_ = false;
  looping_ = true;
  collidableTypes_.clear();
  rect_ = RectZero;
  anim_ = nullptr;
  collisionSize_ = SizeZero;
  scale_ = 1.0f;
  return true;
}

ProjectileTemplate::~ProjectileTemplate() = default;
