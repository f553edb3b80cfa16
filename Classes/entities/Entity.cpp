// The entity base: creation from a template, the per-frame step, state changes, damage and the
// collision box and test.
#include "entities/Entity.h"

#include <cmath>

#include "common/Events.h"
#include "audio/SoundPlayer.h"
#include "entities/EntityState.h"
#include "entities/EntityTemplate.h"
#include "foundation/NotificationCenter.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/IntervalAction.h"

Entity* Entity::entityWithTemplate(EntityTemplate* eTemplate, const std::string& ID) {
  return construct<Entity>([&](Entity* e) { return e->initWithTemplate(eTemplate, ID); });
}

bool Entity::initWithTemplate(EntityTemplate* eTemplate, const std::string& andID) {
  if (!eTemplate) return false;
  // The first animation frame replaces this placeholder rectangle.
  if (!AtlasSprite::initWithRect(Rect(0, 0, 1, 1), eTemplate->atlas())) return false;
  eTemplate_ = eTemplate;
  ID_ = andID;
  type_ = eTemplate->type();
  health_ = eTemplate->healthMax();
  isCollider_ = eTemplate->isCollider();
  bouncing_ = falling_ = false;
  setScale(eTemplate->scale());
  currAction_ = -1;
  currState_ = nullptr;
  transitionTimer_ = EntityState::kNoTransition;
  for (int i = 0; i < kEntityStateCount; i++) {
    EntityState* source = eTemplate->getState(i);
    if (!source) continue;
    EntityState* own = source->copyWithZone();
    states_[size_t(i)] = Ref<EntityState>::adopt(own);
    own->setMyEntity(this);
    if (own->anim()) addAnimation(own->anim());
    if (!own->soundFile().empty()) SoundPlayer::sharedPlayer()->preloadEffect(own->soundFile());
  }
  if (eTemplate->atlas()) eTemplate->atlas()->addChild(this, 3);
  return true;
}

Entity::~Entity() {
  // Copies of states still referenced elsewhere must not point back at a freed entity.
  for (auto& state : states_)
    if (state) state->setMyEntity(nullptr);
}

EntityState* Entity::state(int state) const {
  if (state < 0 || state >= kEntityStateCount) return nullptr;
  return states_[size_t(state)].get();
}

bool Entity::hasState(int state) const { return this->state(state) != nullptr; }

// ---------------------------------------------------------------- one frame

void Entity::update(float dt) {
  if (currAction_ == kStateLocked) {
    stopAllActions();
    return;
  }
  if (currSpeed_.x * currSpeed_.x + currSpeed_.y * currSpeed_.y > 1.0f) {
    position_.x += currSpeed_.x * dt;
    position_.y += currSpeed_.y * dt;
    dirty_ = true;
  }
  transitionTimer_ -= dt;
  if (transitionTimer_ < 0 && currState_) {
    if (currAction_ == kStateFreezeTimeBoss || currAction_ == kStateFreezeTimeIdle)
      NotificationCenter::defaultCenter()->postNotification(evt::kUnfreezeWorld, this);
    setCurrAction(currState_->transition());
  }
}

// ---------------------------------------------------------------- state changes

void Entity::setCurrAction(int state) {
  if (currAction_ == kStateLocked) return;
  if (state < 0 || state >= kEntityStateCount) return;
  Action* previous = currState_ ? currState_->action() : nullptr;
  if (state == kStateEnd) {
    if (currState_) currState_->onEnd();
    currAction_ = kStateEnd;
    return;
  }
  if (!hasState(state)) {
    if (currAction_ == kStateIdle) return;
    // Without an idle state either there is nothing to fall back to: the entity keeps its state.
    if (!hasState(kStateIdle)) return;
    state = kStateIdle;
  }
  currAction_ = state;
  if (currState_) currState_->onEnd();
  currState_ = states_[size_t(state)].get();
  currSpeed_ = currState_->speed();
  if (falling_) currSpeed_.y = 0;
  // The start may post events whose observers change this entity again; keep the state alive.
  Ref<EntityState> starting(currState_);
  starting->onStart();
  switchAnimation(previous);
  transitionTimer_ = starting->transitionTime();
}

