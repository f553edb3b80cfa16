// A fresh install played from its splash screen as a player plays it: a first profile named, the
// story button, the world's introduction, the meadows, the first level launched and won, and the
// next level's unlock on the way back; after a restart the progress is still there.
#include <gtest/gtest.h>

#include "common/Events.h"
#include "app/VondrelAppDelegate.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "frontend/FrontendTest.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuScene.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "frontend/SplashScene.h"
#include "frontend/WorldMapScene.h"
#include "profile/Profile.h"
#include "story/GameScene.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "ui/AlertView.h"
#include "ui/TextField.h"
#include "widgets/Button.h"
#include "widgets/StoryLayer.h"

namespace {

class PlayFromTheSplashTest : public FrontendTest {
 protected:
  void TearDown() override {
    terminate();
    app_ = nullptr;
    FrontendTest::TearDown();
  }
  void start() {
    app_ = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
    ASSERT_TRUE(launch(app_.get()));
    frame();
  }
  template <class S>
  S* runningAs() {
    return dynamic_cast<S*>(running());
  }
  Ref<VondrelAppDelegate> app_;
};

}  // namespace

TEST_F(PlayFromTheSplashTest, NameAProfileAndWinTheFirstLevel) {
  start();
  ASSERT_NE(runningAs<SplashScene>(), nullptr);
  step(8.5);
  saveScreenshot("play-0-title");
  tap(Point{160, 240});
  step(1);
  MenuScene* menu = runningAs<MenuScene>();
  ASSERT_NE(menu, nullptr);

  // The first start asks for a name.
  std::vector<AlertView*> alerts = AlertView::visibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  TextField::firstResponder()->insertText("Kim");
  step(0.2);
  saveScreenshot("play-1-naming");
  TextField::firstResponder()->returnKey();
  step(0.7);
  EXPECT_EQ(menu->content()->bmfProfileName()->string(), "Welcome Kim!");
  saveScreenshot("play-2-menu");

  tap(Point{84, 190});
  step(4.2);
  auto* world = runningAs<WorldMapScene>();
  ASSERT_NE(world, nullptr);
  // The introduction, leafed through to its end.
  StoryLayer* story = world->content()->story();
  ASSERT_NE(story, nullptr);
  saveScreenshot("play-3-introduction");
  for (size_t page = 1; page < story->pages()->count(); ++page) {
    tap(story->forwardBtn()->position());
    step(1.1);
  }
  tap(story->doneBtn()->position());
  frame();
  EXPECT_EQ(world->content()->story(), nullptr);
  saveScreenshot("play-4-world");

  // The first region is selected on entry: one tap opens it.
  tap(world->content()->regionNodes()[0]->position());
  step(4.2);
  auto* region = runningAs<RegionMapScene>();
  ASSERT_NE(region, nullptr);
  saveScreenshot("play-5-meadows");
  LevelNode* first = region->layer()->levelNodes()[0].get();
  LevelNode* second = region->layer()->levelNodes()[1].get();
  EXPECT_FALSE(second->visible());
  tap(first->position());
  step(0.6);
  auto* game = runningAs<GameScene>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->level(), first);
  saveScreenshot("play-6-level");

  Dictionary won;
  won.set(key::kWon, Value(true));
  NotificationCenter::defaultCenter()->postNotification(evt::kEndLevel, game, won);
  frame();
  ASSERT_EQ(running(), region);
  EXPECT_TRUE(second->visible());
  EXPECT_NE(region->layer()->getChildByTag(RegionMapLayer::kFireworksTag), nullptr);
  step(0.3);
  saveScreenshot("play-7-unlocked");

  // A restart finds the profile and its progress in the store.
  terminate();
  app_ = nullptr;
  Profile::resetProfileManager();
  UserDefaults::resetStandardUserDefaults();
  start();
  step(8.5);
  tap(Point{160, 240});
  step(1);
  ASSERT_NE(runningAs<MenuScene>(), nullptr);
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  EXPECT_EQ(runningAs<MenuScene>()->content()->bmfProfileName()->string(), "Welcome Kim!");
  EXPECT_TRUE(Profile::profileManager()->isLevelUnlocked(2, "1"));
}
