// The swallowing bosses, GnarcissusPlant and CaveEater: started, the boss comes to the front and a
// moment later swallows the hero (or, when he is invincible, dies of it). The swallowed hero is
// hidden and held, loses health every tick, and gets out only when the player shakes the device:
// the boss spits him out and he walks on.
#pragma once

#include <string>

#include "entities/Entity.h"
#include "foundation/NotificationCenter.h"

class PlayerEntity;

class SwallowingBoss : public Entity {
 public:
  // The world z of the boss's batch while it swallows (in front of the hero) and otherwise.
  static constexpr float kFrontZ = 5;
  static constexpr float kBackZ = 2;
  static constexpr float kTick = 0.1f;
  static constexpr float kSpitDelay = 1.5f;
  // How far right of the boss the spat-out hero lands.
  static constexpr float kSpitDistance = 30;

  static SwallowingBoss* node() = delete;
  // The boss-factory initialiser with the class's template name.
  bool initWithID(const std::string& ID);
  ~SwallowingBoss() override;
  // A boss removed for good lets go of the shake.
  void cleanup() override;

  void setCurrAction(int state) override;
  // The swallow, once, after the class's delay.
  void consumePlayer(float dt = 0);
  // Every tick while the hero is inside.
  void hurtPlayer(float dt = 0);
  // The shake: out with the hero.
  void spitOutPlayer(Notification* n);
  // The hero back in the world, walking.
  void playerAppears(float dt = 0);

  // Whether it listens for the shake (only while the hero is inside).
  bool observingShake() const { return observingShake_; }

 protected:
  virtual const char* templateName() const = 0;
  // Seconds from the start to the swallow.
  virtual float swallowDelay() const = 0;

 private:
  PlayerEntity* hero() const;
  void reorder(float z);
  void stopObservingShake();

  bool observingShake_ = false;
};

class GnarcissusPlant : public SwallowingBoss {
 public:
  static constexpr const char* kTemplateName = "GNARCISSUSPLANT";
  static GnarcissusPlant* node() = delete;
  static GnarcissusPlant* plantWithID(const std::string& ID);

 protected:
  const char* templateName() const override { return kTemplateName; }
  float swallowDelay() const override { return 0.3f; }
};

class CaveEater : public SwallowingBoss {
 public:
  static constexpr const char* kTemplateName = "CAVEEATER";
  static CaveEater* node() = delete;
  static CaveEater* eaterWithID(const std::string& ID);

 protected:
  const char* templateName() const override { return kTemplateName; }
  float swallowDelay() const override { return 0.05f; }
};
