// The world map: the introduction story once per profile, two-tap selection and opening of the
// regions (a locked region ends the scan), the third region's rule, the merchant's stall and the
// way back to the main menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Events.h"
#include "effects/PointZoomFadeOutTransition.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "frontend/FrontendTest.h"
#include "frontend/MapLayer.h"
#include "frontend/MenuScene.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "frontend/Vondrel.h"
#include "frontend/WorldMapScene.h"
#include "profile/Profile.h"
#include "store/MerchantScene.h"
#include "tessel2d/Scene.h"
#include "widgets/Button.h"
#include "widgets/StoryLayer.h"

namespace {

class WorldMapTest : public FrontendTest {
 protected:
  MapLayer* openWorld() {
    WorldMapScene* world = WorldMapScene::node();
    show(world);
    return world->content();
  }
  static Point at(RegionNode* r) { return r->position(); }
};

}  // namespace

TEST_F(WorldMapTest, TheIntroductionIsToldOncePerProfileAndHoldsTheMapsTouchesUntilDone) {
  Profile* profile = newProfile();
  MapLayer* map = openWorld();
  StoryLayer* book = map->story();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->pages()->count(), 4u);
  EXPECT_TRUE(profile->viewedStoryAlready(1));
  EXPECT_EQ(sounds().music(), "Sounds/Backgrounds/WorldMap.caf");
  frame();
  expectScreen("world-0-introduction");

  // The first region lies under the book's text: a player's first tap there reads on, and the
  // map behind opens nothing, neither on that tap nor on the next.
  const Point firstRegion = at(map->regionNodes()[0].get());
  ASSERT_EQ(firstRegion, (Point{108, 150}));
  for (int i = 0; i < 2; ++i) {
    tap(firstRegion);
    frame();
    ASSERT_EQ(running(), map->parent());
    ASSERT_EQ(map->story(), book);
  }
  saveScreenshot("world-0-introduction-after-two-taps-on-its-text");

  // Leafing to the last page and Done close the book and give the map its touches back.
  for (int page = 1; page < 4; ++page) tap(book->forwardBtn()->position());
  ASSERT_TRUE(book->doneBtn()->visible());
  tap(book->doneBtn()->position());
  EXPECT_EQ(map->story(), nullptr);
  frame();
  tap(firstRegion);
  frame();
  EXPECT_NE(dynamic_cast<PointZoomFadeOutTransition*>(running()), nullptr);
  step(4.1);

  map = openWorld();
  EXPECT_EQ(map->story(), nullptr);
  EXPECT_TRUE(map->isTouchEnabled());
}

TEST_F(WorldMapTest, TwoTapsSelectAndOpenARegionAndALockedOneEndsTheScan) {
  Profile* profile = newProfile();
  profile->markViewedStory(1);
  profile->regionsLocked().set("1", Value(true));
  MapLayer* map = openWorld();
  RegionNode* meadows = map->regionNodes()[0].get();
  RegionNode* forest = map->regionNodes()[1].get();
  EXPECT_EQ(map->regionIndex(), 0);
  EXPECT_EQ(map->vondrel()->position(), (Point{at(meadows).x, at(meadows).y + 20}));
  expectScreen("world-1-first-region");
  // The forest is locked: a tap on it does nothing, even were it shown.
  forest->setVisible(true);
  tap(at(forest));
  EXPECT_EQ(map->regionIndex(), 0);

  profile->regionsLocked().set("1", Value(false));
  map = openWorld();
  meadows = map->regionNodes()[0].get();
  forest = map->regionNodes()[1].get();
  tap(at(forest));
  EXPECT_EQ(map->regionIndex(), 1);
  EXPECT_EQ(map->vondrel()->position(), (Point{at(forest).x, at(forest).y + 20}));
  EXPECT_FLOAT_EQ(meadows->scale(), 0.5f);
  EXPECT_GT(forest->numberOfRunningActions(), 0);
  frame();
  saveScreenshot("world-2-forest-selected");

  RegionMapLayer* forestRegion = forest->layer();
  tap(at(forest));
  frame();
  auto* zoom = dynamic_cast<PointZoomFadeOutTransition*>(running());
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->point(), at(forest));
  step(4.1);
  auto* region = dynamic_cast<RegionMapScene*>(running());
  ASSERT_NE(region, nullptr);
  // The map and its region icons went with the world map.
  EXPECT_EQ(region->layer(), forestRegion);
  EXPECT_EQ(sounds().music(), "Sounds/Backgrounds/Forest.caf");
}

