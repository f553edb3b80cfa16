// The tree boss: its start, attacks, root rows, hurt refill, death, smoke and removal.
#include "bosses/TreeBoss.h"

#include "common/GameTypes.h"
#include "art/ProjectilesArt.h"
#include "audio/SoundPlayer.h"
#include "bosses/BossConventions.h"
#include "bosses/BossFactory.h"
#include "effects/ParticleEffects.h"
#include "entities/EntityTemplate.h"
#include "foundation/Random.h"

TreeBoss* TreeBoss::treeWithID(const std::string& ID) {
  return construct<TreeBoss>([&](TreeBoss* t) { return t->initWithID(ID); });
}

// Returns false when the template is missing or either shot template cannot be built; the root
// sound is preloaded only after both succeed.
bool TreeBoss::initWithID(const std::string& ID) {
  if (!Entity::initWithTemplate(BossFactory::getBossTemplate(kTemplateName), ID)) return false;
  fireCountdown_ = 6.0f;
  minFireInterval_ = 6.0f;
  // The root row always starts from its first root.
  rootCount_ = 0;
  activated_ = false;
  boss::ShotParams lemon;
  lemon.rect = ProjectilesArt::kLemon;
  // It drifts down slowly as it flies.
  lemon.speed = Point(-200, -5);
  lemon.targets = {kEntityPlayer};
  lemon.damage = 20;
  lemon.age = 30;
  lemon.collisionSize = Size(10, 10);
  boss::ShotParams root;
  root.rect = ProjectilesArt::kRoot1;
  root.frames = {ProjectilesArt::kRoot1, ProjectilesArt::kRoot2, ProjectilesArt::kRoot3, ProjectilesArt::kRoot2,
                 ProjectilesArt::kRoot1};
  root.frameDelay = 0.05f;
  root.looping = false;
  root.targets = {kEntityPlayer};
  root.damage = 10;
  // A root lasts 0.8 s, just long enough for its five frames at 0.05 s each to play once.
  root.age = 0.8f;
  root.collisionSize = Size(5, 5);
  lemonTemplate_ = boss::shotTemplate(lemon);
  rootTemplate_ = boss::shotTemplate(root);
  if (!lemonTemplate_ || !rootTemplate_) return false;
  SoundPlayer::sharedPlayer()->preloadEffect(kRootSound);
  return true;
}

TreeBoss::~TreeBoss() { SoundPlayer::sharedPlayer()->unloadEffect(kRootSound); }

void TreeBoss::setCurrAction(int state) {
  switch (state) {
    case kStateActivate:
      activated_ = true;
      break;
    case kStateHurt:
      // Hits before the start do nothing.
      if (!activated_) boss::refillHealth(this);
      boss::runHurtFlash(this);
      break;
    case kStateDie:
      // The achievement is posted again on each entry into the die state.
      boss::unlockAchievement(this, kAchievement);
      break;
    default:
      break;
  }
  Entity::setCurrAction(state);
}

void TreeBoss::applyDamage(float amount) {
  if (boss::shrugOffBeforeStart(this, activated_)) return;
  Entity::applyDamage(amount);
}

void TreeBoss::update(float dt) {
  if (currAction_ == kStateDie) {
    // Gone 4.0 s after its death, with a puff of smoke half a second before.
    boss::flagDeletedAfter(this, 4.0f);
    schedule(SEL(TreeBoss::spawnSmoke), 3.5f);
  }
  // An unstarted tree neither counts down nor runs the entity step.
  if (!activated_) return;
  if (boss::readyToFire(this, fireCountdown_)) {
    // An odd draw throws a lemon after 0.65 s, and an even draw crouches and starts the root row
    // after 0.6 s.
    if (tl_random() % 2 == 1) {
      setCurrAction(kStateShoot);
      schedule(SEL(TreeBoss::fireProjectile), 0.65f);
    } else {
      setCurrAction(kStateCrouch);
      schedule(SEL(TreeBoss::fireRoots), 0.6f);
    }
    // The next attack is chosen 6 s after this one.
    fireCountdown_ = minFireInterval_;
  }
  fireCountdown_ = boss::stepCountdown(fireCountdown_, dt);
  Entity::update(dt);
}

void TreeBoss::fireProjectile(float) {
  // The lemon starts 75 left of the tree and 10 below it.
  boss::fire(this, lemonTemplate_, Point(position_.x - 75, position_.y - 10));
  unschedule(SEL(TreeBoss::fireProjectile));
}

void TreeBoss::fireRoots(float) {
  // The sound also plays on the ninth call, which fires no root and only ends the row.
  SoundPlayer::sharedPlayer()->playEffect(kRootSound);
  // The first root comes 0.6 s after the choice, the rest at the row's own pace.
  unschedule(SEL(TreeBoss::fireRoots));
  schedule(SEL(TreeBoss::fireRoots), kRootStep);
  // rootCount_ runs from 0 to 7 for the eight roots, so the ninth call (rootCount_ 8) stops the
  // timer and resets the count for the next row.
  if (rootCount_ > kRootsInRow - 1) {
    unschedule(SEL(TreeBoss::fireRoots));
    rootCount_ = 0;
    return;
  }
  // Each root lands 30 further left than the one before: with the tree at x 800 the roots run from
  // x 640 to x 430, all 65 below the tree, fired from 0.6 s to 2.0 s after the choice.
  boss::fire(this, rootTemplate_, Point(position_.x - 160 - 30 * float(rootCount_), position_.y - 65));
  boss::shakeWorld(this);
  rootCount_++;
}

void TreeBoss::spawnSmoke(float) {
  // The duration, scale and spread are set only when boss::addEffect returns a smoke effect.
  if (SmokeEffect* smoke = boss::addEffect<SmokeEffect>(this, 30, position_, 6)) {
    smoke->setDuration(1.0f);
    smoke->setScale(2.5f);
    smoke->setPosVar(Point(40, 50));
  }
  // Unscheduling here makes the smoke fire once.
  unschedule(SEL(TreeBoss::spawnSmoke));
}
