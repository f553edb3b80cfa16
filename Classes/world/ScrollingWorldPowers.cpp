// The scrolling world's powers, projectiles, triggers, collisions and spawns: what the HUD's
// buttons ask of the hero, what flies, what the hero reaches, touches and makes appear.
#include "world/ScrollingWorld.h"

#include <algorithm>
#include <cmath>

#include "common/Events.h"
#include "effects/ParticleEffects.h"
#include "entities/EnemyEntity.h"
#include "entities/ProjectileTemplate.h"
#include "entities/StaticEntity.h"
#include "foundation/Log.h"
#include "foundation/StringUtil.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/TextureAtlas.h"
#include "widgets/PowerButton.h"
#include "world/ScrollingWorldShared.h"

namespace {

constexpr const char* kLevelCompleteMusic = "Sounds/Backgrounds/levelcomplete.caf";

constexpr const char* kShotAchievement = "87373";
constexpr int kShotsForAchievement = 1000;

}  // namespace

// ================================================================ powers

void ScrollingWorld::playerInvincibility(Notification* n) { requestPower(n, kPowerInvincibility, kStateInvincible); }
void ScrollingWorld::playerDuck(Notification* n) { requestPower(n, kPowerDuck, kStateCrouch); }
void ScrollingWorld::playerJump(Notification* n) { requestPower(n, kPowerJump, kStateJump); }
void ScrollingWorld::playerShoot(Notification* n) { requestPower(n, kPowerShoot, kStateShoot); }
void ScrollingWorld::playerFreezeTime(Notification* n) { requestPower(n, kPowerStopTime, kStateFreezeTime); }

void ScrollingWorld::requestPower(Notification* n, int power, int state) {
  PowerButton* button = n ? dynamic_cast<PowerButton*>(n->userInfo().objectForKey(key::kPowerButton)) : nullptr;
  if (useAbilityPoints(power)) {
    if (button) button->setScale(0.8f);
    player_->setCurrAction(state);
    if (power == kPowerShoot) schedule(SEL(ScrollingWorld::fireProjectile), 0.4f);
    if (power == kPowerStopTime) freezeAllSprites(nullptr);
  } else if (button && !profile()->powerIsLocked(power)) {
    center()->postNotification(evt::kPzlPowerUnavailable, this, {{key::kPowerButton, static_cast<Object*>(button)}});
    sounds()->playEffect(kBounceSound);
  }
}

bool ScrollingWorld::useAbilityPoints(int power) {
  if (!player_ || !isValidPower(power)) return false;
  Profile* prof = profile();
  const int state = player_->currAction();
  if (state == kStateLocked || prof->powerIsLocked(power) || puzzleIsShuffling_) return false;
  switch (state) {
    case kStateIdle:
    case kStateWalk:
    case kStateRun:
      break;
    case kStateSneak:
    case kStateCrouchBoss:
      if (power == kPowerDuck) return false;
      break;
    case kStateFly:
      if (power != kPowerShoot) return false;
      break;
    default:
      return false;
  }
  // Less than one point, and not infinite.
  const float points = prof->getAbilityPoints(power);
  if (points > -0.1f && points < 1) return false;
  prof->setAbilityPoints(power, points - 1);
  prof->setDisplayAbility(power, points - 1);
  center()->postNotification(evt::kHudUpdate);
  return true;
}

void ScrollingWorld::fireProjectile(float) {
  unschedule(SEL(ScrollingWorld::fireProjectile));
  if (!player_) return;
  const Point at(player_->position().x + player_->scaleX() * 60, player_->position().y);
  spawnProjectile(player_->projTemplate(), at, player_);
  Profile* prof = profile();
  prof->setProjectilesFired(prof->projectilesFired() + 1);
  if (prof->projectilesFired() == kShotsForAchievement)
    center()->postNotification(evt::kUnlockAchievement, this, {{key::kAchievement, kShotAchievement}});
}

// ================================================================ projectiles

