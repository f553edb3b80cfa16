// The story scene over a region map: its parts, the score and the post offer at a finished level,
// the game-over panel by reason, the pause panel (also during a lesson's wait), the power bars
// after matches, a warp, and the way back to the map with the unlocks and saves of each ending.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoryTest.h"
#include "common/Events.h"
#include "board/GemPuzzle.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/WeakRef.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "story/EndLevelLayer.h"
#include "story/GameScene.h"
#include "story/HUD.h"
#include "story/PauseLayer.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/Sprite.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/ProgressBar.h"
#include "world/ScrollingWorld.h"

namespace {

constexpr const char* kFirstLevel = "Levels/Forest1/level1.xml";

class GameSceneTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    showMap();
    recordEvents({evt::kOpenFeintStoryScore, evt::kRegionUnlocked, evt::kEndLevel});
  }

  // The first region's map, as the world map builds it, on screen.
  void showMap() {
    {
      AutoreleasePool pass;
      Ref<MapLayer> world(MapLayer::node());
      map_ = RegionMapScene::sceneWithLayer(world->regionNodes()[0]->layer());
      Director::sharedDirector()->replaceScene(map_);
    }
    frame();
  }
  // Starts a level of region 1 from the map, as the map does within one pass of the run loop.
  GameScene* play(int levelID = 1, bool hasNextLevel = true) {
    {
      AutoreleasePool pass;
      RegionMapLayer* layer = map_->layer();
      layer->setLvlindex(levelID - 1);
      level_ = layer->levelNodes()[size_t(levelID - 1)].get();
      EXPECT_EQ(level_->hasNextLevel(), hasNextLevel);
      layer->loadLevelPhase2(0);
    }
    frame();
    auto* game = dynamic_cast<GameScene*>(Director::sharedDirector()->runningScene());
    game_ = game;
    return game;
  }
  // The tutorial pages closed as their Done button does, within one pass of the run loop.
  void passTheTutorial(GameScene* game) {
    {
      AutoreleasePool pass;
      game->world()->closeTutorial(nullptr);
    }
    frame();
  }
  // The player's slot as a restarted program would read it.
  Profile* storedProfile() {
    Profile::resetProfileManager();
    Profile* p = Profile::profileManager();
    p->loadProfile();
    return p;
  }
  // The map runs again, alone on the stack, and the level's scene is gone.
  ::testing::AssertionResult backOnTheMap() {
    // Recorded events keep their senders.
    events().clear();
    frame();
    Director* director = Director::sharedDirector();
    if (director->runningScene() != map_ || director->scenesStack().size() != 1) {
      return ::testing::AssertionFailure() << "the map is not the one scene";
    }
    if (game_) return ::testing::AssertionFailure() << "the level's scene outlives its time on screen";
    return ::testing::AssertionSuccess();
  }

  RegionMapScene* map_ = nullptr;
  LevelNode* level_ = nullptr;
  WeakRef<GameScene> game_;
};

}  // namespace

TEST_F(GameSceneTest, ALevelIsPushedOverItsRegionMapWithItsPartsInOrder) {
  GameScene* game = play();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->regionScene(), map_);
  EXPECT_EQ(Director::sharedDirector()->scenesStack().size(), 2u);
  EXPECT_EQ(profile()->mode(), kGameModeStory);
  struct Part {
    TesselNode* node;
    int z;
  };
  const Part parts[] = {{game->puzzle(), 1}, {game->world(), 2}, {game->hud(), 2}, {game->pauseLayer(), 3}};
  for (const Part& p : parts) {
    SCOPED_TRACE(p.z);
    ASSERT_EQ(p.node->parent(), game);
    EXPECT_EQ(p.node->zOrder(), p.z);
  }
  // The HUD comes after the world among equals, so it draws over it.
  const auto& children = game->children();
  auto at = [&](TesselNode* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
  EXPECT_LT(at(game->world()), at(game->hud()));
  EXPECT_FALSE(game->pauseLayer()->visible());
  EXPECT_EQ(game->endLvlLayer()->parent(), nullptr);
  // The level file's sky stands over the world band.
  ASSERT_NE(game->background(), nullptr);
  EXPECT_EQ(game->background()->position(), (Point{160, 380}));
  EXPECT_FLOAT_EQ(game->background()->scaleX(), 1.25f);
}

