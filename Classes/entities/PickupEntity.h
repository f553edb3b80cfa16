// PickupEntity: a collectable (a golden gnome, a power orb) with the value it is worth and whether
// it has been taken.
#pragma once

#include "entities/Entity.h"

class PickupEntity : public Entity {
 public:
  static PickupEntity* node() = delete;
  static PickupEntity* pickupWithTemplate(EntityTemplate* eTemplate, const std::string& ID);
  bool initWithTemplate(EntityTemplate* eTemplate, const std::string& andID) override;
  // The world does not step pickups; an owner that does sees a bounce reported as idle.
  void update(float dt) override;

  int value() const { return value_; }
  void setValue(int value) { value_ = value; }
  bool pickedUp() const { return pickedUp_; }
  void setPickedUp(bool picked) { pickedUp_ = picked; }

 private:
  int value_ = 0;
  bool pickedUp_ = false;
};
