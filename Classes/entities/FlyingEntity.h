// FlyingEntity: a flying enemy that keeps its height until the hero comes within reach, then
// swoops down at him under an upward pull and walks on where it lands.
#pragma once

#include "entities/Entity.h"

class FlyingEntity : public Entity {
 public:
  // How far ahead of the hero a flyer starts its swoop.
  static constexpr float kSwoopDistance = 166.0f;

  static FlyingEntity* node() = delete;
  static FlyingEntity* flyerWithTemplate(EntityTemplate* eTemplate, const std::string& ID);
  void update(float dt) override;
};
