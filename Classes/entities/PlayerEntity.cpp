// The hero: his state rule, per-frame physics, hurt drain, death notice, boss stand-off and shot.
#include "entities/PlayerEntity.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/Events.h"
#include "audio/SoundPlayer.h"
#include "entities/EntityState.h"
#include "entities/EntityTemplate.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "foundation/StringUtil.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/IntervalAction.h"

namespace {
constexpr const char* kBounceAchievement = "87383";
constexpr int kBouncesBeforeAchievement = 7;
constexpr const char* kStopTimeSound = "Sounds/Vondrel/freezetime.caf";
}  // namespace

PlayerEntity* PlayerEntity::playerWithTemplate(EntityTemplate* eTemplate, const std::string& ID) {
  return construct<PlayerEntity>([&](PlayerEntity* p) { return p->initWithTemplate(eTemplate, ID); });
}

bool PlayerEntity::initWithTemplate(EntityTemplate* eTemplate, const std::string& andID) {
  if (!Entity::initWithTemplate(eTemplate, andID)) return false;
  // The shot template is built once per hero and shared by every shot he fires; turnToBoss and
  // resumeAfterBoss flip its speed.
  ProjectileTemplate* shot = ProjectileTemplate::projectileTemplate();
  shot->setRect(kShotRect);
  AtlasAnimation* anim = AtlasAnimation::animationWithName("idle", 0.1f);
  anim->addFrameWithRect(kShotRect);
  shot->setAnim(anim);
  shot->setSpeed(Point(kShotSpeed, 0));
  shot->addCollisionType(kEntityEnemy);
  shot->addCollisionType(kEntityBoss);
  shot->setDamage(10);
  shot->setAge(2.0f);
  shot->setCollisionEmitter("ShootExplosion");
  shot->setEmitterEffect("ShootTrail");
  shot->setCollisionSize(Size(10, 10));
  projTemplate_ = shot;
  collidingDamage_ = 0;
  damagePool_ = 0;
  bounces_ = 0;
  actionOverride_ = kStateWalk;
  targetBoss_ = nullptr;
  allowFallThroughGround_ = false;
  return true;
}

PlayerEntity::~PlayerEntity() = default;

Entity* PlayerEntity::targetBoss() const { return targetBoss_.get(); }

void PlayerEntity::setCollidingDamage(float damage) {
  collidingDamage_ = damage;
  // The pool starts full at each new contact and is emptied by the hurt drain in update.
  damagePool_ = damage;
}

void PlayerEntity::postHealth() {
  NotificationCenter::defaultCenter()->postNotification(
      evt::kHudUpdateHealthBar, this,
      {{key::kCurrent, health_}, {key::kMax, eTemplate_ ? eTemplate_->healthMax() : 0.0f}});
}

// ---------------------------------------------------------------- state changes

void PlayerEntity::setCurrAction(int a) {
  // Out-of-range requests are ignored, which also keeps the states_ index below in bounds.
  if (a < 0 || a >= kEntityStateCount) return;
  // Held by a swallowing boss: nothing but that boss's own unlock frees him, so a shot or an
  // enemy reaching the hidden hero cannot pull him out of the lock.
  if (currAction_ == kStateLocked) return;
  // Ending skips the state lookup: the current state is closed and no new state is started.
  if (a == kStateEnd) {
    if (currState_) currState_->onEnd();
    currAction_ = kStateEnd;
    return;
  }
  Entity* boss = targetBoss();
  if (a == kStateWalk) {
    a = actionOverride_;
    if (actionOverride_ == kStateIdle) {
      setAtGround();
      a = kStateIdle;
    }
  } else if ((a == kStateCrouch || a == kStateInvincible) && boss) {
    // With a boss targeted, crouch and invincible move to the state numbered one above them.
    a += 1;
  } else if (a == kStateFreezeTime && boss) {
    SoundPlayer::sharedPlayer()->playEffect(kStopTimeSound);
    a = kStateFreezeTimeBoss;
  }
  // A requested state this hero lacks falls back to idle, which makes him a collider again.
  if (!hasState(a)) {
    if (currAction_ == kStateIdle) return;
    // Without an idle state either there is nothing to fall back to: he keeps his state.
    if (!hasState(kStateIdle)) return;
    a = kStateIdle;
    isCollider_ = true;
  }
  if (a == kStateFly && !states_[kStateFly]) {
    flagDeleted_ = true;
    return;
  }
  // Shooting keeps him out of enemy collisions, except before a boss.
  isCollider_ = a == kStateShoot ? boss != nullptr : true;

  // The vertical speed from before the switch tells whether he was coming down, for the bounce
  // count below.
  const float vy0 = currSpeed_.y;
  currAction_ = a;
  if (currState_) currState_->onEnd();
  currState_ = states_[size_t(a)].get();
  currSpeed_ = currState_->speed();
  if (actionOverride_ == kStateIdle) currSpeed_.x = 0;
  if (falling_) currSpeed_.y = 0;
  // Holds the starting state across onStart and the action taken from it below.
  Ref<EntityState> starting(currState_);
  starting->onStart();
  stopAllActions();

  if (bouncing_) {
    const long r = tl_random();
    // Spins a random whole number of turns over one second: r = 23 gives 23 % 10 - 5 = -2, so -720
    // degrees.
    runAction(RotateBy::actionWithDuration(1.0f, float((r % 10 - 5) * 360)));
    if (vy0 < 0) {
      bounces_++;
      // Counts downward bounces in a row; from the eighth on, each one posts the achievement
      // notice again.
      if (bounces_ > kBouncesBeforeAchievement)
        NotificationCenter::defaultCenter()->postNotification(evt::kUnlockAchievement, this,
                                                              {{key::kAchievement, kBounceAchievement}});
    }
  } else {
    bounces_ = 0;
    setRotation(0);
  }

  if (starting->action()) runAction(starting->action());
  transitionTimer_ = starting->transitionTime();
  // Both freeze-time states hand their transition time to the HUD's stop-time timer.
  if (a == kStateFreezeTimeBoss || a == kStateFreezeTimeIdle)
    NotificationCenter::defaultCenter()->postNotification(evt::kHudStopTimeTimer, this,
                                                          {{key::kTime, transitionTimer_}});
}