TEST_F(GameSceneTest, AFinishedLevelPostsItsScoreAlwaysAndOffersANewBestForPosting) {
  struct Case {
    int score;
    bool newBest;
  };
  for (const Case& c : {Case{300, true}, Case{200, false}}) {
    SCOPED_TRACE(c.score);
    events().clear();
    GameScene* game = play();
    ASSERT_NE(game, nullptr);
    profile()->setScore(c.score);
    game->endSceneInvokeFacebook();

    ASSERT_EQ(events().names(), std::vector<std::string>{evt::kOpenFeintStoryScore});
    const Notification* posted = events().last(evt::kOpenFeintStoryScore);
    EXPECT_EQ(posted->userInfo(), (Dictionary{{key::kScore, c.score}, {key::kLevel, 1}}));
    EndLevelLayer* panel = game->endLvlLayer();
    ASSERT_EQ(panel->parent(), game);
    EXPECT_EQ(panel->zOrder(), 2);
    EXPECT_EQ(text(panel->lblHighScore()), "300");
    EXPECT_EQ(text(panel->lblScore()), std::to_string(c.score));
    EXPECT_EQ(panel->fbData().has_value(), c.newBest);
    if (c.newBest) {
      EXPECT_EQ(*panel->fbData(), (Dictionary{{key::kScore, 300},
                                              {key::kLevel, 1},
                                              {key::kRegion, "Forest Edge"},
                                              {key::kMode, "story"}}));
    }
    tap(panel->closeBtn()->position());
    EXPECT_TRUE(backOnTheMap());
  }
}

