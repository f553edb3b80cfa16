// The scrolling world's powers, projectiles, triggers, collisions and spawns: what the HUD's
// buttons ask of the hero, what flies, what the hero reaches, touches and makes appear.
#include "world/ScrollingWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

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
  // Shots are sprites of one batch: a level whose shooters would fill it shoots no more until
  // some have gone.
  if (!batchHasRoom(projectileAtlas_)) {
    if (!projectilesFullReported_)
      LogWarning("More shots than one batch draws (%u); no more are fired until some are gone",
          TextureAtlas::kMaxQuads);
    projectilesFullReported_ = true;
    return nullptr;
  }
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
  // Removed already (it hit, or aged out, earlier in this pass): nothing is left to take away.
  if (!projectile || projectile->host() != this) return;
  projectile->setHost(nullptr);
  if (projectilesLeaving_) {
    projectilesLeaving_->emplace_back(projectile);
    return;
  }
  removeProjectiles({Ref<Projectile>(projectile)});
}

void ScrollingWorld::removeProjectiles(const std::vector<Ref<Projectile>>& leaving) {
  if (leaving.empty()) return;
  std::unordered_set<const Projectile*> gone;
  std::vector<TesselNode*> sprites, trails;
  for (const Ref<Projectile>& p : leaving) {
    gone.insert(p.get());
    sprites.push_back(p.get());
    if (ParticleSystem* trail = p->emitterEffect()) {
      trails.push_back(trail);
      p->setEmitterEffect(nullptr);
    }
  }
  std::erase_if(projectiles_, [&gone](const Ref<Projectile>& p) { return gone.count(p.get()) > 0; });
  removeChildren(trails, true);
  projectileAtlas_->removeChildren(sprites, true);
}

void ScrollingWorld::updateProjectiles(float dt) {
  // A hit removes its projectile and may spawn others (a damaged target's state starts): walk a
  // snapshot, kept alive, and skip what has left meanwhile. New ones wait for the next frame; those
  // that leave go together when the pass is over.
  const std::vector<Ref<Projectile>> pass = projectiles_;
  std::vector<Ref<Projectile>> leaving;
  struct Done {
    std::vector<Ref<Projectile>>*& during;
    ~Done() { during = nullptr; }
  } done{projectilesLeaving_};
  projectilesLeaving_ = &leaving;
  for (const auto& p : pass) {
    if (p->host() != this) continue;
    if (p->currentAge() >= p->pTemplate()->age()) {
      removeProjectile(p);
      continue;
    }
    p->update(dt);
    processTargets(p);
  }
  projectilesLeaving_ = nullptr;
  removeProjectiles(leaving);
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
  TriggerPass pass;
  struct Done {
    TriggerPass*& during;
    ~Done() { during = nullptr; }
  } done{triggerPass_};
  triggerPass_ = &pass;
  while (size_t(nextTriggerIdx_) < triggers_.size() && hero.x >= triggers_[size_t(nextTriggerIdx_)]->xpos()) {
    Ref<Trigger> t = triggers_[size_t(nextTriggerIdx_)];
    // Used up whether it acts or not: a trigger whose band the hero misses is passed for good.
    nextTriggerIdx_++;
    if (t->ymin() < hero.y && hero.y < t->ymax()) fireTrigger(t, pass);
    if (leftLevel_) return;
  }
}

void ScrollingWorld::playBackgroundMusic(const std::string& file, bool loop) {
  sounds()->playBackgroundMusic(file, loop);
  profile()->correctVolumeSettings();
}

