// A stand-in for the world that holds a figure, so entities, projectiles and bosses can be stepped
// without one: ledges and a hero the test sets, and a record of what the figures ask for.
#pragma once

#include <string>
#include <vector>

#include "entities/EntityHost.h"
#include "entities/PlayerEntity.h"
#include "foundation/Ref.h"
#include "tessel2d/TesselNode.h"

class FakeEntityHost : public EntityHost {
 public:
  struct Ledge {
    float y, left, right;
  };
  struct Shot {
    ProjectileTemplate* pTemplate;
    Point at;
    Entity* owner;
  };

  // Effects and world actions go with the stand-in.
  ~FakeEntityHost() override { stage->cleanup(); }

  // Asked as the world asks its ledges: the highest one strictly spanning x not above the point.
  float platformLevelAtPos(Point p) const override {
    float h = -320.0f;
    for (const Ledge& l : ledges)
      if (l.left < p.x && p.x < l.right && p.y > l.y - 0.1f && l.y > h) h = l.y;
    return h;
  }
  float groundLevel() const override { return kGroundLevel; }
  int worldSize() const override { return size; }
  PlayerEntity* getPlayer() const override { return hero; }
  Entity* getStaticByID(const std::string& ID) const override {
    for (Entity* s : statics)
      if (s->ID() == ID) return s;
    return nullptr;
  }
  Projectile* spawnProjectile(ProjectileTemplate* pTemplate, Point at, Entity* owner) override {
    shots.push_back({pTemplate, at, owner});
    return nullptr;
  }
  void removeProjectile(Projectile* projectile) override { removed.push_back(projectile); }
  void reorderEntity(Entity* entity, float z) override { reorders.emplace_back(entity, z); }
  void addWorldChild(TesselNode* child, int z) override { stage->addChild(child, z); }
  void runWorldAction(Action* action) override { stage->runAction(action); }

  std::vector<Ledge> ledges;
  int size = 2000;
  PlayerEntity* hero = nullptr;
  std::vector<Entity*> statics;

  std::vector<Shot> shots;
  std::vector<Projectile*> removed;
  std::vector<std::pair<Entity*, float>> reorders;
  // Where effects go and world actions run; a test that steps actions enters it first.
  Ref<TesselNode> stage{TesselNode::node()};
};
