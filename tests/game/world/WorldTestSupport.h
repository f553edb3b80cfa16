// Fixture of the world tests: a bundle folder of the test's own with a small set of entity types
// (a hero, a bouncing beetle, a bat, a beetle hatcher, a bouncing stump, a rock, gnomes and a
// power orb), level files written by the test, a stand-in story scene that records the world's
// calls and warps as the story scene does, and a director stepped frame by frame. No GL: images
// are missing, so every batch draws nothing, while frames, collisions and timers run as in the game.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Events.h"
#include "audio/RecordingSoundPlayer.h"
#include "foundation/Format.h"
#include "foundation/StringUtil.h"
#include "profile/Profile.h"
#include "support/EventRecorder.h"
#include "support/TempFolder.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/Scene.h"
#include "widgets/PowerButton.h"
#include "world/ScrollingWorld.h"
#include "world/WorldParent.h"

// The world with its boss list opened: the boss classes come with their own levels, so the tests
// stand plain entities of a boss template in it.
class OpenWorld : public ScrollingWorld {
 public:
  static OpenWorld* node() { return TesselNode::node<OpenWorld>(); }
  void addBoss(Entity* boss) {
    bosses_.emplace_back(boss);
    boss->setHost(this);
  }
};

// The story scene as the world sees it: it records every call, and on a warp replaces the world
// by a new one on the target level, started without a matching phase.
class StandInScene : public Scene, public WorldParent {
 public:
  static StandInScene* node() { return TesselNode::node<StandInScene>(); }
  // As the story scene goes: its parts' timers and actions end with it.
  ~StandInScene() override {
    if (world_) world_->setWorldParent(nullptr);
    removeAllChildrenWithCleanup(true);
  }

  void applyBackgroundImage(const std::string& file) override { backgrounds.push_back(file); }
  void lockTouch() override { locks++; }
  void unlockTouch() override { unlocks++; }
  void endSceneInvokeFacebook() override { levelEnds++; }
  void endSceneInvokeGameOver() override { gameOvers++; }
  void endSceneInvokeLevel(const std::string& file) override;

  // Builds the world at z 2 as the story scene does and reads the level into it.
  ScrollingWorld* addWorld(const std::string& level);
  OpenWorld* world() const { return world_.get(); }

  std::vector<std::string> backgrounds;
  std::vector<std::string> warps;
  int locks = 0, unlocks = 0, levelEnds = 0, gameOvers = 0;

 private:
  Ref<OpenWorld> world_;
};

// Public throughout, so that tables of cases can act on the fixture from their lambdas.
class WorldTest : public EngineTest {
 public:
  static constexpr float kFrame = ScrollingWorld::kFrameStep;

  void SetUp() override;
  void TearDown() override;

  // Writes a file into the test bundle; returns its bundle path.
  std::string writeFile(const std::string& path, const std::string& text);
  // A level file in "Levels/Test/" (beside the fixture's "entities.xml"): LEVEL, then `body`.
  // Without strips of its own it gets a foreground of `foreTiles` tiles and a midground of half
  // as many, and a ground ledge under the whole level.
  std::string writeLevel(const std::string& body, int foreTiles = 6, const std::string& levelAttributes = "",
                         const std::string& name = "level.xml");
  // The story scene running with a world on the level.
  ScrollingWorld* load(const std::string& levelPath);
  // Loads a level of `body` and starts it without a matching phase; the hero walks from the
  // returned world's next frame on.
  ScrollingWorld* walking(const std::string& body, int foreTiles = 6);

  void frame(float dt = kFrame) { stepper_.frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; i++) frame();
  }
  void seconds(double s) { stepper_.advance(s); }
  // Frames until the condition holds (at most `limit` seconds); whether it did.
  template <class Condition>
  bool stepUntil(Condition done, double limit = 60) {
    for (int i = 0; i < int(limit / double(kFrame)) && !done(); i++) frame();
    return done();
  }

  // Posts a power request as the HUD's button for that power does.
  void push(const char* event, bool withButton = true);
  // An entity of the level by identifier.
  Entity* enemy(const std::string& id) const;
  PickupEntity* pickup(const std::string& id) const;

  OpenWorld* world() const { return scene_ ? scene_->world() : nullptr; }
  PlayerEntity* hero() const { return world() ? world()->getPlayer() : nullptr; }
  Profile* profile() const;

  TempFolder folder_{"vondrel-world"};
  std::string bundle_;
  RecordingSoundPlayer sound_;
  // Every event the world posts, recorded from SetUp on.
  EventRecorder& events() { return *events_; }
  std::unique_ptr<EventRecorder> events_;
  StandInScene* scene_ = nullptr;
  Ref<PowerButton> button_;
};
