// The region map: selection by two taps, the launch behind the loading overlay, the return from a
// level with its unlock show, the first region's rewards, the region stories and the way back to
// the world map when a region opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/Events.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "foundation/UserDefaults.h"
#include "frontend/FrontendTest.h"
#include "frontend/LevelNode.h"
#include "frontend/CreditsScene.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MapLayer.h"
#include "frontend/MenuScene.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "frontend/Vondrel.h"
#include "frontend/WorldMapScene.h"
#include "profile/ItemManager.h"
#include "profile/PowerupItem.h"
#include "profile/Profile.h"
#include "story/GameScene.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/ParticleSystem.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/StoryLayer.h"
#include "widgets/TextBox.h"

namespace {

class RegionMapTest : public FrontendTest {
 protected:
  // The game's own world map, read for a profile that has played up to `levels` of the first
  // region, with its first region shown.
  RegionMapLayer* openMeadows(int levels = 1, int region = 0) {
    Profile* profile = newProfile();
    for (int l = 1; l <= levels; ++l) profile->unlockLevel(l, std::to_string(region + 1));
    map_ = MapLayer::node();
    scene_ = showRegion(map_.get(), region);
    return scene_->layer();
  }
  LevelNode* level(int i) { return scene_->layer()->levelNodes()[size_t(i)].get(); }
  // Leaves the region map for another screen and comes back, as from a level.
  void reenter() {
    Director::sharedDirector()->pushScene(Scene::node());
    frame();
    Director::sharedDirector()->popScene();
    frame();
  }
  // Plays the selected level to a win: launch, the story scene, its end.
  void winSelectedLevel() {
    RegionMapLayer* layer = scene_->layer();
    tap(at(level(layer->lvlindex())));
    step(0.55);
    ASSERT_NE(dynamic_cast<GameScene*>(running()), nullptr);
    Dictionary won;
    won.set(key::kWon, Value(true));
    NotificationCenter::defaultCenter()->postNotification(evt::kEndLevel, running(), won);
    frame();
  }
  Dictionary storedSlot() {
    const Value v = UserDefaults::standardUserDefaults()->objectForKey("profile1");
    return v.asDictionary() ? *v.asDictionary() : Dictionary();
  }
  bool messageShows(const std::string& text) {
    MessageBox* box = scene_->layer()->unlockMessage();
    return box->visible() && box->textBox()->text() == text;
  }

  Ref<MapLayer> map_;
  RegionMapScene* scene_ = nullptr;
  // Draws 7 for ever. Kept by the fixture, not the test body: when the body stops early, the
  // generator is still there until the reset that ends the test uninstalls it.
  struct Odd : RandomGenerator {
    void seed(uint32_t) override {}
    int32_t next() override { return 7; }
  } odd_;
};

}  // namespace

TEST_F(RegionMapTest, TwoTapsSelectThenLaunchTheLevel) {
  RegionMapLayer* layer = openMeadows(3);
  expectScreen("region-0-entered");
  EXPECT_EQ(sounds().music(), "Sounds/Backgrounds/Meadows.caf");
  // On entry the first level is selected: it pulses without its number; the others show theirs.
  EXPECT_EQ(layer->lvlindex(), 0);
  EXPECT_FALSE(level(0)->lblLvlNumber()->visible());
  EXPECT_TRUE(level(1)->lblLvlNumber()->visible());
  EXPECT_GT(level(0)->numberOfRunningActions(), 0);
  EXPECT_FALSE(level(3)->visible());

  // A tap exactly 25 points off a level's centre selects it; the figure stands over it, facing it.
  const Point second = at(level(1));
  tap(Point{second.x + 15, second.y + 20});
  EXPECT_EQ(layer->lvlindex(), 1);
  EXPECT_EQ(layer->vondrel()->position(), (Point{second.x, second.y + 20}));
  EXPECT_EQ(layer->vondrel()->scaleX(), second.x < at(level(0)).x ? -1.0f : 1.0f);
  EXPECT_FALSE(level(1)->lblLvlNumber()->visible());
  EXPECT_TRUE(level(0)->lblLvlNumber()->visible());
  EXPECT_FLOAT_EQ(level(0)->scale(), 0.5f);
  // Farther off, or on a locked level, a tap does nothing.
  tap(Point{at(level(2)).x + 15.1f, at(level(2)).y + 20});
  tap(at(level(3)));
  EXPECT_EQ(layer->lvlindex(), 1);

  tap(second);
  frame();
  EXPECT_TRUE(layer->loadingScreen()->visible());
  saveScreenshot("region-1-loading");
  tap(second);  // a second launch while the first is pending changes nothing
  step(0.4);
  EXPECT_EQ(running(), scene_);
  step(0.15);
  auto* game = dynamic_cast<GameScene*>(running());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->level(), level(1));
  EXPECT_EQ(game->regionScene(), scene_);
  EXPECT_EQ(Director::sharedDirector()->scenesStack().size(), 2u);
}

