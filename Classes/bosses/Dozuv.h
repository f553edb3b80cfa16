// Dozuv: a boss rooted to its spot that fires slow shots along the ground at the hero, shaking the
// world with each, from the moment the level starts. It never leaves a state on its own.
#pragma once

#include <string>

#include "entities/Entity.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/Ref.h"

class Dozuv : public Entity {
 public:
  static constexpr const char* kTemplateName = "DOZUV";
  static constexpr const char* kAchievement = "86983";
  // Every frame Dozuv shows turns about this point of the frame.
  static constexpr Point kPivot{120, 86};

  static Dozuv* node() = delete;
  static Dozuv* dozuvWithID(const std::string& ID);
  // Nothing when the level has no "DOZUV" template.
  bool initWithID(const std::string& ID);
  ~Dozuv() override;

  // The fire timing, the shot and, once dead, the explosions and the removal 2 s later. Dozuv
  // skips the entity step: no state speed moves it and no state times out.
  void update(float dt) override;
  void setCurrAction(int state) override;
  using Entity::setDisplayFrame;
  void setDisplayFrame(Object* frame) override;
  // The muzzle flash and one shot, high or low by a random draw.
  void fireProjectile();

  float fireCountdown() const { return fireCountdown_; }
  void setFireCountdown(float seconds) { fireCountdown_ = seconds; }
  float minFireInterval() const { return minFireInterval_; }
  ProjectileTemplate* projTemplate() const { return projTemplate_.get(); }

 private:
  float fireCountdown_ = 3.0f;
  float minFireInterval_ = 6.0f;
  Ref<ProjectileTemplate> projTemplate_;
};
