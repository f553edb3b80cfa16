// Golem: the mines' boss. Once started it either fires a rock at the hero or stomps, shaking the
// world again and again and dropping a "Crystal Crab" from high above. Before the start it cannot
// be hurt; beaten, it is recorded in the profile and bursts in fireworks and explosions under a
// constant rumble until it is removed.
#pragma once

#include <string>

#include "entities/Entity.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/Ref.h"
#include "profile/ProgressFlags.h"

class Golem : public Entity {
 public:
  static constexpr const char* kTemplateName = "GOLEM";
  static constexpr const char* kAchievement = "188173";
  static constexpr int kDefeatedBoss = progress::kMinesBoss;
  static constexpr const char* kRumbleSound = "Sounds/RUMBLE2.caf";
  static constexpr const char* kMinionName = "Crystal Crab";
  // The minion appears this high above the golem, already falling.
  static constexpr float kMinionDrop = 500;

  static Golem* node() = delete;
  static Golem* golemWithID(const std::string& ID);
  bool initWithID(const std::string& ID);
  ~Golem() override;

  void setCurrAction(int state) override;
  void update(float dt) override;
  // Before the start a hit only flashes.
  void applyDamage(float amount) override;
  void fireProjectile(float dt = 0);
  void spawnMinion(float dt = 0);
  // A rumble: the world shakes and the ground roars. Repeats until stopped.
  void scheduledShake(float dt = 0);

  bool activated() const { return activated_; }
  float fireCountdown() const { return fireCountdown_; }
  void setFireCountdown(float seconds) { fireCountdown_ = seconds; }
  float minFireInterval() const { return minFireInterval_; }
  ProjectileTemplate* projTemplate() const { return projTemplate_.get(); }

 private:
  bool activated_ = false;
  float fireCountdown_ = 6.0f;
  float minFireInterval_ = 4.0f;
  Ref<ProjectileTemplate> projTemplate_;
};
