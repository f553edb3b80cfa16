// Devuzar: the forest's boss. Started, it drops into the arena; it jumps, lands with a rumble that
// shakes the world, hurls bouncing boulders, strikes at close range and roars a wide shock wave.
// The arena's "ground" cracks as it weakens; its defeat is recorded in the profile, and the world
// then plays its ending, the ground giving way under the hero.
#pragma once

#include <array>
#include <string>

#include "entities/Entity.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/Ref.h"
#include "profile/ProgressFlags.h"

class Devuzar : public Entity {
 public:
  static constexpr const char* kTemplateName = "DEVUZAR";
  static constexpr const char* kAchievement = "87003";
  static constexpr int kDefeatedBoss = progress::kForestBoss;
  static constexpr const char* kLandingSound = "Sounds/RUMBLE2.caf";
  static constexpr const char* kDeathSound = "Sounds/Devuzar/BearDeath.caf";
  // The hero is in range when his x is less than this far right of Devuzar's.
  static constexpr float kRange = 160;
  static constexpr float kRoarInterval = 6.0f;
  // Shots: the boulder, the close strike and the roar.
  enum Shot : int { kBoulder = 0, kStrike = 1, kRoar = 2 };

  static Devuzar* node() = delete;
  static Devuzar* devuzarWithID(const std::string& ID);
  bool initWithID(const std::string& ID);
  ~Devuzar() override;

  void setCurrAction(int state) override;
  void update(float dt) override;
  // Nothing in the air; never below 3 health while the hero is in range.
  void applyDamage(float amount) override;
  // Also stops it colliding.
  void setDead(bool dead) override;

  // Each first ends its own timer (it may run from one) and does nothing once Devuzar is dead.
  void fireProjectile1(float dt = 0);
  void fireProjectile2(float dt = 0);
  void fireProjectile3(float dt = 0);

  ProjectileTemplate* projTemplate(int shot) const { return projTemplate_[size_t(shot)].get(); }
  bool activated() const { return activated_; }
  bool landed() const { return landed_; }
  bool inRange() const { return inRange_; }
  float driftFixX() const { return driftFixX_; }
  float roarCountdown() const { return roarCountdown_; }

 private:
  // Whether the hero stands less than kRange right of Devuzar (or anywhere left of it).
  bool heroInRange() const;
  // The "ground" static of the arena, when the level has one.
  Entity* arenaGround() const;
  void crackGround();
  void fire(int shot, Point offset);

  std::array<Ref<ProjectileTemplate>, 3> projTemplate_;
  bool activated_ = false;
  bool landed_ = false;
  bool inRange_ = false;
  float driftFixX_ = 0;
  float roarCountdown_ = kRoarInterval;
};
