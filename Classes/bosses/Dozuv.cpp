// Dozuv's fire timing, shot, hurt flash, achievement and death.
#include "bosses/Dozuv.h"

#include "common/GameTypes.h"
#include "art/ProjectilesArt.h"
#include "bosses/BossConventions.h"
#include "bosses/BossFactory.h"
#include "effects/ParticleEffects.h"
#include "foundation/Random.h"

Dozuv* Dozuv::dozuvWithID(const std::string& ID) {
  return construct<Dozuv>([&](Dozuv* d) { return d->initWithID(ID); });
}

// Returns false when the template is missing and also when boss::shotTemplate cannot build the
// shot, so a Dozuv is never left without a shot template.
bool Dozuv::initWithID(const std::string& ID) {
  if (!Entity::initWithTemplate(BossFactory::getBossTemplate(kTemplateName), ID)) return false;
  fireCountdown_ = 3.0f;
  minFireInterval_ = 6.0f;
  boss::ShotParams shot;
  shot.rect = ProjectilesArt::kDozuvShot1;
  shot.frames = {ProjectilesArt::kDozuvShot1, ProjectilesArt::kDozuvShot2, ProjectilesArt::kDozuvShot3};
  shot.frameDelay = 0.1f;
  shot.speed = Point(-100, 0);
  shot.targets = {kEntityPlayer};
  shot.damage = 15;
  shot.age = 30;
  shot.collisionSize = Size(30, 10);
  shot.collisionEmitter = "ExplosionEffect";
  projTemplate_ = boss::shotTemplate(shot);
  return projTemplate_ != nullptr;
}

Dozuv::~Dozuv() = default;

void Dozuv::update(float dt) {
  // Each shot restarts the countdown at minFireInterval_ before it is stepped, so after the 3 s
  // set in initWithID the shots keep 6 s apart.
  if (boss::readyToFire(this, fireCountdown_)) {
    setCurrAction(kStateShoot);
    fireCountdown_ = minFireInterval_;
    fireProjectile();
    boss::shakeWorld(this);
  }
  fireCountdown_ = boss::stepCountdown(fireCountdown_, dt);
  // This runs on every frame spent in the die state, not only on the frame Dozuv enters it.
  if (currAction_ == kStateDie) {
    boss::addEffect<LongExplosion>(this, 5, position_, 6);
    boss::flagDeletedAfter(this, 2.0f);
  }
}

void Dozuv::fireProjectile() {
  boss::addEffect<ExplosionEffect>(this, 30, Point(position_.x - 80, position_.y), 6);
  // An odd draw gives a high shot and an even one a low shot, about half each.
  const bool high = tl_random() % 2 == 1;
  // The shot starts 50 left of Dozuv: with Dozuv at (400, 100), a high shot starts at (350, 115)
  // and a low one at (350, 75), then flies left at 100 per second.
  boss::fire(this, projTemplate_, Point(position_.x - 50, position_.y + (high ? 15.0f : -25.0f)));
}

void Dozuv::setCurrAction(int state) {
  if (state == kStateHurt) boss::runHurtFlash(this);
  // Entered again, posted again.
  if (state == kStateDie) boss::unlockAchievement(this, kAchievement);
  Entity::setCurrAction(state);
}

void Dozuv::setDisplayFrame(Object* frame) {
  // Frames that are not atlas sprite frames keep their own center.
  if (auto* f = dynamic_cast<AtlasSpriteFrame*>(frame)) f->setCustomCenter(kPivot);
  Entity::setDisplayFrame(frame);
}
