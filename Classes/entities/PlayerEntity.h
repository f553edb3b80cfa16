// PlayerEntity: the hero. Walks on his own, falls off ledges and lands, drains health while hurt,
// dies once, stands off against a boss (and turns to face it) and carries the template of his shots.
#pragma once

#include "art/ProjectilesArt.h"
#include "entities/Entity.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/WeakRef.h"


class PlayerEntity : public Entity {
 public:
  // The hero's shot.
  static constexpr float kShotSpeed = 300.0f;
  static constexpr Rect kShotRect = ProjectilesArt::kHeroShot;

  static PlayerEntity* node() = delete;
  static PlayerEntity* playerWithTemplate(EntityTemplate* eTemplate, const std::string& ID);
  bool initWithTemplate(EntityTemplate* eTemplate, const std::string& andID) override;
  ~PlayerEntity() override;

  void update(float dt) override;
  void setCurrAction(int state) override;
  void applyDamage(float damage) override;
  // Posts the death notice the first time only.
  void setDead(bool dead) override;

  // The damage of the enemy touched last; the hurt state drains it from health over time.
  float collidingDamage() const { return collidingDamage_; }
  void setCollidingDamage(float damage);

  // Takes the boss as target, stands on the ground and stops walking until resumed.
  void stopForBoss(Entity* boss);
  // Faces the target boss, shots included.
  void turnToBoss();
  // Walks on again after the target boss (the Devuzar ending keeps him standing, on target).
  void resumeAfterBoss(Entity* boss);
  // Hero x minus boss x; the largest float without a target, so distance tests fail.
  float distToBoss();
  Entity* targetBoss() const;

  ProjectileTemplate* projTemplate() const { return projTemplate_.get(); }
  // The state a request to walk becomes: walk, or idle while a boss is faced.
  int actionOverride() const { return actionOverride_; }
  void setActionOverride(int state) { actionOverride_ = state; }
  bool allowFallThroughGround() const { return allowFallThroughGround_; }
  void setAllowFallThroughGround(bool allow) { allowFallThroughGround_ = allow; }
  int bounces() const { return bounces_; }
  float damagePool() const { return damagePool_; }

 private:
  void postHealth();

  float collidingDamage_ = 0;
  float damagePool_ = 0;
  Ref<ProjectileTemplate> projTemplate_;
  int actionOverride_ = kStateWalk;
  // Not owned: a boss the world lets go of reads as no target.
  WeakRef<Entity> targetBoss_;
  bool allowFallThroughGround_ = false;
  int bounces_ = 0;
};