Projectile* ScrollingWorld::spawnProjectile(ProjectileTemplate* pTemplate, Point andPosition, Entity* andOwner) {
  Projectile* p = Projectile::projectileWithTemplate(pTemplate, projectileAtlas_, andPosition, andOwner);
  if (!p) return nullptr;
  p->setPosition(andPosition);
  projectileAtlas_->addChild(p, 6);
  p->setHost(this);

  const std::string hit = str::upper(pTemplate->collisionEmitter());
  ParticleSystem* effect = nullptr;
  if (hit == "EXPLOSIONEFFECT")
    effect = makeEffect<ExplosionEffect>(20);
  else if (hit == "SHOOTEXPLOSION")
    effect = makeEffect<ShootExplosion>(50);
  if (effect) {
    addChild(effect, 6);
    // It waits, stopped, for the hit that moves and restarts it.
    effect->stopSystem();
    p->setCollisionEffect(effect);
  }
  if (str::upper(pTemplate->emitterEffect()) == "SHOOTTRAIL") {
    if (ShootTrail* trail = makeEffect<ShootTrail>(50)) {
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
  projectile->setHost(nullptr);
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
  // list being walked, and the first hit ends the tests. The boss list holds only what the boss
  // factory made, so each of its members is a boss target.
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

// ================================================================ triggers

void ScrollingWorld::processTriggers() {
  if (!player_) return;
  const Point hero = player_->position();
  while (size_t(nextTriggerIdx_) < triggers_.size() && hero.x >= triggers_[size_t(nextTriggerIdx_)]->xpos()) {
    Ref<Trigger> t = triggers_[size_t(nextTriggerIdx_)];
    // Used up whether it acts or not: a trigger whose band the hero misses is passed for good.
    nextTriggerIdx_++;
    if (t->ymin() < hero.y && hero.y < t->ymax()) fireTrigger(t);
    if (leftLevel_) return;
  }
}

void ScrollingWorld::playBackgroundMusic(const std::string& file, bool loop) {
  sounds()->playBackgroundMusic(file, loop);
  profile()->correctVolumeSettings();
}

bool ScrollingWorld::bonusTargetPresent(const std::string& ID) const {
  for (const auto& e : enemies_)
    if (e->ID() == ID && !e->dead()) return true;
  for (const auto& e : statics_)
    if (e->ID() == ID && !e->dead()) return true;
  for (const auto& e : pickups_)
    if (e->ID() == ID) return true;
  for (const auto& e : bosses_)
    if (e->ID() == ID) return true;
  return false;
}

void ScrollingWorld::fireTrigger(Trigger* t) {
  Ref<PlayerEntity> hero(player_);
  switch (t->type()) {
    case Trigger::kActivate: {
      // A state's start may spawn into the lists: walk snapshots.
      const std::vector<Ref<Entity>> enemies = enemies_, bosses = bosses_;
      for (const auto& e : enemies)
        if (e->ID() == t->ID() && !e->dead() && listed(enemies_, e.get())) e->setCurrAction(kStateActivate);
      for (const auto& b : bosses)
        if (b->ID() == t->ID() && listed(bosses_, b.get())) b->setCurrAction(kStateActivate);
      break;
    }
    case Trigger::kExit:
      if (hero->dead()) break;
      // A warp to a level that cannot be played is refused: the hero stays in this one, whose
      // exit then acts as a plain one.
      if (!t->levelWarp().empty() && levelCanBeBuilt(t->levelWarp())) {
        changeToLevel(t->levelWarp());
        break;
      }
      if (exitType_ == kNormalExit) center()->postNotification(evt::kHudEndLevel);
      sounds()->stopBackgroundMusic();
      playBackgroundMusic(kLevelCompleteMusic, false);
      break;
    case Trigger::kSound:
      if (t->soundFile().empty()) break;
      if (t->bgSound())
        playBackgroundMusic(t->soundFile(), true);
      else
        sounds()->playEffect(t->soundFile());
      break;
    case Trigger::kAlert:
      if (profile()->getHintAlertSound() && !t->soundFile().empty()) sounds()->playEffect(t->soundFile());
      if (profile()->getHintPowerFlash())
        center()->postNotification(evt::kPowerFlash, this, {{key::kPieceType, t->powerFlash()}});
      break;
    case Trigger::kAttention:
      center()->postNotification(evt::kHudAttention, this);
      break;
    case Trigger::kTutorial:
      center()->postNotification(evt::kHudTutorialPopup, this,
                                 {{key::kText, t->tutorialText()}, {key::kPower, t->powerFlash()}});
      break;
    case Trigger::kBonus:
      if (t->ID().empty() || bonusTargetPresent(t->ID())) center()->postNotification(evt::kHudShowBonus, this);
      break;
    case Trigger::kBoss: {
      const std::vector<Ref<Entity>> bosses = bosses_;
      for (const auto& b : bosses) {
        if (b->ID() != t->ID() || !listed(bosses_, b.get())) continue;
        b->setCurrAction(kStateActivate);
        hero->stopForBoss(b);
      }
      if (!t->soundFile().empty()) playBackgroundMusic(t->soundFile(), true);
      break;
    }
    default:
      break;
  }
}

// ================================================================ collisions

void ScrollingWorld::processCollisions() {
  if (!player_ || player_->currAction() == kStateDie) return;
  Ref<PlayerEntity> hero(player_);
  const Rect heroRect = hero->getCollider();
  Ref<Entity> hitEnemy;

  const int heroState = hero->currAction();
  if (heroState != kStateInvincible && heroState != kStateInvincibleWalk && heroState != kStateInvincibleBoss) {
    const std::vector<Ref<Entity>> enemies = enemies_;
    for (const Ref<Entity>& enemy : enemies) {
      if (!listed(enemies_, enemy.get()) || !enemy->isCollider() || !hero->isCollider()) continue;
      const COLL_INFO c = enemy->collidesWithRect(heroRect);
      if (!c.collided) continue;
      if (hero->currAction() == kStateHurt) {
        hitEnemy = enemy;
        continue;
      }
      const bool bounce = c.side == COLL_INFO::kAbove && c.bounce;
      hero->setBouncing(bounce);
      hero->setFalling(false);
      hero->setCurrAction(bounce ? kStateFly : kStateHurt);
      if (bounce) {
        enemy->setCurrAction(kStateBounce);
        const float lifted = enemy->position().y + (heroRect.size.height + enemy->textureRect().size.height) * 0.5f;
        if (lifted > hero->position().y) hero->setPosition(Point(hero->position().x, lifted));
      } else {
        if (StarEffect* star = makeEffect<StarEffect>(25)) {
          star->setPosition(enemy->position());
          addChild(star, 2);
        }
        if (OuchEffect* ouch = makeEffect<OuchEffect>(1)) {
          ouch->setPosition(enemy->position());
          addChild(ouch, 2);
        }
        enemy->flagAsDeleted();
      }
      hitEnemy = enemy;
    }
  }

  if (hero->currAction() == kStateShoot || hero->currAction() == kStateCrouch) return;

  const std::vector<Ref<Entity>> statics = statics_;
  for (const Ref<Entity>& s : statics) {
    if (!listed(statics_, s.get()) || !s->isCollider()) continue;
    const COLL_INFO c = s->collidesWithRect(heroRect);
    if (!c.collided) continue;
    if (c.side == COLL_INFO::kAbove && c.bounce) {
      hero->setBouncing(true);
      hero->setFalling(false);
      hero->setCurrAction(kStateFly);
      s->setCurrAction(kStateBounce);
    } else {
      hero->setBouncing(false);
      hero->setFalling(true);
    }
  }

  const std::vector<Ref<PickupEntity>> pickups = pickups_;
  for (const Ref<PickupEntity>& p : pickups) {
    if (!listed(pickups_, p.get()) || !p->collidesWithRect(heroRect).collided) continue;
    const std::string& name = p->eTemplate() ? p->eTemplate()->name() : std::string();
    if (name == "Golden Gnome" || name == "Giant Gnome") {
      sounds()->playEffect(kGnomeSound);
      if (Fireworks* f = makeEffect<Fireworks>(35)) {
        const float r = random01(), g = random01(), b = random01();
        f->resetRGBA(r, g, b, 0.7f);
        f->setPosition(p->position());
        addChild(f, 2);
      }
      gnomesCollected_.push_back(p);
      takePickup(p);
    } else if (name == "Power Orb" && !p->pickedUp()) {
      // The orb sheet holds one row per power: the row is the power. A frame that names no row
      // wakes no power.
      const Rect frame = p->textureRect();
      const float row = frame.size.height != 0 ? std::trunc(frame.origin.y / frame.size.height) : -1.0f;
      if (row >= 0 && row < kPowerCount) {
        center()->postNotification(evt::kPzlActivatePowerOrb, this,
                                   {{key::kPower, int(row)},
                                    {key::kX, p->position().x - cameraFocalPoint_.x},
                                    {key::kY, p->position().y}});
      } else {
        LogFault("Power orb %@ shows no power row (frame y %g, height %g)", p->ID(), frame.origin.y, frame.size.height);
      }
      p->setPickedUp(true);
      takePickup(p);
    }
  }

  if (hitEnemy) {
    hero->setCollidingDamage(hitEnemy->eTemplate() ? hitEnemy->eTemplate()->damage() : 0);
  } else if (hero->currAction() == kStateHurt) {
    schedule(SEL(ScrollingWorld::transitionToWalking), 0.5f);
  }
}

void ScrollingWorld::takePickup(PickupEntity* pickup) { removeEntity(pickups_, pickup); }

void ScrollingWorld::transitionToWalking(float) {
  unschedule(SEL(ScrollingWorld::transitionToWalking));
  if (player_ && !player_->dead()) player_->setCurrAction(kStateWalk);
}

// ================================================================ spawns

void ScrollingWorld::spawnEntity(Notification* n) {
  if (!n) return;
  const Dictionary& info = n->userInfo();
  EntityTemplate* t = getEntityTemplateWithName(info.stringForKey(key::kName));
  if (!t || !roomFor(t)) return;
  const std::string id = info.stringForKey(key::kId);
  Entity* e = nullptr;
  switch (t->type()) {
    // A spawned flyer walks: only the level file builds flying enemies.
    case kEntityEnemy:
    case kEntityFlyer:
      e = keep(EnemyEntity::enemyWithTemplate(t, id), enemies_);
      break;
    case kEntityStatic:
      e = keep(StaticEntity::staticWithTemplate(t, id), statics_);
      break;
    case kEntityPickup:
      e = addPickup(t, id);
      break;
    default:
      // Only the level file places heroes and bosses; an animation asking for one spawns nothing.
      LogFault("Entity type not found.");
      return;
  }
  if (!e) return;
  e->setPosition(Point(info.floatForKey(key::kX), info.floatForKey(key::kY)));
  e->setCustomCenterFrames(true);
  e->setCurrAction(int(info.intForKey(key::kAction)));
}

void ScrollingWorld::spawnPlatform(Notification* n) {
  if (!n) return;
  const Dictionary& info = n->userInfo();
  const float x = info.floatForKey(key::kX), y = info.floatForKey(key::kY);
  const Rect rect(info.floatForKey(key::kRectX), info.floatForKey(key::kRectY), info.floatForKey(key::kRectWidth),
                  info.floatForKey(key::kRectHeight));
  const float unit = float(tileSize_) / 256.0f;
  const float half = rect.size.width * 0.5f * unit;
  AtlasSpriteManager* atlas = ledgeAtlas();
  if (!batchHasRoom(atlas)) {
    if (!ledgesFullReported_) LogWarning("More spawned ledges than one batch draws (%u); no more are made", TextureAtlas::kMaxQuads);
    ledgesFullReported_ = true;
    return;
  }
  Platform* ledge = Platform::platformWithAtlas(y, x - half, x + half, atlas, rect);
  if (!ledge) return;
  // It grows from nothing to its size, its top at y once grown; it holds entities up at once.
  ledge->setScale(0);
  ledge->setPosition(Point(x, y - rect.size.height * 0.5f * unit));
  if (atlas) atlas->addChild(ledge);
  addLedge(ledge);
  ledge->runAction(ScaleTo::actionWithDuration(0.5f, unit));
}

void ScrollingWorld::spawnParticles(Notification* n) {
  if (!n) return;
  const Dictionary& info = n->userInfo();
  const std::string type = str::upper(info.stringForKey(key::kType));
  const int64_t count = info.intForKey(key::kCount);
  // The count comes from an animation file: one the particle systems cannot hold is refused.
  if (count < 0 || count > QuadParticleSystem::kMaxParticles) {
    LogFault("Spawned effect %@ of %lld particles refused", type, static_cast<long long>(count));
    return;
  }
  const int particles = int(count);
  ParticleSystem* effect = nullptr;
  int z = 0;
  if (type == "FIREWORKS") {
    if (Fireworks* f = makeEffect<Fireworks>(particles)) {
      const float r = random01(), g = random01(), b = random01();
      f->resetRGBA(r, g, b, 1.0f);
      effect = f;
    }
    z = 5;
  } else if (type == "SMOKE") {
    effect = makeEffect<SmokeEffect>(particles);
    z = 5;
  } else if (type == "TURTLEOFFINDISTANCE") {
    effect = makeEffect<TurtleOffInDistance>(particles);
    z = 1;
  } else if (type == "EXPLOSION") {
    effect = makeEffect<ExplosionEffect>(particles);
    z = 10;
  } else if (type == "FALLINGLEMONS") {
    effect = makeEffect<FallingLemonEffect>(particles);
    z = 10;
  }
  if (!effect) return;
  effect->setPosition(Point(info.floatForKey(key::kX), info.floatForKey(key::kY)));
  addChild(effect, z);
}
