// ProjectileTemplate: the parameters of one kind of projectile (speed, lifetime, damage, targets,
// picture and animation, hit and trail effects), built once by its owner and shared by its shots.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/AtlasSprite.h"


class ProjectileTemplate : public Object {
 public:
  static ProjectileTemplate* projectileTemplate();
  bool initProjectileTemplate();
  ~ProjectileTemplate() override;

  Point speed() const { return speed_; }
  void setSpeed(Point speed) { speed_ = speed; }
  // Seconds; the world ends a projectile once it is this old.
  float age() const { return age_; }
  void setAge(float age) { age_ = age; }
  float damage() const { return damage_; }
  void setDamage(float damage) { damage_ = damage; }
  float scale() const { return scale_; }
  void setScale(float scale) { scale_ = scale; }
  bool collidable() const { return collidable_; }
  void setCollidable(bool collidable) { collidable_ = collidable; }
  // Under gravity, bouncing on the ground and turning at the world's end.
  bool ballistic() const { return ballistic_; }
  void setBallistic(bool ballistic) { ballistic_ = ballistic; }
  bool looping() const { return looping_; }
  void setLooping(bool looping) { looping_ = looping; }
  // The sprite's rectangle in the projectile sheet.
  Rect rect() const { return rect_; }
  void setRect(Rect rect) { rect_ = rect; }
  // The collision rectangle's size, centred on the projectile.
  Size collisionSize() const { return collisionSize_; }
  void setCollisionSize(Size size) { collisionSize_ = size; }
  // None shows the rectangle still.
  AtlasAnimation* anim() const { return anim_.get(); }
  void setAnim(AtlasAnimation* anim) { anim_ = anim; }
  // Effect names the world looks up ("ExplosionEffect", "ShootExplosion"; "ShootTrail"); empty for none.
  const std::string& collisionEmitter() const { return collisionEmitter_; }
  void setCollisionEmitter(const std::string& name) { collisionEmitter_ = name; }
  const std::string& emitterEffect() const { return emitterEffect_; }
  void setEmitterEffect(const std::string& name) { emitterEffect_ = name; }

  // Entity kinds it hits, in the order the world tests them.
  void addCollisionType(int type) { collidableTypes_.push_back(type); }
  const std::vector<int>& getCollidableTypes() const { return collidableTypes_; }
  void setCollidableTypes(std::vector<int> types) { collidableTypes_ = std::move(types); }

 private:
  Point speed_;
  float age_ = 0;
  float damage_ = 1.0f;
  bool collidable_ = true;
  bool ballistic_ = false;
  bool looping_ = true;
  std::vector<int> collidableTypes_;
  Rect rect_;
  Ref<AtlasAnimation> anim_;
  std::string collisionEmitter_;
  std::string emitterEffect_;
  Size collisionSize_;
  float scale_ = 1.0f;
};