void ScrollingWorld::fireTrigger(Trigger* t, TriggerPass& pass) {
  Ref<PlayerEntity> hero(player_);
  switch (t->type()) {
    case Trigger::kActivate: {
      // Waking the same figures again in the same pass would only start their waking over.
      if (!pass.first(Trigger::kActivate, t->ID())) break;
      TriggerPass::Named& named = pass.named(*this, t->ID());
      // A state's start may make figures of the name: those made meanwhile are not woken.
      const size_t enemies = named.enemies.size(), bosses = named.bosses.size();
      for (size_t i = 0; i < enemies; i++) {
        Ref<Entity> e = named.enemies[i];
        if (!e->dead() && holds(e.get())) e->setCurrAction(kStateActivate);
      }
      for (size_t i = 0; i < bosses; i++) {
        Ref<Entity> b = named.bosses[i];
        if (holds(b.get())) b->setCurrAction(kStateActivate);
      }
      break;
    }
    case Trigger::kExit: {
      if (hero->dead()) break;
      // A warp to a level that cannot be played is refused: the hero stays in this one, whose
      // exit then acts as a plain one. Each level is looked at once a pass.
      const std::string& warp = t->levelWarp();
      bool playable = false;
      if (!warp.empty()) {
        auto [known, added] = pass.warpPlayable.try_emplace(warp, false);
        if (added) known->second = levelCanBeBuilt(warp);
        playable = known->second;
      }
      if (playable) {
        changeToLevel(warp);
        break;
      }
      if (exitType_ == kNormalExit) center()->postNotification(evt::kHudEndLevel);
      sounds()->stopBackgroundMusic();
      playBackgroundMusic(kLevelCompleteMusic, false);
      break;
    }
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
    case Trigger::kTutorial: {
      Dictionary info{{key::kText, t->tutorialText()}, {key::kPower, t->powerFlash()}};
      if (t->button() >= 0) {
        info.set(key::kButton, t->button());
        if (t->waitsForButton()) info.set(key::kWait, true);
      }
      center()->postNotification(evt::kHudTutorialPopup, this, std::move(info));
      break;
    }
    case Trigger::kBonus: {
      // Nothing a trigger does makes a figure die or leave: the answer holds for the pass.
      bool present = t->ID().empty();
      if (!present) {
        auto [known, added] = pass.bonusPresent.try_emplace(t->ID(), false);
        if (added) {
          const TriggerPass::Named& named = pass.named(*this, t->ID());
          auto alive = [this](const auto& list, bool orDead) {
            return std::any_of(list.begin(), list.end(),
                               [&](const Ref<Entity>& e) { return holds(e.get()) && (orDead || !e->dead()); });
          };
          known->second = alive(named.enemies, false) || alive(named.statics, false) || alive(named.pickups, true) ||
                          alive(named.bosses, true);
        }
        present = known->second;
      }
      if (present) center()->postNotification(evt::kHudShowBonus, this);
      break;
    }
    case Trigger::kBoss: {
      if (pass.first(Trigger::kBoss, t->ID())) {
        TriggerPass::Named& named = pass.named(*this, t->ID());
        const size_t bosses = named.bosses.size();
        for (size_t i = 0; i < bosses; i++) {
          Ref<Entity> b = named.bosses[i];
          if (!holds(b.get())) continue;
          b->setCurrAction(kStateActivate);
          hero->stopForBoss(b);
        }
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
      if (!holds(enemy.get()) || !enemy->isCollider() || !hero->isCollider()) continue;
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
    if (!holds(s.get()) || !s->isCollider()) continue;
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

  // Those taken leave together once all have been looked at.
  const std::vector<Ref<PickupEntity>> pickups = pickups_;
  std::vector<Ref<Entity>> taken;
  for (const Ref<PickupEntity>& p : pickups) {
    if (!holds(p.get()) || !p->collidesWithRect(heroRect).collided) continue;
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
      letGo(p, taken);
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
      letGo(p, taken);
    }
  }
  removeEntities(pickups_, taken);

  if (hitEnemy) {
    hero->setCollidingDamage(hitEnemy->eTemplate() ? hitEnemy->eTemplate()->damage() : 0);
  } else if (hero->currAction() == kStateHurt) {
    schedule(SEL(ScrollingWorld::transitionToWalking), 0.5f);
  }
}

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
  if (!roomForLedge(0)) return;
  AtlasSpriteManager* atlas = ledgeAtlas();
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
