// EntityTemplate: one entity type of a level's "entities.xml": name, sprite batch, damage, health,
// kind, flags and the table of its animation states by state number, shared by every entity of
// the type.
#pragma once

#include <array>
#include <string>

#include "common/GameTypes.h"
#include "entities/EntityState.h"
#include "foundation/Ref.h"

class AtlasSpriteManager;

class EntityTemplate : public Object {
 public:
  // File scales are multiplied by this before entities take them.
  static constexpr float kScaleFactor = 1.2f;

  static EntityTemplate* templateWithName(const std::string& name, AtlasSpriteManager* atlas, float damage,
                                          float health, int type);
  // The batch is not owned: the world owns it and every entity of the type is drawn by it.
  bool initWithName(const std::string& name, AtlasSpriteManager* andAtlas, float andDamage, float andHealth,
                    int andType);
  ~EntityTemplate() override;

  // Reads one animation file and files the state under its name's number; a later file for the
  // same state wins (with a warning). A file that names no state, or whose animation is
  // incomplete, is left out. What the file refuses, and the warning, go to `refusals`: the log of
  // the entity-type file that names it.
  void parseAnimationFromFile(const std::string& file, CappedLog& refusals);
  // The state of that number, or nothing.
  EntityState* getState(int state) const;
  // Unloads every state's sound effect (the world does this before letting its templates go).
  void cleanupSound();

  AtlasSpriteManager* atlas() const { return atlas_; }
  const std::string& name() const { return name_; }
  float damage() const { return damage_; }
  float healthMax() const { return healthMax_; }
  void setHealthMax(float health) { healthMax_ = health; }
  int type() const { return type_; }
  bool bounce() const { return bounce_; }
  void setBounce(bool bounce) { bounce_ = bounce; }
  bool isCollider() const { return isCollider_; }
  void setIsCollider(bool collider) { isCollider_ = collider; }
  bool dropsGnomes() const { return dropsGnomes_; }
  void setDropsGnomes(bool drops) { dropsGnomes_ = drops; }
  // The sprite scale entities take, already multiplied by 1.2.
  float scale() const { return scale_; }
  // The scale as the file gave it.
  float getScale() const { return scale_ / kScaleFactor; }
  void setScale(float scale) { scale_ = scale * kScaleFactor; }
  int value() const { return value_; }
  void setValue(int value) { value_ = value; }

 private:
  AtlasSpriteManager* atlas_ = nullptr;
  std::string name_;
  float damage_ = 0;
  float healthMax_ = 0;
  std::array<Ref<EntityState>, kEntityStateCount> states_;
  int type_ = 0;
  bool bounce_ = false;
  bool isCollider_ = false;
  bool dropsGnomes_ = false;
  float scale_ = kScaleFactor;
  int value_ = 0;
};
