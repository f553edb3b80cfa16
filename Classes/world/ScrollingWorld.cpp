// The scrolling world: its ledge query, entity look-ups and the projectiles' life.
#include "world/ScrollingWorld.h"

#include <algorithm>

#include "effects/ParticleEffects.h"
#include "entities/Entity.h"
#include "entities/EntityTemplate.h"
#include "entities/PickupEntity.h"
#include "entities/Platform.h"
#include "entities/PlayerEntity.h"
#include "entities/Projectile.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/StringUtil.h"
#include "tessel2d/AtlasSpriteManager.h"

ScrollingWorld* ScrollingWorld::node() { return TesselNode::node<ScrollingWorld>(); }

bool ScrollingWorld::init() {
  if (!ColorLayer::initWithColor(tlColor4B{0, 0, 0, 0}, 320, 200)) return false;
  projectileAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kProjectileSheet);
  if (!projectileAtlas_) return false;
  addChild(projectileAtlas_, 20);
  return true;
}

ScrollingWorld::~ScrollingWorld() = default;

// ---------------------------------------------------------------- ledges and look-ups

float ScrollingWorld::platformLevelAtPos(Point point) const {
  float h = kNoLedge;
  for (const auto& ledge : platforms_) {
    const float y = ledge->y();
    if (ledge->left() < point.x && point.x < ledge->right() && double(point.y) > double(y) - 0.1 && y > h) h = y;
  }
  return h;
}

Entity* ScrollingWorld::getStaticByID(const std::string& ID) const {
  for (const auto& e : statics_)
    if (e->ID() == ID) return e.get();
  return nullptr;
}

void ScrollingWorld::reorderEntity(Entity* entity, float withNewZ) {
  AtlasSpriteManager* atlas = entity && entity->eTemplate() ? entity->eTemplate()->atlas() : nullptr;
  if (atlas && atlas->parent() == this) reorderChild(atlas, int(withNewZ));
}

// ---------------------------------------------------------------- projectiles

Projectile* ScrollingWorld::spawnProjectile(ProjectileTemplate* pTemplate, Point andPosition, Entity* andOwner) {
  Projectile* p = Projectile::projectileWithTemplate(pTemplate, projectileAtlas_, andPosition, andOwner);
  if (!p) return nullptr;
  p->setPosition(andPosition);
  projectileAtlas_->addChild(p, 6);

  const std::string hit = str::upper(pTemplate->collisionEmitter());
  ParticleSystem* effect = nullptr;
  if (hit == "EXPLOSIONEFFECT")
    effect = construct<ExplosionEffect>([](ExplosionEffect* e) { return e->initWithTotalParticles(20); });
  else if (hit == "SHOOTEXPLOSION")
    effect = construct<ShootExplosion>([](ShootExplosion* e) { return e->initWithTotalParticles(50); });
  if (effect) {
    addChild(effect, 6);
    // It waits, stopped, for the hit that moves and restarts it.
    effect->stopSystem();
    p->setCollisionEffect(effect);
  }
  if (str::upper(pTemplate->emitterEffect()) == "SHOOTTRAIL") {
    ShootTrail* trail = construct<ShootTrail>([](ShootTrail* e) { return e->initWithTotalParticles(50); });
    if (trail) {
      trail->setPosition(andPosition);
      addChild(trail, 6);
      p->setEmitterEffect(trail);
    }
  }
  projectiles_.emplace_back(p);
  return p;
}

void ScrollingWorld::removeProjectile(Projectile* projectile) {
  auto it = std::find(projectiles_.begin(), projectiles_.end(), projectile);
  // Removed already (it hit, or aged out, earlier in this pass): nothing is left to take away.
  if (it == projectiles_.end()) return;
  Ref<Projectile> keep(projectile);
  projectiles_.erase(it);
  if (ParticleSystem* trail = projectile->emitterEffect()) {
    projectile->setEmitterEffect(nullptr);
    removeChild(trail, true);
  }
  projectileAtlas_->removeChild(projectile, true);
}

void ScrollingWorld::updateProjectiles(float dt) {
  // A hit removes its projectile and may spawn others (a damaged target's state starts): walk a
  // snapshot, kept alive, and skip what left the list meanwhile. New ones wait for the next frame.
  const std::vector<Ref<Projectile>> pass = projectiles_;
  for (const auto& p : pass) {
    if (std::find(projectiles_.begin(), projectiles_.end(), p) == projectiles_.end()) continue;
    if (p->currentAge() >= p->pTemplate()->age()) {
      removeProjectile(p);
      continue;
    }
    p->update(dt);
    processTargets(p);
  }
}

bool ScrollingWorld::processTargets(Projectile* projectile) {
  // Targets are walked by index and held while tested: a target's state start may append to the
  // list being walked, and the first hit ends the tests.
  auto hitAny = [projectile](const auto& list) {
    for (size_t i = 0; i < list.size(); i++) {
      Ref<Entity> target(list[i].get());
      if (projectile->processCollision(target)) return true;
    }
    return false;
  };
  Ref<ProjectileTemplate> pTemplate(projectile->pTemplate());
  for (int type : pTemplate->getCollidableTypes()) {
    switch (type) {
      case kEntityPlayer:
        if (player_ && projectile->processCollision(Ref<PlayerEntity>(player_))) return true;
        break;
      case kEntityEnemy:
        if (hitAny(enemies_)) return true;
        break;
      case kEntityStatic:
        if (hitAny(statics_)) return true;
        break;
      case kEntityBoss:
        if (hitAny(bosses_)) return true;
        break;
      default:
        break;
    }
  }
  return false;
}