TEST_F(GameSceneTest, LeavingALevelRecordsAndSavesTheUnlocksOfAWonLevel) {
  struct Case {
    const char* name;
    bool won;
    int levelID;
    bool hasNextLevel;
    bool nextRegionLocked;
    int nextLevelUnlocked;  // 0: none
    bool regionUnlocked;  // level 1 of region 2 opened and announced
    bool saved;
  };
  const Case cases[] = {
      {"won with a next level", true, 2, true, true, 3, false, true},
      {"won the region's last level, next region locked", true, 9, false, true, 0, true, true},
      {"won the region's last level, next region open", true, 9, false, false, 0, false, true},
      {"lost", false, 2, true, true, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile()->newProfile("Tester");
    profile()->regionsLocked().set("1", c.nextRegionLocked);
    profile()->saveProfile();
    showMap();
    events().clear();
    GameScene* game = play(c.levelID, c.hasNextLevel);
    ASSERT_NE(game, nullptr);
    // Only a save keeps what is held in memory.
    profile()->setTotalCurrency(777);

    NotificationCenter::defaultCenter()->postNotification(evt::kEndLevel, nullptr, Dictionary{{key::kWon, c.won}});
    EXPECT_EQ(events().count(evt::kRegionUnlocked), c.regionUnlocked ? 1u : 0u);
    EXPECT_TRUE(backOnTheMap());
    // The map read the unlocks again: a won level's successor stands open on it.
    if (c.hasNextLevel) {
      EXPECT_EQ(map_->layer()->levelNodes()[size_t(c.levelID)]->locked(), c.nextLevelUnlocked == 0);
    }
    if (c.regionUnlocked) {
      EXPECT_TRUE(map_->layer()->unlockMessage()->visible());
      tap(map_->layer()->unlockMessage()->okButton()->position());
    }

    Profile* stored = storedProfile();
    EXPECT_EQ(stored->totalCurrency() == 777, c.saved);
    EXPECT_EQ(stored->isLevelUnlocked(c.levelID + 1, "1"), c.nextLevelUnlocked != 0);
    EXPECT_EQ(stored->isLevelUnlocked(1, "2"), c.regionUnlocked);
    EXPECT_EQ(stored->regionsLocked().boolForKey("1"), c.nextRegionLocked && !c.regionUnlocked);
  }
}

TEST_F(GameSceneTest, GameOverNamesHowTheHeroWasLost) {
  struct Case {
    float health, y;
    int reason;
    const char* firstLine;
  };
  const Case cases[] = {{0, 320, 1, "The dizerada"},
                        {0, 200, 1, "The dizerada"},
                        {40, 200, 2, "Vondrel fell "},
                        {40, 320, 0, "Vondrel died"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    GameScene* game = play();
    ASSERT_NE(game, nullptr);
    PlayerEntity* hero = game->world()->getPlayer();
    hero->setHealth(c.health);
    hero->setPosition(Point{hero->position().x, c.y});
    game->endSceneInvokeGameOver();

    // The HUD leaves the screen but keeps listening until the scene goes.
    EXPECT_EQ(game->hud()->parent(), nullptr);
    EndLevelLayer* panel = game->endLvlLayer();
    ASSERT_EQ(panel->parent(), game);
    EXPECT_FALSE(panel->finishedLevel());
    EXPECT_EQ(panel->gameOverLine(0)->string(), c.firstLine);
    if (c.reason == 2) {
      step(1.1);
      saveScreenshot("story-game-over");
    }
    tap(panel->closeBtn()->position());
    EXPECT_FALSE(events().last(evt::kEndLevel)->userInfo().boolForKey(key::kWon));
    EXPECT_TRUE(backOnTheMap());
  }
}

TEST_F(GameSceneTest, ThePausePanelStopsTheLevelUntilResumedAndIsRefusedAtTheEnd) {
  GameScene* game = play();
  ASSERT_NE(game, nullptr);
  game->showPauseMenu();
  EXPECT_TRUE(game->pauseLayer()->visible());
  EXPECT_TRUE(Director::sharedDirector()->isPaused());
  for (Layer* part : {static_cast<Layer*>(game->puzzle()), static_cast<Layer*>(game->world()),
                      static_cast<Layer*>(game->hud())}) {
    EXPECT_FALSE(part->isTouchEnabled());
  }
  game->hidePauseMenu();
  EXPECT_FALSE(game->pauseLayer()->visible());
  EXPECT_FALSE(Director::sharedDirector()->isPaused());
  EXPECT_TRUE(game->hud()->isTouchEnabled());

  game->world()->endLevel();
  game->showPauseMenu();
  EXPECT_FALSE(game->pauseLayer()->visible());
  EXPECT_FALSE(Director::sharedDirector()->isPaused());
}

TEST_F(GameSceneTest, QuitFromThePausePanelLeavesTheLevelUnfinished) {
  GameScene* game = play();
  ASSERT_NE(game, nullptr);
  passTheTutorial(game);
  tap(game->hud()->pauseBtn()->position());
  ASSERT_TRUE(game->pauseLayer()->visible());
  frame();
  saveScreenshot("story-paused");
  tap(game->pauseLayer()->menuBtn()->position());
  EXPECT_FALSE(Director::sharedDirector()->isPaused());
  ASSERT_EQ(events().count(evt::kEndLevel), 1u);
  EXPECT_FALSE(events().last(evt::kEndLevel)->userInfo().boolForKey(key::kWon));
  EXPECT_TRUE(backOnTheMap());
  EXPECT_FALSE(storedProfile()->isLevelUnlocked(2, "1"));
}

// The pause panel opens while the game waits for a lesson's button; Resume returns to the wait,
// and Quit leaves a map that runs.
TEST_F(GameSceneTest, ThePausePanelDuringALessonsWaitReturnsToItOrLeaves) {
  GameScene* game = play();
  ASSERT_NE(game, nullptr);
  passTheTutorial(game);
  NotificationCenter::defaultCenter()->postNotification(evt::kSkipTimer);
  step(1.0);
  HUD* hud = game->hud();
  ASSERT_FALSE(hud->powerButton(kPowerDuck)->locked());
  NotificationCenter::defaultCenter()->postNotification(
      evt::kHudTutorialPopup, nullptr,
      Dictionary{{key::kText, "Duck!"}, {key::kPower, 0}, {key::kButton, kPowerDuck}, {key::kWait, true}});
  tap(hud->tutorialBox()->okButton()->position());
  ASSERT_EQ(hud->awaitedPower(), kPowerDuck);

  tap(hud->pauseBtn()->position());
  ASSERT_TRUE(game->pauseLayer()->visible());
  tap(game->pauseLayer()->resumeBtn()->position());
  EXPECT_FALSE(game->pauseLayer()->visible());
  EXPECT_TRUE(Director::sharedDirector()->isPaused());
  EXPECT_EQ(hud->awaitedPower(), kPowerDuck);
  EXPECT_TRUE(hud->isTouchEnabled());

  tap(hud->pauseBtn()->position());
  tap(game->pauseLayer()->menuBtn()->position());
  EXPECT_FALSE(Director::sharedDirector()->isPaused());
  EXPECT_TRUE(backOnTheMap());
}

TEST_F(GameSceneTest, EachMatchedColourRefreshesItsOwnPowerBar) {
  GameScene* game = play();
  ASSERT_NE(game, nullptr);
  profile()->setAbilityPoints(kPowerJump, 1.25f);
  profile()->setAbilityPoints(kPowerShoot, 0.5f);
  for (int type : {kPowerJump, kPowerShoot}) {
    NotificationCenter::defaultCenter()->postNotification(evt::kPzlModeMatch, nullptr, Dictionary{{key::kType, type}});
  }
  EXPECT_NEAR(game->hud()->powerBar(kPowerJump)->fgBar()->scaleY(), 0.3f * 0.25f, 1e-5);
  EXPECT_NEAR(game->hud()->powerBar(kPowerShoot)->fgBar()->scaleY(), 0.3f * 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(game->hud()->powerBar(kPowerDuck)->fgBar()->scaleY(), 0);
}

TEST_F(GameSceneTest, AWarpDuringTheWalkReplacesTheWorldAndKeepsTheRound) {
  GameScene* game = play();
  ASSERT_NE(game, nullptr);
  passTheTutorial(game);
  step(14.0);
  ScrollingWorld* old = game->world();
  ASSERT_EQ(old->getPlayer()->currAction(), kStateWalk);
  profile()->setScore(42);
  profile()->setAbilityPoints(kPowerJump, 2);

  // The exit fires inside a frame step, as one of the world's own actions.
  struct Exit : Object {
    ScrollingWorld* world = nullptr;
    void warp() { world->changeToLevel(kFirstLevel); }
  };
  Ref<Exit> exit = Ref<Exit>::adopt(new Exit);
  exit->world = old;
  {
    AutoreleasePool pass;
    old->runAction(CallFunc::actionWithTarget(exit.get(), SEL(Exit::warp)));
  }
  WeakRef<ScrollingWorld> oldWorld(old);
  frame();
  ScrollingWorld* fresh = game->world();
  ASSERT_NE(fresh, old);
  ASSERT_EQ(fresh->parent(), game);
  EXPECT_EQ(fresh->worldParent(), static_cast<WorldParent*>(game));
  // The HUD draws after the new world.
  const auto& children = game->children();
  auto at = [&](TesselNode* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
  EXPECT_LT(at(fresh), at(game->hud()));
  frame();
  EXPECT_EQ(oldWorld.get(), nullptr);

  // No matching phase: the hero walks after the first count-down tick; score and points carry over.
  step(0.6);
  EXPECT_EQ(fresh->getPlayer()->currAction(), kStateWalk);
  EXPECT_EQ(profile()->score(), 42);
  EXPECT_FLOAT_EQ(profile()->getAbilityPoints(kPowerJump), 2);
  EXPECT_EQ(Director::sharedDirector()->runningScene(), game);
}

TEST_F(GameSceneTest, ALevelIsLeftOnceWhenItsWayOutIsAskedTwiceBeforeTheNextFrame) {
  // Two fingers or a quick double tap reach the panel again before the director switches scenes;
  // a warp can still fire in the world's last step before the switch.
  enum Way { kDone, kRetry, kMenu, kWarp };
  struct Case {
    const char* name;
    Way way;
    int levelID;
    bool hasNextLevel;
    size_t endRequests;  // "EVT_END_LEVEL" posts that reach the scene
  };
  const Case cases[] = {
      {"done on the region's last level", kDone, 9, false, 2},
      {"continue after game over", kRetry, 1, true, 2},
      // The pause panel does not open again over a level that is being left.
      {"quit from the pause panel", kMenu, 1, true, 1},
      {"quit, then an exit's warp", kWarp, 1, true, 1},
  };
  struct Exit : Object {
    GameScene* game = nullptr;
    ScrollingWorld* world = nullptr;
    bool warped = false, replaced = false;
    void warp() {
      warped = true;
      world->changeToLevel(kFirstLevel);
      replaced = game->world() != world;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile()->newProfile("Tester");
    profile()->regionsLocked().set("1", true);
    profile()->saveProfile();
    showMap();
    GameScene* game = play(c.levelID, c.hasNextLevel);
    ASSERT_NE(game, nullptr);
    if (c.way == kDone) game->endSceneInvokeFacebook();
    if (c.way == kRetry) game->endSceneInvokeGameOver();
    if (c.way == kMenu || c.way == kWarp) passTheTutorial(game);
    frame();
    events().clear();

    Ref<Exit> exit = Ref<Exit>::adopt(new Exit);
    for (uint64_t finger : {1, 2}) {
      if (c.way == kDone || c.way == kRetry) {
        tap(game->endLvlLayer()->closeBtn()->position(), finger);
      } else if (c.way == kMenu || finger == 1) {
        tap(game->hud()->pauseBtn()->position(), finger);
        tap(game->pauseLayer()->menuBtn()->position(), finger);
      } else {
        exit->game = game;
        exit->world = game->world();
        AutoreleasePool pass;
        exit->world->runAction(CallFunc::actionWithTarget(exit.get(), SEL(Exit::warp)));
      }
    }
    frame();
    EXPECT_EQ(events().count(evt::kEndLevel), c.endRequests);
    EXPECT_EQ(events().count(evt::kRegionUnlocked), c.way == kDone ? 1u : 0u);
    EXPECT_EQ(exit->warped, c.way == kWarp);
    EXPECT_FALSE(exit->replaced);
    EXPECT_FALSE(Director::sharedDirector()->isPaused());
    ASSERT_TRUE(backOnTheMap());
    step(1.0);
    EXPECT_EQ(Director::sharedDirector()->runningScene(), map_);
    if (c.way == kDone) saveScreenshot("story-done-twice-back-on-the-map");

    Profile* stored = storedProfile();
    EXPECT_EQ(stored->isLevelUnlocked(1, "2"), c.way == kDone);
    EXPECT_EQ(stored->isLevelUnlocked(2, "1"), false);
  }
}
