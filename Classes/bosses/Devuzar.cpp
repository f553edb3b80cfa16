// Devuzar's drop and jumps, landings, attacks, damage rule, cracking arena and death.
#include "bosses/Devuzar.h"

#include "common/GameTypes.h"
#include "art/ProjectilesArt.h"
#include "audio/SoundPlayer.h"
#include "bosses/BossConventions.h"
#include "bosses/BossFactory.h"
#include "entities/EntityTemplate.h"
#include "entities/PlayerEntity.h"
#include "foundation/Random.h"
#include "profile/Profile.h"

namespace {
SoundPlayer* sounds() { return SoundPlayer::sharedPlayer(); }

// Where each shot leaves Devuzar, by shot.
constexpr Point kShotOffsets[] = {{130, 125}, {60, 27}, {70, 33}};
}  // namespace

Devuzar* Devuzar::devuzarWithID(const std::string& ID) {
  return construct<Devuzar>([&](Devuzar* d) { return d->initWithID(ID); });
}

bool Devuzar::initWithID(const std::string& ID) {
  // Init fails when the base init refuses whatever template the factory holds under kTemplateName,
  // including none.
  if (!Entity::initWithTemplate(BossFactory::getBossTemplate(kTemplateName), ID)) return false;
  boss::ShotParams boulder;
  boulder.rect = ProjectilesArt::kBoulder;
  boulder.speed = Point(440, 40);
  boulder.ballistic = true;
  // It can come back at Devuzar once it has left it.
  boulder.targets = {kEntityPlayer, kEntityBoss};
  boulder.damage = 15;
  boulder.age = 10;
  boulder.collisionSize = Size(52, 52);
  boulder.collisionEmitter = "ExplosionEffect";
  boss::ShotParams strike;
  strike.rect = ProjectilesArt::kInvisible;
  strike.speed = Point(100, 0);
  strike.targets = {kEntityPlayer};
  strike.damage = 15;
  strike.age = 0.3f;
  strike.collisionSize = Size(30, 30);
  boss::ShotParams roar;
  roar.rect = ProjectilesArt::kRoar;
  roar.speed = Point(80, 0);
  roar.targets = {kEntityPlayer};
  roar.damage = 20;
  roar.age = 4;
  roar.collisionSize = Size(75, 200);
  const boss::ShotParams* params[] = {&boulder, &strike, &roar};
  // projTemplate_ is filled in the order boulder, strike, roar. If any one template cannot be
  // built, the whole init fails.
  for (size_t i = 0; i < projTemplate_.size(); i++) {
    projTemplate_[i] = boss::shotTemplate(*params[i]);
    if (!projTemplate_[i]) return false;
  }
  activated_ = landed_ = inRange_ = false;
  driftFixX_ = 0;
  // The roar countdown starts full, so the first roar waits a whole interval of counting.
  roarCountdown_ = kRoarInterval;
  // Both sounds are preloaded here and unloaded in pairs by the destructor.
  sounds()->preloadEffect(kLandingSound);
  sounds()->preloadEffect(kDeathSound);
  return true;
}

Devuzar::~Devuzar() {
  sounds()->unloadEffect(kLandingSound);
  sounds()->unloadEffect(kDeathSound);
}

bool Devuzar::heroInRange() const {
  EntityHost* w = host();
  PlayerEntity* hero = w ? w->getPlayer() : nullptr;
  // Only the signed difference is compared, so a hero to the left of Devuzar counts as in range at
  // any distance.
  return hero && hero->position().x - position_.x < kRange;
}

Entity* Devuzar::arenaGround() const {
  EntityHost* w = host();
  return w ? w->getStaticByID("ground") : nullptr;
}

// ---------------------------------------------------------------- state changes