void Entity::switchAnimation(Action* previous) {
  if (previous) stopAction(previous);
  Action* next = currState_ ? currState_->action() : nullptr;
  if (!next) return;
  // The same action may still run when a state is entered again from inside its own start.
  stopAction(next);
  runAction(next);
}

void Entity::fallOrLand(float dt, bool mayFallThroughGround) {
  if (EntityHost* w = host()) {
    const float vy = currSpeed_.y;
    const float h = w->platformLevelAtPos(position_), g = w->groundLevel();
    if (h < g && position_.y < g) {
      if (!mayFallThroughGround) setDead(true);
    } else if (h > position_.y + vy * dt && vy < 0 && !dead_) {
      // The next step would pass through the ledge: stand on it instead.
      currSpeed_.y = 0;
      position_.y = h;
      dirty_ = true;
      setCurrAction(kStateWalk);
    }
  }
  bouncing_ = false;
  falling_ = false;
}

void Entity::applyDamage(float damage) {
  setCurrAction(kStateHurt);
  health_ -= damage;
  if (health_ <= 0) setCurrAction(kStateDie);
  if (currAction_ == kStateDie) setDead(true);
}

void Entity::lockEntity() {
  oldAction_ = currAction_;
  currAction_ = kStateLocked;
}

void Entity::unlockEntity() { currAction_ = oldAction_; }

void Entity::pauseAnimation() {
  if (currState_ && currState_->action()) currState_->action()->setSpeed(0);
}

void Entity::unpauseAnimation() {
  if (currState_ && currState_->action()) currState_->action()->setSpeed(1.0f);
}

void Entity::setAtGround() {
  EntityHost* w = host();
  if (!w) return;
  setPosition(Point(position_.x, w->platformLevelAtPos(position_)));
}

// ---------------------------------------------------------------- collisions

Rect Entity::getCollider() {
  const float sx = scaleX_, sy = scaleY_;
  const Point c = customCenter_;
  return Rect(std::trunc(position_.x - sx * c.x), std::trunc(position_.y - sy * c.y), sx * rect_.size.width,
              sy * rect_.size.height);
}

namespace {
// A distance over a box size; no distance is no distance, even against a box of no size.
float ratio(float distance, float size) { return distance == 0 ? 0 : distance / size; }
}  // namespace

COLL_INFO Entity::collidesWithRect(Rect r) {
  COLL_INFO info;
  info.bounce = eTemplate_ && eTemplate_->bounce();
  const Rect c = getCollider();
  const float dx = (r.origin.x + r.size.width / 2) - (c.origin.x + c.size.width / 2);
  const float dy = (r.origin.y + r.size.height / 2) - (c.origin.y + c.size.height / 2);
  // A mirrored box has a negative width; its extent is the same.
  const float cw = std::fabs(c.size.width), ch = std::fabs(c.size.height);
  const float rw = std::fabs(r.size.width), rh = std::fabs(r.size.height);
  const float adx = std::fabs(dx), ady = std::fabs(dy);
  if (adx > (cw + rw) / 2 || ady > (ch + rh) / 2) return info;

  const float a = ratio(adx, cw), a2 = ratio(adx, rw), b = ratio(ady, ch), b2 = ratio(ady, rh);
  if (currAction_ == kStateBounce)
    info.side = COLL_INFO::kAbove;
  else if (a + a2 >= b + b2)
    info.side = dx > 0 ? COLL_INFO::kRight : COLL_INFO::kLeft;
  else
    info.side = dy > 0 ? COLL_INFO::kAbove : COLL_INFO::kBelow;

  // The ellipses inscribed in the two boxes meet when the centres are closer than the sum of
  // their radii along the line joining them.
  if (adx == 0 && ady == 0) {
    info.collided = true;
  } else {
    const float s = std::sqrt(a * a + b * b), s2 = std::sqrt(a2 * a2 + b2 * b2);
    info.collided = 1 / s + 1 / s2 > 2;
  }
  return info;
}
