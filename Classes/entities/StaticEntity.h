// StaticEntity: scenery that may block or bounce the hero; it goes away when it ends.
#pragma once

#include "entities/Entity.h"

class StaticEntity : public Entity {
 public:
  static StaticEntity* node() = delete;
  static StaticEntity* staticWithTemplate(EntityTemplate* eTemplate, const std::string& ID);
  void update(float dt) override;
};
