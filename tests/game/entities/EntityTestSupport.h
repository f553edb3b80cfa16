// Fixture of the entity tests: a bundle folder of its own for animation files, a recording sound
// player, a fresh profile, and a small running world of ledges with helpers to make templates and
// entities in it and to step them frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/RecordingSoundPlayer.h"
#include "entities/EnemyEntity.h"
#include "entities/EntityTemplate.h"
#include "entities/FlyingEntity.h"
#include "entities/PickupEntity.h"
#include "entities/PlayerEntity.h"
#include "entities/StaticEntity.h"
#include "support/TempFolder.h"
#include "support/engine/EngineTest.h"
#include "world/ScrollingWorld.h"

// An entity type of an "entities.xml", as the level reader will see it.
struct EntityTypeLine {
  std::string name, type, image;
  std::vector<std::string> anims;
};
inline constexpr const char* kFirstRegion = "Levels/Forest1/entities.xml";
// The types of an entity-type file of the bundle, in file order (empty when it cannot be read).
std::vector<EntityTypeLine> readEntityTypes(const std::string& path);
// A new template of a shipped type with its animation files read, after checking that each state
// it fills shows frames and every frame is a rectangle of the sheet the art tool painted for the
// type's image. nullptr, a failure, when no sheet was painted for the image; `filled` counts the
// states the files filled.
Ref<EntityTemplate> readShippedType(const EntityTypeLine& type, size_t* filled = nullptr);

// The world with its lists opened to the tests, which lay out what a level file would.
class TestWorld : public ScrollingWorld {
 public:
  static TestWorld* node() { return TesselNode::node<TestWorld>(); }
  void addLedge(float y, float left, float right);
  void clearLedges() { platforms_.clear(); }
  void setWorldSize(int size) { worldSize_ = size; }
  // Each takes the figure in as the world does, as its host.
  void setPlayer(PlayerEntity* hero) {
    player_ = hero;
    hero->setHost(this);
  }
  void addEnemy(Entity* e) { adopt(enemies_, e); }
  void addStatic(Entity* e) { adopt(statics_, e); }
  void addBoss(Entity* e) { adopt(bosses_, e); }
  // Takes the entity out of its list and its batch, as the world's frame step does.
  void removeEntity(Entity* e);
  std::vector<Ref<Entity>>& enemies() { return enemies_; }

 private:
  void adopt(std::vector<Ref<Entity>>& list, Entity* e) {
    list.emplace_back(e);
    e->setHost(this);
  }
};

class EntityTest : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override;
  void TearDown() override;

  // Writes an animation file into the test bundle; returns its bundle path.
  std::string writeFile(const std::string& path, const std::string& text);
  // An animation file of one state: frames of 32 x 48 with the centre at the feet, then `body`.
  static std::string animation(const std::string& name, const std::string& body = "",
                               const std::string& attributes = "delay=\"0.1\"");
  // A template in the world (its batch at z 3) with one animation file per entry of `states`.
  EntityTemplate* makeTemplate(const std::string& name, int type, const std::vector<std::string>& states);
  // The same with its batch in no world, kept for the test.
  EntityTemplate* makeLooseTemplate(const std::string& name, int type, const std::vector<std::string>& states);
  // Places the entity in the world and gives it its first state, as the world's reader does.
  template <class T>
  T* place(T* e, Point at, int state = kStateIdle) {
    e->setHost(world_);
    e->setPosition(at);
    e->setCustomCenterFrames(true);
    e->setCurrAction(state);
    return e;
  }
  // The hero of a template with every state he uses: walking at 60 points a second, falling,
  // hurt for `hurtTime`, and the power states with their boss variants.
  PlayerEntity* makeHero(Point at, float hurtTime = 1.0f);
  // Runs the running actions one frame.
  void tickActions(float dt = kFrame);

  TempFolder folder_{"vondrel-entities"};
  std::string bundle_;
  RecordingSoundPlayer sound_;
  TestWorld* world_ = nullptr;
  Ref<TestWorld> worldRef_;
  int files_ = 0;
  // Templates live as long as the test, as the world keeps its own.
  std::vector<Ref<EntityTemplate>> templates_;
  std::vector<Ref<AtlasSpriteManager>> looseBatches_;
};
