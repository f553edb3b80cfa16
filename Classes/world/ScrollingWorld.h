// ScrollingWorld: the story mode's world layer, the band above the gem board in which the hero
// walks through a level. Here: its ledges and the height under a point, the hero and the entity
// lists the entities ask about, and the projectiles it spawns, steps and removes.
#pragma once

#include <string>
#include <vector>

#include "entities/PickupEntity.h"
#include "entities/Platform.h"
#include "entities/PlayerEntity.h"
#include "entities/Projectile.h"
#include "foundation/Ref.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Layer.h"

class ScrollingWorld : public ColorLayer {
 public:
  static constexpr float kGroundLevel = 320.0f;
  // What the ledge query answers over a gap.
  static constexpr float kNoLedge = -320.0f;
  static constexpr const char* kProjectileSheet = "Sprites/Projectiles/projectiles.png";

  static ScrollingWorld* node();
  // A transparent 320 x 200 layer with the projectile sheet's batch at z 20.
  bool init() override;
  ~ScrollingWorld() override;

  // The top of the highest ledge strictly spanning the point's x whose top is no more than 0.1
  // above the point; -320 when there is none (a gap).
  float platformLevelAtPos(Point point) const;
  float groundLevel() const { return kGroundLevel; }
  // The level's length in points.
  int worldSize() const { return worldSize_; }
  PlayerEntity* getPlayer() const { return player_.get(); }
  // The first static entity with that identifier, or nothing.
  Entity* getStaticByID(const std::string& ID) const;
  // Moves the entity's template batch to another z among the world's children, so a boss can
  // draw its prey in front of or behind it.
  void reorderEntity(Entity* entity, float withNewZ);

  // A projectile of the template at the position, fired by the owner, with the hit effect and
  // trail its template names; nothing when it cannot be made.
  Projectile* spawnProjectile(ProjectileTemplate* pTemplate, Point andPosition, Entity* andOwner);
  // Takes the projectile and its trail out of the world; its hit effect stays to play.
  void removeProjectile(Projectile* projectile);
  // Ends projectiles that are too old, steps the others and lets each hit its first target.
  void updateProjectiles(float dt);

  AtlasSpriteManager* projectileAtlas() const { return projectileAtlas_; }
  const std::vector<Ref<Projectile>>& projectiles() const { return projectiles_; }

 protected:
  // Tests each target kind of the projectile's template in order; true at the first hit.
  bool processTargets(Projectile* projectile);

  // The level's length: the foreground strip's, set when the level is read.
  int worldSize_ = 0;
  // The hero, and the other figures by kind; each list holds one reference per entity, whose
  // sprite is also a child of its template's batch.
  Ref<PlayerEntity> player_;
  std::vector<Ref<Entity>> enemies_;  // walking and flying enemies
  std::vector<Ref<Entity>> statics_;
  std::vector<Ref<PickupEntity>> pickups_;
  std::vector<Ref<Entity>> bosses_;
  // Ledges of the level, the world's end and those spawned by entities.
  std::vector<Ref<Platform>> platforms_;
  // Live projectiles, children of the projectile batch.
  std::vector<Ref<Projectile>> projectiles_;
  AtlasSpriteManager* projectileAtlas_ = nullptr;  // a child of the world at z 20
};
