// The swallowing bosses: the start, the swallow, the damage ticks, the spit and the hero's return.
#include "bosses/SwallowingBoss.h"

#include "common/Events.h"
#include "common/GameTypes.h"
#include "bosses/BossFactory.h"
#include "entities/EntityTemplate.h"
#include "entities/PlayerEntity.h"

namespace {
NotificationCenter* center() { return NotificationCenter::defaultCenter(); }
}  // namespace

GnarcissusPlant* GnarcissusPlant::plantWithID(const std::string& ID) {
  return construct<GnarcissusPlant>([&](GnarcissusPlant* b) { return b->initWithID(ID); });
}

CaveEater* CaveEater::eaterWithID(const std::string& ID) {
  return construct<CaveEater>([&](CaveEater* b) { return b->initWithID(ID); });
}

bool SwallowingBoss::initWithID(const std::string& ID) {
  observingShake_ = false;
  return Entity::initWithTemplate(BossFactory::getBossTemplate(templateName()), ID);
}

SwallowingBoss::~SwallowingBoss() { stopObservingShake(); }

void SwallowingBoss::cleanup() {
  stopObservingShake();
  Entity::cleanup();
}

PlayerEntity* SwallowingBoss::hero() const {
  EntityHost* w = host();
  return w ? w->getPlayer() : nullptr;
}

void SwallowingBoss::reorder(float z) {
  if (EntityHost* w = host()) w->reorderEntity(this, z);
}

void SwallowingBoss::stopObservingShake() {
  // Only a shake while the hero is inside lets him out: once he has died in there, or has been
  // let out by the boss's death, or the boss is gone, a shake must neither hurt a dead boss
  // back to life nor bring a dead hero back walking.
  center()->removeObserver(this);
  observingShake_ = false;
}

void SwallowingBoss::setCurrAction(int state) {
  switch (state) {
    case kStateActivate:
      reorder(kFrontZ);
      schedule(SEL(SwallowingBoss::consumePlayer), swallowDelay());
      break;
    case kStateIdle:
      reorder(kBackZ);
      break;
    case kStateDie:
      // Triggers addressed to it no longer reach it.
      ID_ = "0";
      break;
    default:
      break;
  }
  Entity::setCurrAction(state);
}

void SwallowingBoss::consumePlayer(float) {
  unschedule(SEL(SwallowingBoss::consumePlayer));
  PlayerEntity* h = hero();
  if (!h) return;
  const int heroState = h->currAction();
  if (heroState == kStateInvincible || heroState == kStateInvincibleWalk) {
    setCurrAction(kStateDie);
    return;
  }
  h->setVisible(false);
  h->lockEntity();
  center()->addObserver(this, SEL(SwallowingBoss::spitOutPlayer), evt::kDeviceShaking);
  observingShake_ = true;
  center()->postNotification(evt::kHudDisplayShake, this);
  schedule(SEL(SwallowingBoss::hurtPlayer), kTick);
}

void SwallowingBoss::hurtPlayer(float) {
  Ref<PlayerEntity> h(hero());
  if (!h) return;
  if (currAction_ == kStateDie) {
    // Killed with the hero inside: he comes out, and takes this tick's bite on his way.
    playerAppears();
    unschedule(SEL(SwallowingBoss::hurtPlayer));
    center()->postNotification(evt::kHudHideShake, this);
    stopObservingShake();
  }
  h->setHealth(h->health() - (eTemplate_ ? eTemplate_->damage() : 0));
  if (h->health() <= 0) {
    h->unlockEntity();
    h->setCurrAction(kStateDie);
    h->setDead(true);
    unschedule(SEL(SwallowingBoss::hurtPlayer));
    stopObservingShake();
  }
  const float max = h->eTemplate() ? h->eTemplate()->healthMax() : 0;
  center()->postNotification(evt::kHudUpdateHealthBar, this, {{key::kCurrent, h->health()}, {key::kMax, max}});
}

void SwallowingBoss::spitOutPlayer(Notification*) {
  setScaleX(-scaleX());
  setCurrAction(kStateHurt);
  schedule(SEL(SwallowingBoss::playerAppears), kSpitDelay);
  center()->postNotification(evt::kHudHideShake, this);
  stopObservingShake();
  unschedule(SEL(SwallowingBoss::hurtPlayer));
}

void SwallowingBoss::playerAppears(float) {
  unschedule(SEL(SwallowingBoss::playerAppears));
  reorder(kBackZ);
  PlayerEntity* h = hero();
  if (!h) return;
  h->setVisible(true);
  h->unlockEntity();
  h->setPosition(Point(position_.x + kSpitDistance, position_.y));
  h->setCurrAction(kStateWalk);
}