void Devuzar::setCurrAction(int a) {
  const int old = currAction_;
  // These landing effects run on every change out of the flying state, before the new state is
  // set. That way the kStateFly case below already sees the fresh inRange_.
  if (old == kStateFly) {
    // Down from a jump: out of reach of the hero it goes back where it started.
    inRange_ = heroInRange();
    if (!inRange_) {
      // driftFixX_ is the x the drop began at, so a landing out of reach snaps back there.
      position_.x = driftFixX_;
      dirty_ = true;
    }
    boss::shakeWorld(this);
    sounds()->playEffect(kLandingSound);
  }
  // It stops being a collider while flying and becomes one again with any other state set here.
  isCollider_ = a != kStateFly;
  Entity::setCurrAction(a);
  switch (a) {
    case kStateFly:
      // The horizontal push is given only near the ground, at take-off: -100 in range, +100 out of
      // range.
      if (position_.y <= EntityHost::kGroundLevel + 10) currSpeed_.x = inRange_ ? -100.0f : 100.0f;
      break;
    case kStateCrouch:
      fireProjectile3();
      break;
    case kStateSneak:
      fireProjectile1();
      break;
    case kStateIdle:
      // Only the first landing of the fight turns the hero to face the boss; landed_ stops later
      // landings from doing it again.
      if (old == kStateFly && !landed_) {
        landed_ = true;
        if (EntityHost* w = host())
          if (PlayerEntity* hero = w->getPlayer()) hero->turnToBoss();
      }
      break;
    case kStateHurt:
      boss::runHurtFlash(this);
      break;
    case kStateDie:
      sounds()->playEffect(kDeathSound);
      Profile::profileManager()->markDefeatedBoss(kDefeatedBoss);
      boss::unlockAchievement(this, kAchievement);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- one frame

void Devuzar::update(float dt) {
  switch (currAction_) {
    case kStateIdle:
      // Until a trigger starts it, it waits: no countdown, no step.
      if (!activated_) return;
      if (inRange_) {
        setCurrAction(kStateJump);
      } else {
        // Of the 500 values, 0 and 1 jump (only above 10 health), 2 and 3 shoot, 6 roars once the
        // countdown has run out, and the rest stay idle.
        const long r = tl_random() % 500;
        if ((r == 0 || r == 1) && health_ > 10) {
          setCurrAction(kStateJump);
        } else if (r == 2 || r == 3) {
          setCurrAction(kStateShoot);
        } else if (r == 6 && roarCountdown_ <= 0) {
          setCurrAction(kStateCrouch);
          roarCountdown_ = kRoarInterval;
        }
      }
      break;
    case kStateActivate:
      activated_ = true;
      driftFixX_ = position_.x;
      // The drop is no landing: none of the landing effects.
      Entity::setCurrAction(kStateFly);
      currSpeed_.y = 0;
      break;
    case kStateFly: {
      // Gravity pulls at 600 per second squared; at dt 0.016 the fall speed grows by 9.6 each
      // frame.
      currSpeed_.y = float(double(currSpeed_.y) + double(dt) * -600.0);
      const float ground = EntityHost::kGroundLevel;
      // It lands on the ground level only, never on a ledge.
      if (ground > position_.y + currSpeed_.y * dt && currSpeed_.y < 0) {
        currSpeed_.y = 0;
        position_.y = ground;
        dirty_ = true;
        inRange_ = heroInRange();
        if (inRange_) {
          // In range it lands running, and the strike follows one second later.
          schedule(SEL(Devuzar::fireProjectile2), 1.0f);
          setCurrAction(kStateRun);
        } else {
          setCurrAction(kStateIdle);
        }
      }
      bouncing_ = false;
      falling_ = false;
      break;
    }
    case kStateHurt:
      // Each frame in the hurt state sets the ground's stage again from the health share.
      crackGround();
      break;
    case kStateDie:
      isCollider_ = false;
      break;
    default:
      break;
  }
  roarCountdown_ -= dt;
  Entity::update(dt);
}

void Devuzar::crackGround() {
  Entity* ground = arenaGround();
  if (!ground || !eTemplate_ || eTemplate_->healthMax() == 0) return;
  // For example, 40 of 100 health gives 0.4, which is under 0.5, so the ground takes kStateWalk.
  // At 0.75 or more the ground is left as it is.
  const float ratio = health_ / eTemplate_->healthMax();
  if (ratio < 0.25f)
    ground->setCurrAction(kStateJump);
  else if (ratio < 0.5f)
    ground->setCurrAction(kStateWalk);
  else if (ratio < 0.75f)
    ground->setCurrAction(kStateActivate);
}

// ---------------------------------------------------------------- damage

void Devuzar::applyDamage(float amount) {
  // A hit taken in the air does nothing at all.
  if (currAction_ == kStateFly) return;
  health_ -= amount;
  // Not to be finished while the hero stands close: it leaps away instead.
  if (inRange_ && health_ < 3) {
    health_ = 3;
    setCurrAction(kStateJump);
    return;
  }
  // The hurt state is set first even on a fatal hit, so the flash starts before the death.
  setCurrAction(kStateHurt);
  if (health_ <= 0) {
    setCurrAction(kStateDie);
    setDead(true);
  }
}

void Devuzar::setDead(bool dead) {
  // It stops colliding whichever way the flag is set.
  isCollider_ = false;
  Entity::setDead(dead);
}

// ---------------------------------------------------------------- shots

void Devuzar::fire(int shot, Point offset) {
  // A dead Devuzar fires nothing, even when a state change or a scheduled call asks it to.
  if (dead_) return;
  boss::fire(this, projTemplate_[size_t(shot)], Point(position_.x + offset.x, position_.y + offset.y));
}

void Devuzar::fireProjectile1(float) {
  // The unschedule turns a scheduled call into a one-off; setCurrAction also calls this method
  // directly.
  unschedule(SEL(Devuzar::fireProjectile1));
  fire(kBoulder, kShotOffsets[kBoulder]);
}

void Devuzar::fireProjectile2(float) {
  // This method is reached only through the one-second schedule set on a landing in range.
  unschedule(SEL(Devuzar::fireProjectile2));
  fire(kStrike, kShotOffsets[kStrike]);
}

void Devuzar::fireProjectile3(float) {
  unschedule(SEL(Devuzar::fireProjectile3));
  fire(kRoar, kShotOffsets[kRoar]);
}