TEST_F(RegionMapTest, ATapNearTwoLevelsActsOnTheFirstInFileOrder) {
  newProfile()->unlockLevel(2, "1");
  Profile::profileManager()->unlockLevel(3, "1");
  map_ = readMap(writeMap(R"(<atlas file="WorldMap/world.png"/>
      <region name="R" regionID="1" color="0"><regionposition x="100" y="150"/>
        <background file="WorldMap/meadows.png"/></region>
      <level file="a.xml" regionID="0"><levelposition x="200" y="300"/></level>
      <level file="b.xml" regionID="0"><levelposition x="100" y="100"/></level>
      <level file="c.xml" regionID="0"><levelposition x="120" y="100"/></level>)"));
  scene_ = showRegion(map_.get(), 0);
  tap(Point{110, 100});
  EXPECT_EQ(scene_->layer()->lvlindex(), 1);
}

TEST_F(RegionMapTest, ReturnFromAWonLevelShowsTheNextLevelsUnlock) {
  RegionMapLayer* layer = openMeadows(1);
  winSelectedLevel();
  ASSERT_EQ(running(), scene_);
  EXPECT_FALSE(layer->loadingScreen()->visible());
  // The next level appears in fireworks and pops from 0.5 to 0.625 and back.
  EXPECT_TRUE(level(1)->visible());
  EXPECT_TRUE(level(1)->lblLvlNumber()->visible());
  auto* fireworks = dynamic_cast<ParticleSystem*>(layer->getChildByTag(RegionMapLayer::kFireworksTag));
  ASSERT_NE(fireworks, nullptr);
  EXPECT_EQ(fireworks->position(), at(level(1)));
  step(0.3);
  EXPECT_NEAR(level(1)->scale(), 0.625f, 0.01f);
  saveScreenshot("region-2-unlock-show");
  step(0.35);
  EXPECT_NEAR(level(1)->scale(), 0.5f, 0.01f);
  EXPECT_EQ(layer->getChildByTag(RegionMapLayer::kFireworksTag), nullptr);
  EXPECT_EQ(layer->refreshingLvl(), -1);
  // The win was saved with its unlock.
  EXPECT_EQ(storedSlot()["lvlsLocked"].asDictionary()->intForKey("1"), 3);
}

TEST_F(RegionMapTest, OnlyTheLastPendingUnlockIsShown) {
  RegionMapLayer* layer = openMeadows(1);
  Profile::profileManager()->unlockLevel(2, "1");
  Profile::profileManager()->unlockLevel(3, "1");
  layer->refreshRegion();
  EXPECT_EQ(layer->refreshingLvl(), 2);
  reenter();
  EXPECT_TRUE(level(2)->visible());
  EXPECT_FALSE(level(1)->visible());
  step(0.7);
  // The other one waits for the next entry.
  layer->refreshRegion();
  reenter();
  EXPECT_TRUE(level(1)->visible());
  ASSERT_NE(layer->getChildByTag(RegionMapLayer::kFireworksTag), nullptr);
}

TEST_F(RegionMapTest, TheFirstRegionRewardsTheThirdFifthAndNinthLevelOnceAndSavesThem) {
  RegionMapLayer* layer = openMeadows(1);
  Profile* profile = Profile::profileManager();
  profile->setTotalCurrency(100);
  // An odd draw of the generator gives the trihorn's egg.
  rnd::setRandomGenerator(&odd_);
  ItemManager* catalogue = ItemManager::itemManager();
  const int eggCost = catalogue->getItemByName("Trihorn Egg 1")->cost();
  const int feedCost = catalogue->getItemByName("Sweet Feed Bag (20)")->cost();
  struct Case {
    int level;  // the level newly unlocked, from 1
    const char* message;
    bool (Profile::*unlocked)() const;
    const char* key;
  };
  const Case cases[] = {
      {3, "Congratulations! The merchant has been unlocked on the world map!", &Profile::merchantUnlocked,
       "merchantUnlocked"},
      {5, "Congratulations! Puzzle Mode has been unlocked!", &Profile::puzzleModeUnlocked, "puzzleModeUnlocked"},
      {9, "Congratulations! Vondrels ranch has been unlocked! You have been given a FREE egg!",
       &Profile::ranchUnlocked, "ranchUnlocked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    for (int l = 2; l < c.level; ++l) profile->unlockLevel(l, "1");
    layer->refreshRegion();
    reenter();
    step(0.7);
    EXPECT_FALSE(layer->unlockMessage()->visible());
    profile->unlockLevel(c.level, "1");
    layer->refreshRegion();
    reenter();
    EXPECT_TRUE(messageShows(c.message));
    EXPECT_TRUE((profile->*c.unlocked)());
    // Kept at once: the show never comes again.
    EXPECT_TRUE(storedSlot().boolForKey(c.key));
    step(0.5);
    saveScreenshot("region-3-reward-" + std::to_string(c.level));
    tap(Point{160, 178});
    EXPECT_FALSE(layer->unlockMessage()->visible());
  }
  // The ranch came with an egg and a feed bag, bought with 300 golden gnomes given for them.
  EXPECT_EQ(profile->totalCurrency(), 100 + 300 - eggCost - feedCost);
  EXPECT_EQ(storedSlot().intForKey("currency"), profile->totalCurrency());
  EXPECT_EQ(profile->powerUps(), (std::vector<std::string>{"Trihorn Egg 1", "Sweet Feed Bag (20)"}));
  EXPECT_EQ(profile->critters().size(), 1u);
  rnd::setRandomGenerator(nullptr);

  // A later show on a rewarding level gives nothing again.
  const int currency = profile->totalCurrency();
  level(8)->setLocked(true);
  layer->refreshRegion();
  reenter();
  EXPECT_TRUE(level(8)->visible());
  EXPECT_FALSE(layer->unlockMessage()->visible());
  EXPECT_EQ(profile->totalCurrency(), currency);
}

TEST_F(RegionMapTest, ARewardItemMissingFromTheCatalogueIsSkippedAndTheRestComes) {
  Ref<ItemManager> catalogue(construct<ItemManager>([](ItemManager* m) {
    return m->initWithXML(R"xml(<items image="Merchant/items.png">
      <item name="Sweet Feed Bag (20)" description="d" cost="40"><rect x="0" y="200" width="100" height="100"/>
        <effect type="FOOD" amount="20"/></item></items>)xml");
  }));
  ItemManager::setItemManager(catalogue.get());
  RegionMapLayer* layer = openMeadows(8);
  expectFault("Reward item Trihorn Egg 1 is not in the catalogue");
  LogCapture log;
  Profile::profileManager()->unlockLevel(9, "1");
  layer->refreshRegion();
  reenter();
  EXPECT_TRUE(Profile::profileManager()->ranchUnlocked());
  EXPECT_EQ(log.count("is not in the catalogue"), 1u);
  EXPECT_EQ(Profile::profileManager()->powerUps(), std::vector<std::string>{"Sweet Feed Bag (20)"});
  EXPECT_EQ(Profile::profileManager()->totalCurrency(), 300 - 40);
}

TEST_F(RegionMapTest, ALevelColourOutsideTheFireworksTableGivesTheFirstColour) {
  newProfile();
  map_ = readMap(writeMap(R"(<atlas file="WorldMap/world.png"/>
      <region name="R" regionID="1" color="0"><regionposition x="100" y="150"/>
        <background file="WorldMap/meadows.png"/></region>
      <level file="Levels/Forest1/level1.xml" regionID="0"><levelposition x="100" y="100"/></level>
      <level file="Levels/Forest1/level2.xml" regionID="0" color="9"><levelposition x="200" y="200"/></level>)"));
  scene_ = showRegion(map_.get(), 0);
  expectFault("Level colour 9 has no fireworks colour");
  LogCapture log;
  winSelectedLevel();
  EXPECT_TRUE(log.contains("Level colour 9 has no fireworks colour"));
  auto* fireworks = dynamic_cast<ParticleSystem*>(scene_->layer()->getChildByTag(RegionMapLayer::kFireworksTag));
  ASSERT_NE(fireworks, nullptr);
  EXPECT_FLOAT_EQ(fireworks->startColor().r, 212 / 255.0f);
}

TEST_F(RegionMapTest, ALevelThatCannotBePlayedIsRefusedAndThePlayerStaysOnTheMap) {
  struct Case {
    const char* level;
    const char* logged;
  };
  const Case cases[] = {
      {R"(<level regionID="0">)", "A level without a file cannot be played"},
      {R"(<level file="../../etc/passwd" regionID="0">)", "A level without a file cannot be played"},
      // Its folder's entity types name no hero.
      {R"(<level file="Merchant/items.xml" regionID="0">)", R"(Level "Merchant/items.xml" cannot be played)"},
  };
  expectFault("Level 1 of region 1 is refused; the region map stays");
  // The Merchant's folder has no entity types at all.
  expectFault("Merchant/entities.xml whole");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    expectFault(c.logged);
    newProfile();
    map_ = readMap(writeMap(std::string(R"(<atlas file="WorldMap/world.png"/>
        <region name="R" regionID="1" color="0"><regionposition x="100" y="150"/>
          <background file="WorldMap/meadows.png"/></region>)") +
                            c.level + R"(<levelposition x="100" y="100"/></level>)"));
    scene_ = showRegion(map_.get(), 0);
    LogCapture log;
    tap(at(level(0)));  // the selected level: the launch
    step(0.55);
    EXPECT_EQ(running(), scene_);
    EXPECT_EQ(Director::sharedDirector()->scenesStack().size(), 1u);
    EXPECT_FALSE(scene_->layer()->loadingScreen()->visible());
    EXPECT_TRUE(log.contains(c.logged)) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("Level 1 of region 1 is refused; the region map stays"));
  }
  saveScreenshot("region-level-refused");
}

TEST_F(RegionMapTest, WinningARegionsLastLevelLeadsBackToTheWorldMap) {
  recordEvents({evt::kRegionUnlocked});
  RegionMapLayer* layer = openMeadows(9);
  Profile::profileManager()->regionsLocked().set("1", Value(true));
  tap(at(level(8)));
  EXPECT_EQ(layer->lvlindex(), 8);
  winSelectedLevel();
  EXPECT_EQ(events().count(evt::kRegionUnlocked), 1u);
  EXPECT_TRUE(messageShows("You have unlocked a new region"));
  EXPECT_TRUE(Profile::profileManager()->isLevelUnlocked(1, "2"));
  step(0.5);
  saveScreenshot("region-4-new-region");
  tap(Point{160, 178});
  frame();
  auto* world = dynamic_cast<WorldMapScene*>(running());
  ASSERT_NE(world, nullptr);
  frame();
  EXPECT_TRUE(world->content()->regionNodes()[1]->visible());
}

TEST_F(RegionMapTest, RegionStoriesAtTheirTurningPoints) {
  recordEvents({evt::kRegionUnlocked});
  RegionMapLayer* forest = openMeadows(1, 1);
  Profile* profile = Profile::profileManager();
  // The forest's introduction, once: marked as it opens.
  ASSERT_NE(forest->story(), nullptr);
  EXPECT_EQ(forest->story()->pages()->count(), 4u);
  EXPECT_TRUE(profile->viewedStoryAlready(4));
  EXPECT_FALSE(forest->isTouchEnabled());
  frame();
  saveScreenshot("region-5-forest-story");
  NotificationCenter::defaultCenter()->postNotification(evt::kCloseStory, forest->story());
  EXPECT_EQ(forest->story(), nullptr);

  // Devuzar beaten: the end of the forest; its close opens the mines.
  profile->markDefeatedBoss(8);
  reenter();
  ASSERT_NE(forest->story(), nullptr);
  NotificationCenter::defaultCenter()->postNotification(evt::kCloseStory, forest->story());
  EXPECT_TRUE(profile->isLevelUnlocked(1, "3"));
  EXPECT_FALSE(profile->regionsLocked().boolForKey("2"));
  EXPECT_EQ(events().count(evt::kRegionUnlocked), 1u);
  EXPECT_TRUE(messageShows("You have unlocked a new region"));
  step(0.5);
  tap(Point{160, 178});
  frame();
  auto* world = dynamic_cast<WorldMapScene*>(running());
  ASSERT_NE(world, nullptr);
  frame();
  EXPECT_TRUE(world->content()->regionNodes()[2]->visible());

  // Golem beaten: the end of the mines, then the credits over the main menu.
  profile->markDefeatedBoss(16);
  scene_ = showRegion(world->content(), 2);
  RegionMapLayer* mines = scene_->layer();
  ASSERT_NE(mines->story(), nullptr);
  EXPECT_EQ(mines->story()->pages()->count(), 2u);
  NotificationCenter::defaultCenter()->postNotification(evt::kCloseStory, mines->story());
  frame();
  ASSERT_NE(dynamic_cast<CreditsScene*>(running()), nullptr);
  tap(Point{160, 240});
  frame();
  EXPECT_NE(dynamic_cast<MenuScene*>(running()), nullptr);
}