// ---------------------------------------------------------------- one frame

void PlayerEntity::update(float dt) {
  EntityHost* w = host();
  switch (currAction_) {
    case kStateWalk:
    case kStateSneak:
    case kStateRun:
      // A ledge level below his position means he has walked off a ledge, so he starts to fall.
      if (w && w->platformLevelAtPos(position_) < position_.y) {
        falling_ = true;
        setCurrAction(kStateFly);
      }
      break;
    case kStateJump:
      // The jump's last frame lifts him onto what he jumped at.
      if (dt > transitionTimer_) {
        position_.y += 16;
        dirty_ = true;
      }
      break;
    case kStateFly:
      // Gravity is 600 per second squared: at dt = 0.02 the vertical speed drops by 12.
      currSpeed_.y = float(double(currSpeed_.y) + double(dt) * -600.0);
      fallOrLand(dt, allowFallThroughGround_);
      break;
    case kStateHurt: {
      currSpeed_.y = 0;
      // Each frame drains three times the contact damage per second, capped by what is left in the
      // pool: damage 10 at dt = 1/60 drains 0.5 a frame, so a pool of 10 empties in about a third
      // of a second.
      const double drain = std::min(double(collidingDamage_) * 3.0 * double(dt), double(damagePool_));
      damagePool_ = float(double(damagePool_) - drain);
      health_ = float(double(health_) - drain);
      // The HUD is told only on frames that drain more than 1, so slow drains do not move the bar
      // until another post.
      if (drain > 1) postHealth();
      if (health_ <= 0) {
        setCurrAction(kStateDie);
        setDead(true);
      }
      break;
    }
    case kStateDie:
      setAtGround();
      currSpeed_ = PointZero;
      break;
    default:
      break;
  }
  Entity::update(dt);
}

// ---------------------------------------------------------------- damage and death

void PlayerEntity::applyDamage(float damage) {
  // Health drops at once by the full damage, apart from the timed drain in update.
  setCurrAction(kStateHurt);
  health_ -= damage;
  if (health_ <= 0) {
    setCurrAction(kStateDie);
    setDead(true);
  }
  // setDead ignores repeats, so this second call posts no second death notice.
  if (currAction_ == kStateDie) setDead(true);
  postHealth();
}

void PlayerEntity::setDead(bool dead) {
  if (!dead) {
    dead_ = false;
    return;
  }
  // Repeated deaths are ignored, so the death notice goes out once until he is set alive again.
  if (dead_) return;
  dead_ = true;
  NotificationCenter::defaultCenter()->postNotification(evt::kVondrelDied, this);
}

// ---------------------------------------------------------------- the boss stand-off

void PlayerEntity::stopForBoss(Entity* boss) {
  // The target is set before the state change so that setCurrAction already sees the boss.
  targetBoss_ = boss;
  setAtGround();
  actionOverride_ = kStateIdle;
  setCurrAction(kStateIdle);
}

void PlayerEntity::turnToBoss() {
  Entity* boss = targetBoss();
  setAtGround();
  if (!boss) return;
  // Only the sign of the x scale changes and its size is kept; the shots follow the facing.
  const float sx = std::fabs(scaleX_);
  if (boss->position().x < position_.x) {
    setScaleX(-sx);
    projTemplate_->setSpeed(Point(-kShotSpeed, 0));
  } else {
    setScaleX(sx);
    projTemplate_->setSpeed(Point(kShotSpeed, 0));
  }
  dirty_ = true;
}

void PlayerEntity::resumeAfterBoss(Entity* boss) {
  if (!boss || boss != targetBoss()) return;
  actionOverride_ = kStateWalk;
  // For a target named Devuzar, in any letter case, the override returns to walk, but he stays as
  // he is, facing it, with the target kept.
  if (boss->eTemplate() && str::upper(boss->eTemplate()->name()) == "DEVUZAR") return;
  setScaleX(std::fabs(scaleX_));
  projTemplate_->setSpeed(Point(kShotSpeed, 0));
  targetBoss_ = nullptr;
  setCurrAction(kStateWalk);
}

float PlayerEntity::distToBoss() {
  Entity* boss = targetBoss();
  // Positive while the hero stands to the right of the boss.
  return boss ? position_.x - boss->position().x : FLT_MAX;
}
