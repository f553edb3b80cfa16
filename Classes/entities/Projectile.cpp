// Projectiles: flight, bounces, the block on hitting their owner, and hits.
#include "entities/Projectile.h"

#include <cmath>

#include "entities/Entity.h"
#include "entities/ProjectileTemplate.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/ParticleSystem.h"

Projectile* Projectile::projectileWithTemplate(ProjectileTemplate* pTemplate, AtlasSpriteManager* spriteManager,
                                               Point position, Entity* owner) {
  return construct<Projectile>(
      [&](Projectile* p) { return p->initWithTemplate(pTemplate, spriteManager, position, owner); });
}

bool Projectile::initWithTemplate(ProjectileTemplate* pTemplate, AtlasSpriteManager* spriteManager,
                                  Point andPosition, Entity* andOwner) {
  // A null template fails construction, so pTemplate_ is set on every projectile built here.
  if (!pTemplate) return false;
  if (!AtlasSprite::initWithRect(pTemplate->rect(), spriteManager)) return false;
  setScale(pTemplate->scale());
  pTemplate_ = pTemplate;
  setPosition(andPosition);
  mySpeed_ = pTemplate->speed();
  // A new shot ignores its owner until update sees it clear of the owner's collider.
  blockSelfCollision_ = true;
  owner_ = andOwner;
  if (AtlasAnimation* anim = pTemplate->anim()) {
    Action* play = pTemplate->looping()
                       ? static_cast<Action*>(RepeatForever::actionWithAction(Animate::actionWithAnimation(anim, true)))
                       : static_cast<Action*>(Animate::actionWithAnimation(anim, false));
    // Wrapped in a Speed action so that pause and unpause can set its rate to 0 and back to 1.
    idleAction_ = Speed::actionWithAction(play, 1.0f);
    runAction(idleAction_);
  }
  // This sets the shared template, so every shot made from it becomes collidable again.
  pTemplate->setCollidable(true);
  collisionEffect_ = nullptr;
  emitterEffect_ = nullptr;
  return true;
}

Projectile::~Projectile() = default;

Entity* Projectile::owner() {
  Entity* e = owner_.get();
  // An owner the world has let go of (a boss gone while its shot still overlaps it) is never read
  // again, and nothing is left to block.
  if (e && !e->parent()) e = nullptr;
  if (!e) {
    owner_ = nullptr;
    blockSelfCollision_ = false;
  }
  return e;
}

void Projectile::setPosition(Point p) {
  AtlasSprite::setPosition(p);
  const Size s = pTemplate_ ? pTemplate_->collisionSize() : SizeZero;
  // The collision rectangle is centred on the position: size 10 by 10 at (100, 50) gives origin
  // (95, 45).
  collisionRect_ = Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height);
}

namespace {
// Strict overlap of the centres' distances against half the summed sizes, sizes taken as positive.
bool overlaps(Rect a, Rect b) {
  // Rectangles that only touch do not overlap: centres 10 apart with widths 10 and 10 fail the
  // test.
  const float ax = a.origin.x + a.size.width / 2, ay = a.origin.y + a.size.height / 2;
  const float bx = b.origin.x + b.size.width / 2, by = b.origin.y + b.size.height / 2;
  return std::fabs(ax - bx) < (std::fabs(a.size.width) + std::fabs(b.size.width)) / 2 &&
         std::fabs(ay - by) < (std::fabs(a.size.height) + std::fabs(b.size.height)) / 2;
}
}  // namespace

void Projectile::update(float dt) {
  currentAge_ += dt;
  if (blockSelfCollision_) {
    Entity* e = owner();
    // The block lifts for good on the first frame the shot's rectangle is clear of its owner's
    // collider.
    if (e && !overlaps(collisionRect_, e->getCollider())) blockSelfCollision_ = false;
  }
  if (pTemplate_->ballistic()) {
    EntityHost* w = host();
    const float ground = w ? w->groundLevel() : EntityHost::kGroundLevel;
    // Below the ground and falling, it bounces back with 90 percent of its speed: -200 becomes
    // 180.
    if (ground > position_.y && mySpeed_.y < 0) mySpeed_.y = float(double(mySpeed_.y) * -0.9);
    // Moving right past the world's width, it turns back.
    if (w && position_.x > float(w->worldSize()) && mySpeed_.x > 0) mySpeed_.x = -mySpeed_.x;
    mySpeed_.y += dt * -600.0f;
  }
  // Moves by speed times dt, which also moves the collision rectangle, and then drags the trail
  // along.
  setPosition(Point(position_.x + dt * mySpeed_.x, position_.y + dt * mySpeed_.y));
  if (emitterEffect_) emitterEffect_->setPosition(position_);
}

bool Projectile::processCollision(Entity* target) {
  if (!target) return false;
  // While the block holds, the owner cannot be hit; owner() may also lift the block here.
  if (blockSelfCollision_ && target == owner()) return false;
  if (!pTemplate_->collidable()) return false;
  const int state = target->currAction();
  // Dying and invincible targets are passed over.
  if (state == kStateDie || state == kStateInvincible || state == kStateInvincibleBoss ||
      state == kStateInvincibleWalk)
    return false;
  if (!overlaps(target->getCollider(), collisionRect_)) return false;
  // The world releases this projectile below; stay alive until the answer is given.
  Ref<Projectile> keep(this);
  if (collisionEffect_) {
    collisionEffect_->setPosition(target->position());
    collisionEffect_->resetSystem();
  }
  // Damage is applied before the world is asked to remove the shot; without a host the shot stays
  // in flight but still answers true.
  target->applyDamage(pTemplate_->damage());
  if (EntityHost* w = host()) w->removeProjectile(this);
  return true;
}

void Projectile::pauseAnimation() {
  // Speed 0 freezes the animation where it is, and unpause resumes it from there.
  if (idleAction_) idleAction_->setSpeed(0);
}

void Projectile::unpauseAnimation() {
  if (idleAction_) idleAction_->setSpeed(1.0f);
}