TEST_F(WorldMapTest, ATapNearTwoRegionsEndsOnTheLaterOne) {
  newProfile()->markViewedStory(1);
  Profile::profileManager()->regionsLocked().set("1", Value(false));
  MapLayer* map = readMap(writeMap(R"(<atlas file="WorldMap/world.png"/>
      <region name="A" regionID="1" color="0"><regionposition x="250" y="400"/><background file="WorldMap/meadows.png"/></region>
      <region name="B" regionID="2" color="1"><regionposition x="100" y="200"/><background file="WorldMap/forest.png"/></region>
      <region name="C" regionID="3" color="2"><regionposition x="120" y="200"/><background file="WorldMap/mines.png"/></region>)"));
  Scene* scene = Scene::node();
  scene->addChild(map, 1);
  Profile::profileManager()->regionsLocked().set("2", Value(false));
  Profile::profileManager()->markDefeatedBoss(8);
  Profile::profileManager()->markViewedStory(8);
  show(scene);
  tap(Point{110, 200});
  EXPECT_EQ(map->regionIndex(), 2);
}

TEST_F(WorldMapTest, TheThirdRegionOpensByProgressAlone) {
  struct Case {
    bool entry, boss, story, shown;
  };
  const Case cases[] = {
      {false, false, false, false}, {false, true, false, false}, {false, false, true, false},
      {true, true, true, true},     {false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry unlocked " << c.entry << ", boss " << c.boss << ", story " << c.story);
    Profile* profile = newProfile();
    profile->markViewedStory(1);
    profile->regionsLocked().set("2", Value(!c.entry));
    if (c.boss) profile->markDefeatedBoss(8);
    if (c.story) profile->markViewedStory(8);
    MapLayer* map = openWorld();
    EXPECT_EQ(map->regionNodes()[2]->visible(), c.shown);
    EXPECT_EQ(map->regionNodes()[2]->locked(), !c.shown);
  }
}

TEST_F(WorldMapTest, TheMerchantsStallWaitsForTheMerchant) {
  Profile* profile = newProfile();
  profile->markViewedStory(1);
  MapLayer* map = openWorld();
  Button* stall = map->merchantNode();
  EXPECT_FALSE(stall->visible());
  tap(stall->position());
  EXPECT_EQ(map->regionIndex(), 0);

  profile->setMerchantUnlocked(true);
  map = openWorld();
  stall = map->merchantNode();
  EXPECT_TRUE(stall->visible());
  tap(stall->position());
  EXPECT_EQ(map->regionIndex(), -1);
  EXPECT_EQ(map->vondrel()->position(), stall->position());
  frame();
  saveScreenshot("world-3-merchant-selected");
  // No sound for the stall.
  EXPECT_TRUE(effectsPlayed().empty());
  // A region again: the stall goes back to its size.
  tap(at(map->regionNodes()[0].get()));
  EXPECT_EQ(map->regionIndex(), 0);
  EXPECT_FLOAT_EQ(stall->scale(), 0.5f);

  // The stall chosen again, the second tap opens the shop over the map.
  tap(stall->position());
  tap(stall->position());
  EXPECT_FALSE(map->isTouchEnabled());
  frame();
  ASSERT_NE(dynamic_cast<MerchantScene*>(running()), nullptr);
  // The shop's return button gives the map back, taking touches again.
  tap(Point{160, 30});
  frame();
  EXPECT_NE(dynamic_cast<WorldMapScene*>(running()), nullptr);
  EXPECT_TRUE(map->isTouchEnabled());
}

TEST_F(WorldMapTest, TheBackButtonStopsTheMusicForTheMenu) {
  newProfile()->markViewedStory(1);
  MapLayer* map = openWorld();
  EXPECT_TRUE(sounds().isBackgroundMusicPlaying());
  tap(map->returnToMenuButton()->position());
  frame();
  ASSERT_NE(dynamic_cast<MenuScene*>(running()), nullptr);
  // The menu found no music and started its own.
  EXPECT_EQ(sounds().music(), "Sounds/Backgrounds/Intro1.caf");
  auto stop = std::find(sounds().calls.begin(), sounds().calls.end(), "stopBackgroundMusic");
  EXPECT_NE(stop, sounds().calls.end());
}
