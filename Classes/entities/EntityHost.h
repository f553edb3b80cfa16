// EntityHost: what the figures of the story world (entities, bosses, projectiles) ask of the world
// that holds them. The world sets itself as a figure's host when it takes the figure in and
// clears it when it lets the figure go.
#pragma once

#include <string>

#include "graphics/Geometry.h"

class Action;
class Entity;
class PlayerEntity;
class Projectile;
class ProjectileTemplate;
class TesselNode;

class EntityHost {
 public:
  // The ground line of the world band.
  static constexpr float kGroundLevel = 320.0f;

  virtual ~EntityHost() = default;

  // The top of the highest ledge strictly spanning the point's x whose top is no more than 0.1
  // above the point; -320 when there is none (a gap).
  virtual float platformLevelAtPos(Point point) const = 0;
  virtual float groundLevel() const = 0;
  // The level's length in points.
  virtual int worldSize() const = 0;
  // The hero, or nothing.
  virtual PlayerEntity* getPlayer() const = 0;
  // The first static entity with that identifier, or nothing.
  virtual Entity* getStaticByID(const std::string& ID) const = 0;

  // A projectile of the template at the position, fired by the owner; nothing when it cannot be
  // made.
  virtual Projectile* spawnProjectile(ProjectileTemplate* pTemplate, Point andPosition, Entity* andOwner) = 0;
  // Takes the projectile and its trail out of the world; its hit effect stays to play.
  virtual void removeProjectile(Projectile* projectile) = 0;
  // Moves the entity's template batch to another z among the world's figures, so a boss can draw
  // its prey in front of or behind it.
  virtual void reorderEntity(Entity* entity, float withNewZ) = 0;
  // An effect drawn in the world at that z, owned by the world from then on.
  virtual void addWorldChild(TesselNode* child, int z) = 0;
  // Runs the action on the world itself: it ends with the world, not with the figure.
  virtual void runWorldAction(Action* action) = 0;
};
