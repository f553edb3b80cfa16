// Entity: every figure of the story world (hero, enemies, flyers, scenery, pickups, bosses): an
// atlas sprite of its template's batch with a state machine of animation states, a speed, health
// and a collision box.
#pragma once

#include <array>
#include <string>

#include "common/GameTypes.h"
#include "entities/EntityHost.h"
#include "entities/EntityState.h"
#include "foundation/Ref.h"
#include "tessel2d/AtlasSprite.h"

class EntityTemplate;

// Result of the collision test. side tells where the other rectangle lies.
struct COLL_INFO {
  enum Side : int { kNone = 0, kBelow = 1, kAbove = 2, kLeft = 3, kRight = 4 };
  bool collided = false;
  bool bounce = false;
  int side = kNone;
};

class Entity : public AtlasSprite {
 public:
  static Entity* node() = delete;
  static Entity* entityWithTemplate(EntityTemplate* eTemplate, const std::string& ID);
  // A sprite of the template's batch, added to it at z 3, without a state yet: the creator
  // places it, turns on per-frame centres and sets its first state.
  virtual bool initWithTemplate(EntityTemplate* eTemplate, const std::string& andID);
  ~Entity() override;

  // One frame: movement by the current speed and the timed transition of the current state.
  virtual void update(float dt);
  // Changes state; asking for the current state again restarts it.
  virtual void setCurrAction(int state);
  // Hurt, health lost, and death when it runs out.
  virtual void applyDamage(float damage);
  virtual void setDead(bool dead) { dead_ = dead; }
  // The current frame's rectangle, scaled, placed so that its custom centre lies on the position.
  virtual Rect getCollider();
  COLL_INFO collidesWithRect(Rect rect);

  void flagAsDeleted() { flagDeleted_ = true; }
  // Freezes the entity in the locked state until unlocked; no state change is accepted meanwhile.
  void lockEntity();
  // Back to the state it was locked in; its animation stays stopped until the next change.
  void unlockEntity();
  void pauseAnimation();
  void unpauseAnimation();
  // Stands the entity on the highest ledge under it.
  void setAtGround();

  // The world that holds the entity, or nothing: set by the world when it takes the entity in,
  // cleared when it lets it go.
  EntityHost* host() const { return host_; }
  void setHost(EntityHost* host) { host_ = host; }

  const std::string& ID() const { return ID_; }
  void setID(const std::string& id) { ID_ = id; }
  int type() const { return type_; }
  float health() const { return health_; }
  void setHealth(float health) { health_ = health; }
  EntityTemplate* eTemplate() const { return eTemplate_; }
  int currAction() const { return currAction_; }
  int oldAction() const { return oldAction_; }
  EntityState* currState() const { return currState_; }
  // The entity's own copy of a state, or nothing.
  EntityState* state(int state) const;
  Point currSpeed() const { return currSpeed_; }
  void setCurrSpeed(Point speed) { currSpeed_ = speed; }
  float transitionTimer() const { return transitionTimer_; }
  bool isCollider() const { return isCollider_; }
  bool bouncing() const { return bouncing_; }
  void setBouncing(bool bouncing) { bouncing_ = bouncing; }
  bool falling() const { return falling_; }
  void setFalling(bool falling) { falling_ = falling; }
  bool dead() const { return dead_; }
  bool flagDeleted() const { return flagDeleted_; }
  void setFlagDeleted(bool flag) { flagDeleted_ = flag; }
  bool invincible() const { return invincible_; }
  void setInvincible(bool invincible) { invincible_ = invincible; }

 protected:
  // Whether the entity has its own copy of the state (every state its template had at creation).
  bool hasState(int state) const;
  // Stops the animation of the state being left and starts the new state's.
  void switchAnimation(Action* previous);
  // The end of a fall, after gravity changed the vertical speed: over a gap and below the ground
  // the entity dies (unless it may fall through); landing on a ledge it walks again.
  void fallOrLand(float dt, bool mayFallThroughGround);

  // Fields the entity kinds read and write directly.
  int type_ = 0;
  float health_ = 0;
  std::array<Ref<EntityState>, kEntityStateCount> states_;
  EntityTemplate* eTemplate_ = nullptr;
  int currAction_ = -1;
  int oldAction_ = -1;
  EntityState* currState_ = nullptr;
  Point currSpeed_;
  float transitionTimer_ = 0;
  bool isCollider_ = false;
  std::string ID_;
  bool bouncing_ = false;
  bool falling_ = false;
  bool dead_ = false;
  bool flagDeleted_ = false;
  bool invincible_ = false;

 private:
  EntityHost* host_ = nullptr;
};
