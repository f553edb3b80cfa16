// The scrolling world's frame steps: the hero and the figures, the camera and the strips, the
// end phase's fireworks, the shake, the freeze of stop time and of a shuffle, and the ledges.
#include "world/ScrollingWorld.h"

#include <limits>

#include "common/Events.h"
#include "effects/ParticleEffects.h"
#include "foundation/Log.h"
#include "tessel2d/Camera.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "ui/Touch.h"
#include "world/ScrollingWorldShared.h"

namespace {

bool isStopTime(int state) {
  return state == kStateFreezeTime || state == kStateFreezeTimeIdle || state == kStateFreezeTimeBoss;
}

}  // namespace

// ================================================================ frame step, camera, strips

bool ScrollingWorld::heroInStopTime() const { return player_ && isStopTime(player_->currAction()); }

float ScrollingWorld::moveCamera() {
  // The camera follows only a hero walking forward; it never moves while he stands, walks
  // backwards or is dead.
  if (!player_ || !(player_->currSpeed().x > 1) || player_->dead()) return 0;
  float focalX = player_->position().x + 160 - playerX_;
  float dx = 0;
  if (focalX > float(worldSize_) - 160) {
    focalX = float(worldSize_) - 160;
  } else {
    dx = focalX - cameraFocalPoint_.x;
  }
  cameraFocalPoint_.x = focalX;
  return dx;
}

void ScrollingWorld::applyCamera() {
  Camera* c = camera();
  c->setCenterX(cameraFocalPoint_.x, cameraFocalPoint_.y, 0);
  c->setEyeX(cameraFocalPoint_.x, cameraFocalPoint_.y, Camera::getZEye());
}

void ScrollingWorld::updateWorld(float dt) {
  if (puzzleIsShuffling_ || leftLevel_ || !player_) return;
  // A warp may have the scene let go of this world during the step.
  Ref<ScrollingWorld> self(this);
  Ref<PlayerEntity> hero(player_);
  hero->update(dt);
  const float dx = moveCamera();
  applyCamera();
  // In stop time nothing but the hero and the camera moves.
  if (hero->dead() || heroInStopTime()) return;

  updateEntities(enemies_, dt, true);
  updateEntities(statics_, dt, false);
  updateBosses(dt);
  processTriggers();
  if (leftLevel_) return;
  processCollisions();
  updateProjectiles(dt);

  if (foreGround_) foreGround_->update(dx, cameraFocalPoint_.x);
  if (midGround_) midGround_->update(dx, cameraFocalPoint_.x);

  // Unless the Devuzar ending stopped the steps during this one: it must not start the end phase.
  if (cameraFocalPoint_.x > float(worldSize_) - 161 && isScheduled(SEL(ScrollingWorld::updateWorld))) {
    unschedule(SEL(ScrollingWorld::updateWorld));
    schedule(SEL(ScrollingWorld::updateWorld2), kFrameStep);
  }
}

void ScrollingWorld::updateWorld2(float dt) {
  if (leftLevel_ || !player_) return;
  Ref<ScrollingWorld> self(this);
  Ref<PlayerEntity> hero(player_);
  // A shuffle no longer holds the world once its end is in sight.
  if (puzzleIsShuffling_) {
    puzzleIsShuffling_ = false;
    unfreezeAllSprites(nullptr);
    hero->unpauseAnimation();
  }
  hero->update(dt);
  if (hero->dead() || heroInStopTime()) return;

  updateBosses(dt);
  processTriggers();
  if (leftLevel_) return;
  processCollisions();
  updateProjectiles(dt);

  burstTimer_ += dt;
  if (exitType_ == kNormalExit && burstTimer_ >= 0.5f) burstFireworks();

  if (hero->position().x > float(worldSize_ + 40)) {
    hero->stopAllActions();
    unschedule(SEL(ScrollingWorld::updateWorld2));
    endLevel();
  }
}

void ScrollingWorld::burstFireworks() {
  // The burst made two bursts ago goes.
  removeChildByTag(burstTag_, true);
  if (Fireworks* f = makeEffect<Fireworks>(35)) {
    const float r = random01(), g = random01(), b = random01();
    f->resetRGBA(r, g, b, 1.0f);
    const Point hero = player_->position();
    f->setPosition(Point(hero.x - 50, hero.y + 75 + random01() * 50));
    addChild(f, 2, burstTag_);
  }
  burstTag_ = 31 - burstTag_;
  burstTimer_ = 0;
  sounds()->playEffect(kBurstSounds[tl_random() % 3]);
  // A hero who has stopped ends the show.
  if (player_->currAction() == kStateIdle) burstTimer_ = std::numeric_limits<float>::lowest();
}

