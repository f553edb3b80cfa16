// The first forest level on screen, from the shipped bundle: its jump tutorial leafed through by a
// finger, the world band frozen by a touch while the board would shuffle, and the level played to
// its end by scripted powers (or, without them, to the hero's fall into the pit). Frames a player
// sees are saved into the build's screens/.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Events.h"
#include "art/ForestTutorialArt.h"
#include "entities/FlyingEntity.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "profile/Profile.h"
#include "support/game/GameTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Sprite.h"
#include "widgets/TutorialLayer.h"
#include "world/ScrollingWorld.h"
#include "world/WorldParent.h"

namespace {

constexpr const char* kLevel = "Levels/Forest1/level1.xml";

// The story scene's part of the picture: the level's background behind the band, and the game-over
// fade; the level's calls are counted.
class ForestScene : public Scene, public WorldParent {
 public:
  static ForestScene* node() { return TesselNode::node<ForestScene>(); }
  ~ForestScene() override {
    if (world) world->setWorldParent(nullptr);
    removeAllChildrenWithCleanup(true);
  }

  void applyBackgroundImage(const std::string& file) override {
    Sprite* sky = Sprite::spriteWithFile(file);
    ASSERT_NE(sky, nullptr) << file;
    sky->setScaleX(1.25f);
    sky->setScaleY(0.78125f);
    sky->setPosition(Point(160, 380));
    addChild(sky, 1);
  }
  void lockTouch() override { world->setIsTouchEnabled(false); }
  void unlockTouch() override { world->setIsTouchEnabled(true); }
  void endSceneInvokeFacebook() override { levelEnds++; }
  void endSceneInvokeGameOver() override {
    gameOvers++;
    world->fadeOut();
  }
  void endSceneInvokeLevel(const std::string&) override {}

  ScrollingWorld* world = nullptr;
  int levelEnds = 0, gameOvers = 0;
};

class FirstLevelScreenTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
    profile()->initializeStatsStoryMode();
    scene_ = ForestScene::node();
    Director::sharedDirector()->runWithScene(scene_);
    frame();
    AutoreleasePool pool;
    ScrollingWorld* w = ScrollingWorld::node();
    scene_->world = w;
    scene_->addChild(w, 2);
    w->setWorldParent(scene_);
    ASSERT_TRUE(w->loadLevel(kLevel));
    frame();
  }
  Profile* profile() { return Profile::profileManager(); }
  ScrollingWorld* world() const { return scene_->world; }
  PlayerEntity* hero() const { return world()->getPlayer(); }
  void push(const char* event) { NotificationCenter::defaultCenter()->postNotification(event); }
  // Starts the level past its tutorial, with the matching phase skipped.
  void startWalking() {
    profile()->markViewedTutorial(0x100);
    world()->startLevelWithTutorial();
    push(evt::kSkipTimer);
    for (int i = 0; i < 30 && hero()->currAction() != kStateWalk; i++) frame();
    ASSERT_EQ(hero()->currAction(), kStateWalk);
  }
  // One frame of a player who jumps at the pit, shoots beetles and turns invincible for bats.
  void playAFrame() {
    PlayerEntity* h = hero();
    const float x = h->position().x;
    if (h->currAction() == kStateWalk && x >= 1062 && x < 1078) push(evt::kJumpPushed);
    for (const auto& e : world()->enemies()) {
      const float ahead = e->position().x - x;
      if (e->dead() || e->currAction() == kStateDie || ahead <= 0 || ahead > 190) continue;
      if (dynamic_cast<FlyingEntity*>(e.get()))
        push(evt::kInvincibilityPushed);
      else
        push(evt::kShootPushed);
      break;
    }
    frame();
  }

  ForestScene* scene_ = nullptr;
};

}  // namespace

TEST_F(FirstLevelScreenTest, TheJumpTutorialOpensTheLevel) {
  recordEvents({evt::kHudShowTimer, evt::kHudToggle});
  ASSERT_NE(world()->pages(), nullptr);
  ASSERT_EQ(world()->pages()->count(), 3u);
  // The level file names the rectangles its pictures were painted at.
  const Rect painted[] = {ForestTutorialArt::kHeader, ForestTutorialArt::kGemsPage, ForestTutorialArt::kLeapPage};
  for (size_t i = 0; i < 3; i++) EXPECT_EQ(world()->pages()->pageAtIndex(i)->imageRect(), painted[i]) << i;
  world()->startLevelWithTutorial();
  frame();
  saveScreenshot("world-0-tutorial-header");
  // Forward, forward, done: the three buttons on the tutorial's shelf.
  tap(Point(160, 25));
  step(0.6);
  saveScreenshot("world-1-tutorial-gems");
  tap(Point(160, 25));
  step(0.6);
  saveScreenshot("world-2-tutorial-leap");
  EXPECT_EQ(events().count(evt::kHudShowTimer), 0u);
  tap(Point(265, 25));
  frame();
  EXPECT_EQ(world()->tutorial(), nullptr);
  ASSERT_EQ(events().count(evt::kHudShowTimer), 1u);
  EXPECT_TRUE(world()->isTouchEnabled());
  EXPECT_EQ(sounds().music(), "Sounds/Backgrounds/Vondrel_Forest.caf");
  saveScreenshot("world-3-matching-phase");
  // The band shows the sky at its top and the ground under the hero.
  EXPECT_FALSE(pixelNear(160, 470, tlColor3B{0, 0, 0}, 20));
  EXPECT_FALSE(pixelNear(100, 300, tlColor3B{0, 0, 0}, 20));
}

