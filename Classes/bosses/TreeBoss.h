// TreeBoss: a rooted tree that, once started, attacks at random: a lemon thrown at the hero, or a
// row of roots bursting from the ground one after another towards him, each shaking the world.
// Before the start it cannot be hurt; beaten, it smokes and is removed.
#pragma once

#include <string>

#include "entities/Entity.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/Ref.h"

class TreeBoss : public Entity {
 public:
  static constexpr const char* kTemplateName = "TREEBOSS";
  static constexpr const char* kAchievement = "86993";
  static constexpr const char* kRootSound = "Sounds/Tree/Tree_Ground_Attack.caf";
  // Roots in a row, and the seconds between them.
  static constexpr int kRootsInRow = 8;
  static constexpr float kRootStep = 0.2f;

  static TreeBoss* node() = delete;
  static TreeBoss* treeWithID(const std::string& ID);
  bool initWithID(const std::string& ID);
  ~TreeBoss() override;

  void setCurrAction(int state) override;
  void update(float dt) override;
  // Before the start a hit only flashes.
  void applyDamage(float amount) override;
  // Timers: each ends its own schedule when it is done.
  void fireProjectile(float dt = 0);
  void fireRoots(float dt = 0);
  void spawnSmoke(float dt = 0);

  bool activated() const { return activated_; }
  float fireCountdown() const { return fireCountdown_; }
  void setFireCountdown(float seconds) { fireCountdown_ = seconds; }
  float minFireInterval() const { return minFireInterval_; }
  int rootCount() const { return rootCount_; }
  ProjectileTemplate* lemonTemplate() const { return lemonTemplate_.get(); }
  ProjectileTemplate* rootTemplate() const { return rootTemplate_.get(); }

 private:
  float fireCountdown_ = 6.0f;
  float minFireInterval_ = 6.0f;
  Ref<ProjectileTemplate> lemonTemplate_;
  Ref<ProjectileTemplate> rootTemplate_;
  int rootCount_ = 0;
  bool activated_ = false;
};