void ScrollingWorld::updateEntities(std::vector<Ref<Entity>>& list, float dt, bool dropBehind) {
  // An update may spawn into the list or take an entity out of it: walk a snapshot, last to
  // first, kept alive, and pass over what has left the world meanwhile.
  const std::vector<Ref<Entity>> pass(list.rbegin(), list.rend());
  std::vector<Ref<Entity>> leaving;
  for (const Ref<Entity>& e : pass) {
    if (!holds(e.get())) continue;
    e->update(dt);
    if (e->flagDeleted() || (dropBehind && e->position().x < cameraFocalPoint_.x - 220)) letGo(e.get(), leaving);
  }
  removeEntities(list, leaving);
}

void ScrollingWorld::letGo(Entity* entity, std::vector<Ref<Entity>>& leaving) {
  if (!holds(entity)) return;
  entity->setHost(nullptr);
  leaving.emplace_back(entity);
}

float ScrollingWorld::platformLevelAtPos(Point point) const {
  float h = kNoLedge;
  for (const auto& ledge : platforms_) {
    const float y = ledge->y();
    if (ledge->left() < point.x && point.x < ledge->right() && double(point.y) > double(y) - 0.1 && y > h) h = y;
  }
  return h;
}

void ScrollingWorld::shakeWorld(Notification*) {
  if (worldIsShaking_) return;
  const Point home = position();
  std::vector<FiniteTimeAction*> steps;
  for (int i = 0; i < 6; i++) {
    const float x = float(tl_rand() % 10 - 5);
    const float y = float(tl_rand() % 10 - 5);
    steps.push_back(MoveBy::actionWithDuration(0.07f, Point(x, y)));
  }
  steps.push_back(MoveTo::actionWithDuration(0.07f, home));
  steps.push_back(CallFunc::actionWithTarget(this, SEL(ScrollingWorld::turnOffWorldShake)));
  FiniteTimeAction* shake = steps[0];
  for (size_t i = 1; i < steps.size(); i++) shake = Sequence::actionOne(shake, steps[i]);
  runAction(shake);
  worldIsShaking_ = true;
}

void ScrollingWorld::turnOffWorldShake() { worldIsShaking_ = false; }

void ScrollingWorld::freezeAllSprites(Notification*) {
  for (const auto& e : enemies_) e->pauseAnimation();
  for (const auto& e : bosses_) e->pauseAnimation();
  for (const auto& e : statics_) e->pauseAnimation();
  for (const auto& e : pickups_) e->pauseAnimation();
  for (const auto& p : projectiles_) p->pauseAnimation();
}

void ScrollingWorld::unfreezeAllSprites(Notification*) {
  for (const auto& e : enemies_) e->unpauseAnimation();
  for (const auto& e : bosses_) e->unpauseAnimation();
  for (const auto& e : statics_) e->unpauseAnimation();
  for (const auto& e : pickups_) e->unpauseAnimation();
  for (const auto& p : projectiles_) p->unpauseAnimation();
}

bool ScrollingWorld::tlTouchesBegan(const TouchSet& touches, Event*) {
  Touch* touch = touches.anyObject();
  // A paused world takes no shuffle: one begun under a lesson's box or wait could not finish, and
  // the world refuses every power while it shuffles, the lesson's own among them.
  if (!touch || !player_ || Director::sharedDirector()->isPaused()) return false;
  const Point p = Director::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
  if (p.y < 280) return false;
  const int state = player_->currAction();
  if (state == kStateRun || state == kStateWalk) {
    puzzleIsShuffling_ = true;
    freezeAllSprites(nullptr);
    player_->pauseAnimation();
    center()->postNotification(evt::kPzlShuffle, this);
  }
  // Never claimed: the board and the HUD see the touch too.
  return false;
}

void ScrollingWorld::puzzleShuffleComplete(Notification*) {
  LogInfo("puzzleShuffleComplete");
  puzzleIsShuffling_ = false;
  unfreezeAllSprites(nullptr);
  if (player_) player_->unpauseAnimation();
}

void ScrollingWorld::reorderEntity(Entity* entity, float withNewZ) {
  AtlasSpriteManager* atlas = entity && entity->eTemplate() ? entity->eTemplate()->atlas() : nullptr;
  if (atlas && atlas->parent() == this) reorderChild(atlas, int(withNewZ));
}

void ScrollingWorld::fadeOut() {
  if (foreGround_) foreGround_->fadeOut();
  if (midGround_) midGround_->fadeOut();
  for (const auto& e : enemies_) e->runAction(FadeTo::actionWithDuration(1.0f, 0));
  for (const auto& e : statics_) e->runAction(FadeTo::actionWithDuration(1.0f, 0));
  for (const auto& e : pickups_) e->runAction(FadeTo::actionWithDuration(1.0f, 0));
  if (player_ && player_->scaleY() != 0) player_->runAction(ScaleBy::actionWithDuration(1.0f, 1.6f / player_->scaleY()));
}
