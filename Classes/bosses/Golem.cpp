// The golem: its start, rock and stomp, minion, hurt refill, death with fireworks and rumble.
#include "bosses/Golem.h"

#include "common/Events.h"
#include "common/GameTypes.h"
#include "art/ProjectilesArt.h"
#include "audio/SoundPlayer.h"
#include "bosses/BossConventions.h"
#include "bosses/BossFactory.h"
#include "effects/ParticleEffects.h"
#include "entities/EntityTemplate.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "profile/Profile.h"

Golem* Golem::golemWithID(const std::string& ID) {
  return construct<Golem>([&](Golem* g) { return g->initWithID(ID); });
}

// Returns false when the template is missing or the rock template cannot be built; the rumble is
// preloaded only after both succeed.
bool Golem::initWithID(const std::string& ID) {
  if (!Entity::initWithTemplate(BossFactory::getBossTemplate(kTemplateName), ID)) return false;
  activated_ = false;
  // The first attack comes 6 s after the start and the later ones 4 s apart.
  fireCountdown_ = 6.0f;
  minFireInterval_ = 4.0f;
  boss::ShotParams rock;
  rock.rect = ProjectilesArt::kGolemRock;
  rock.speed = Point(-300, 0);
  rock.targets = {kEntityPlayer};
  rock.damage = 20;
  rock.age = 30;
  rock.collisionSize = Size(2, 2);
  rock.scale = 1.2f;
  rock.collisionEmitter = "ExplosionEffect";
  projTemplate_ = boss::shotTemplate(rock);
  if (!projTemplate_) return false;
  SoundPlayer::sharedPlayer()->preloadEffect(kRumbleSound);
  return true;
}

// Unloads the rumble preloaded in initWithID.
Golem::~Golem() { SoundPlayer::sharedPlayer()->unloadEffect(kRumbleSound); }

void Golem::setCurrAction(int state) {
  switch (state) {
    case kStateActivate:
      activated_ = true;
      break;
    case kStateCrouch:
      // The stomp sets the flag and its follow-ups clear it; nothing reads it, so a stomping
      // golem is hit like at any other time.
      invincible_ = true;
      break;
    case kStateSneak:
      // The only place that stops a stomp's repeating shake, so a stomp that never reaches the
      // sneak state keeps shaking.
      unschedule(SEL(Golem::scheduledShake));
      invincible_ = false;
      break;
    case kStateShoot:
      invincible_ = false;
      break;
    case kStateHurt:
      // A hit before the start refills health, so the golem stays at full health until it is
      // started.
      if (!activated_) boss::refillHealth(this);
      boss::runHurtFlash(this);
      break;
    case kStateDie:
      // Each entry into the die state records the defeat, plays the rumble once and posts the
      // achievement again.
      Profile::profileManager()->markDefeatedBoss(kDefeatedBoss);
      SoundPlayer::sharedPlayer()->playEffect(kRumbleSound);
      boss::unlockAchievement(this, kAchievement);
      break;
    default:
      break;
  }
  Entity::setCurrAction(state);
  LogInfo("after setCurrAction");
}

void Golem::applyDamage(float amount) {
  if (boss::shrugOffBeforeStart(this, activated_)) return;
  Entity::applyDamage(amount);
}

void Golem::update(float dt) {
  // This runs on every frame in the die state, so the effects are added and the shake is
  // rescheduled each time.
  if (currAction_ == kStateDie) {
    // The fireworks are scaled only when boss::addEffect returns one.
    if (Fireworks* f = boss::addEffect<Fireworks>(this, 5, position_, 7)) f->setScale(1.5f);
    boss::addEffect<LongExplosion>(this, 3, position_, 6);
    boss::flagDeletedAfter(this, 3.3f);
    // A stomp's rumble already running keeps its pace.
    schedule(SEL(Golem::scheduledShake), 0.1f);
  }
  // An unstarted golem neither counts down nor runs the entity step, so it does not move and no
  // state times out.
  if (!activated_) return;
  if (boss::readyToFire(this, fireCountdown_)) {
    // A draw divisible by 3 stomps (0, 3, 6, …, about one in three) and any other draw throws a
    // rock.
    if (tl_random() % 3 == 0) {
      setCurrAction(kStateCrouch);
      // The shake repeats every 0.2 s until the sneak state stops it, and the minion drops 1.2 s
      // into the stomp.
      schedule(SEL(Golem::scheduledShake), 0.2f);
      schedule(SEL(Golem::spawnMinion), 1.2f);
    } else {
      setCurrAction(kStateShoot);
      // The rock leaves 0.69 s after the throw starts.
      schedule(SEL(Golem::fireProjectile), 0.69f);
    }
    fireCountdown_ = minFireInterval_;
  }
  fireCountdown_ = boss::stepCountdown(fireCountdown_, dt);
  Entity::update(dt);
}

void Golem::fireProjectile(float) {
  // The rock starts 55 left of the golem and 37 above it: with the golem at (600, 120) it starts
  // at (545, 157).
  boss::fire(this, projTemplate_, Point(position_.x - 55, position_.y + 37));
  // Unscheduling here makes the timer fire once.
  unschedule(SEL(Golem::fireProjectile));
}

void Golem::spawnMinion(float) {
  // The crab is posted 20 right of the golem and kMinionDrop above it, already in the fly state.
  NotificationCenter::defaultCenter()->postNotification(
      evt::kSpawnEntity, this,
      {{key::kName, kMinionName}, {key::kX, position_.x + 20}, {key::kY, position_.y + kMinionDrop},
       {key::kAction, int(kStateFly)}});
  unschedule(SEL(Golem::spawnMinion));
}

void Golem::scheduledShake(float) {
  boss::shakeWorld(this);
  SoundPlayer::sharedPlayer()->playEffect(kRumbleSound);
}
