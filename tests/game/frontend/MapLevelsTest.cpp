// Every level the world map names, read by the scrolling world as a launch would read it: each
// builds a hero, creatures and ground to walk on, and no golden gnome is shared by two levels
// (the profile keeps collected gnomes by their name).
#include <gtest/gtest.h>

#include <set>

#include "entities/PickupEntity.h"
#include "foundation/Log.h"
#include "frontend/FrontendTest.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "world/ScrollingWorld.h"
#include "world/WorldParent.h"

namespace {

// The story scene as far as reading a level goes.
class LevelHost : public Scene, public WorldParent {
 public:
  static LevelHost* node() { return TesselNode::node<LevelHost>(); }
  ~LevelHost() override { removeAllChildrenWithCleanup(true); }
  void applyBackgroundImage(const std::string&) override {}
  void lockTouch() override {}
  void unlockTouch() override {}
  void endSceneInvokeFacebook() override {}
  void endSceneInvokeGameOver() override {}
  void endSceneInvokeLevel(const std::string&) override {}
};

using MapLevelsTest = FrontendTest;

}  // namespace

TEST_F(MapLevelsTest, EveryLevelOfTheMapIsBuiltByTheWorld) {
  newProfile()->initializeStatsStoryMode();
  LevelHost* host = LevelHost::node();
  show(host);
  Ref<MapLayer> map(MapLayer::node());
  std::set<std::string> gnomes;
  size_t levels = 0;
  for (const Ref<RegionNode>& region : map->regionNodes()) {
    for (const Ref<LevelNode>& level : region->layer()->levelNodes()) {
      SCOPED_TRACE(level->lvlfile());
      ++levels;
      LogCapture quiet;  // the reader tells of every template it loads
      ScrollingWorld* world = ScrollingWorld::node();
      host->addChild(world, 2);
      world->setWorldParent(host);
      ASSERT_TRUE(world->loadLevel(level->lvlfile()));
      EXPECT_NE(world->getPlayer(), nullptr);
      EXPECT_FALSE(world->enemies().empty());
      EXPECT_GE(world->worldSize(), 12 * 200);  // a dozen tiles or more
      EXPECT_FALSE(world->platforms().empty());
      for (const Ref<PickupEntity>& pickup : world->pickups()) {
        if (pickup->eTemplate()->name() != "Golden Gnome") continue;
        EXPECT_TRUE(gnomes.insert(pickup->ID()).second) << pickup->ID() << " is in two levels";
      }
      world->setWorldParent(nullptr);
      host->removeChild(world, true);
    }
  }
  EXPECT_EQ(levels, 20u);
  EXPECT_GE(gnomes.size(), 2 * levels);
}