TEST_F(FirstLevelScreenTest, ATouchOnTheBandFreezesTheWorldWhileTheHeroWalks) {
  recordEvents({evt::kPzlShuffle});
  startWalking();
  step(1);
  // Below the band nothing happens; on it the board is asked to shuffle and the world stops.
  tap(Point(160, 279));
  EXPECT_EQ(events().count(evt::kPzlShuffle), 0u);
  EXPECT_FALSE(world()->puzzleIsShuffling());
  tap(Point(160, 280));
  EXPECT_EQ(events().count(evt::kPzlShuffle), 1u);
  EXPECT_TRUE(world()->puzzleIsShuffling());
  const float x = hero()->position().x;
  step(0.5);
  EXPECT_EQ(hero()->position().x, x);
  saveScreenshot("world-4-shuffle-freeze");
  // Powers wait too.
  profile()->setAbilityPoints(kPowerJump, 3);
  push(evt::kJumpPushed);
  EXPECT_EQ(hero()->currAction(), kStateWalk);
  push(evt::kPzlShuffleComplete);
  step(0.5);
  EXPECT_GT(hero()->position().x, x);
  // Standing, the hero asks for no shuffle.
  hero()->setCurrAction(kStateIdle);
  tap(Point(160, 400));
  EXPECT_EQ(events().count(evt::kPzlShuffle), 1u);
}

TEST_F(FirstLevelScreenTest, PlayedToItsEndByScriptedPowers) {
  recordEvents({evt::kHudEndLevel, evt::kPzlActivatePowerOrb, evt::kHudTutorialPopup, evt::kHudShowBonus});
  for (int p = 0; p < kPowerCount; p++) profile()->setAbilityPoints(p, 9);
  startWalking();
  saveScreenshot("world-5-walking");
  bool sawJump = false, sawEnd = false;
  for (int i = 0; i < 60 * 70 && !world()->levelComplete(); i++) {
    playAFrame();
    ASSERT_FALSE(hero()->dead()) << "at x " << hero()->position().x;
    if (!sawJump && hero()->currAction() == kStateFly && hero()->position().x > 1090) {
      saveScreenshot("world-6-leaping-the-pit");
      sawJump = true;
    }
    if (!sawEnd && world()->burstTag() == 16) {
      step(0.3);
      saveScreenshot("world-7-fireworks");
      sawEnd = true;
    }
  }
  ASSERT_TRUE(world()->levelComplete());
  EXPECT_TRUE(sawJump);
  EXPECT_TRUE(sawEnd);
  EXPECT_EQ(events().count(evt::kHudEndLevel), 1u);
  EXPECT_EQ(events().count(evt::kPzlActivatePowerOrb), 1u);
  EXPECT_EQ(events().count(evt::kHudTutorialPopup), 1u);
  EXPECT_EQ(events().count(evt::kHudShowBonus), 1u);
  // Both gnomes of the level were found and booked.
  EXPECT_EQ(profile()->roundGnomes(), 2u);
  EXPECT_TRUE(profile()->hasGnomeWithID("forest1_gnome1"));
  EXPECT_TRUE(profile()->hasGnomeWithID("forest1_gnome2"));
  for (int i = 0; i < 60 * 20 && scene_->levelEnds == 0; i++) frame();
  EXPECT_EQ(scene_->levelEnds, 1);
  EXPECT_GT(profile()->score(), 0);
}

TEST_F(FirstLevelScreenTest, WithoutAJumpTheHeroFallsIntoThePit) {
  startWalking();
  for (int i = 0; i < 60 * 40 && !hero()->dead(); i++) frame();
  ASSERT_TRUE(hero()->dead());
  EXPECT_LT(hero()->position().y, ScrollingWorld::kGroundLevel);
  EXPECT_GT(hero()->position().x, 1079);
  EXPECT_LT(hero()->position().x, 1121);
  step(1.1);
  EXPECT_EQ(scene_->gameOvers, 1);
  step(0.5);
  saveScreenshot("world-8-game-over-fade");
  EXPECT_FALSE(profile()->hasGnomeWithID("forest1_gnome1"));
}
