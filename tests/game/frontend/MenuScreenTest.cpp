// The main menu: the locks of the modes the first region opens, the loading overlay before a
// mode, the profiles screen holding the menu's buttons, the dashboard event, the music rule and
// the zoom into the world map.
#include <gtest/gtest.h>

#include "common/Events.h"
#include "effects/PointZoomFadeOutTransition.h"
#include "foundation/Log.h"
#include "frontend/FrontendTest.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuScene.h"
#include "frontend/ProfileLayer.h"
#include "frontend/WorldMapScene.h"
#include "profile/Profile.h"
#include "puzzle/PuzzleModeScene.h"
#include "ranch/RanchScene.h"
#include "story/OptionScene.h"
#include "tessel2d/Director.h"
#include "tessel2d/Transition.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "widgets/Button.h"

namespace {

class MenuScreenTest : public FrontendTest {
 protected:
  MenuLayer* openMenu() {
    MenuScene* menu = MenuScene::node();
    show(menu);
    return menu->content();
  }
  MenuScene* scene() { return dynamic_cast<MenuScene*>(running()); }
  Point button(MenuLayer* menu, int which) { return menu->buttons()[size_t(which)]->position(); }
};

}  // namespace

TEST_F(MenuScreenTest, LockedModesPopTheirLockAndOpenOnesShowTheOverlay) {
  Profile* profile = newProfile();
  MenuLayer* menu = openMenu();
  step(1);
  saveScreenshot("menu-0-locked");
  EXPECT_EQ(menu->bmfProfileName()->string(), "Welcome Ann!");
  struct Case {
    const char* what;
    int button;
    AtlasSprite* lock;
  };
  const Case cases[] = {
      {"puzzle mode", MenuLayer::kPuzzle, menu->puzzleModeLock()},
      {"the ranch", MenuLayer::kRanch, menu->ranchLock()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.lock->visible());
    tap(button(menu, c.button));
    step(0.5);
    EXPECT_NEAR(c.lock->scale(), 1.2f, 0.02f);
    EXPECT_FALSE(scene()->loadingScreen()->visible());
    step(0.55);
    EXPECT_FLOAT_EQ(c.lock->scale(), 1.0f);
  }

  profile->setPuzzleModeUnlocked(true);
  profile->setRanchUnlocked(true);
  menu->refreshMenu();
  EXPECT_FALSE(menu->puzzleModeLock()->visible());
  EXPECT_FALSE(menu->ranchLock()->visible());
  // The ranch at once, behind the overlay.
  tap(button(menu, MenuLayer::kRanch));
  EXPECT_TRUE(scene()->loadingScreen()->visible());
  frame();
  EXPECT_NE(dynamic_cast<RanchScene*>(running()), nullptr);
  // Puzzle mode half a second after the overlay shows, its tutorial first for a new profile.
  menu = openMenu();
  tap(button(menu, MenuLayer::kPuzzle));
  frame();
  EXPECT_TRUE(scene()->loadingScreen()->visible());
  saveScreenshot("menu-1-loading");
  step(0.4);
  EXPECT_NE(scene(), nullptr);
  step(0.2);
  auto* puzzle = dynamic_cast<PuzzleModeScene*>(running());
  ASSERT_NE(puzzle, nullptr);
  EXPECT_NE(puzzle->tutorial(), nullptr);
}

TEST_F(MenuScreenTest, TheProfilesScreenHoldsTheMenuButtons) {
  newProfile();
  recordEvents({evt::kDelegateLaunchOpenFeint});
  MenuLayer* menu = openMenu();
  tap(button(menu, MenuLayer::kDashboard));
  EXPECT_EQ(events().count(evt::kDelegateLaunchOpenFeint), 1u);
  EXPECT_EQ(events().last(evt::kDelegateLaunchOpenFeint)->object(), menu);

  tap(button(menu, MenuLayer::kProfile));
  frame();
  EXPECT_TRUE(menu->profileLyr()->visible());
  EXPECT_FALSE(menu->enableTouch());
  saveScreenshot("menu-2-profiles");
  // Under the profiles screen the story button does nothing.
  tap(Point{84, 190});
  step(0.1);
  EXPECT_EQ(dynamic_cast<MenuScene*>(running())->content(), menu);
  tap(Point{215, 418});
  EXPECT_EQ(events().count(evt::kDelegateLaunchOpenFeint), 1u);
}

TEST_F(MenuScreenTest, OptionsComeUpFromBelowOverTheMenu) {
  newProfile();
  MenuLayer* menu = openMenu();
  tap(button(menu, MenuLayer::kOptions));
  frame();
  EXPECT_NE(dynamic_cast<MoveInBTransition*>(running()), nullptr);
  step(0.25);
  EXPECT_NE(dynamic_cast<OptionScene*>(running()), nullptr);
  EXPECT_EQ(Director::sharedDirector()->scenesStack().size(), 2u);
  saveScreenshot("menu-5-options");
}

TEST_F(MenuScreenTest, MusicPlaysOnOrStartsAgain) {
  newProfile();
  sounds().playBackgroundMusic("Sounds/Backgrounds/Intro1.caf");
  sounds().calls.clear();
  openMenu();
  for (const std::string& call : sounds().calls) EXPECT_NE(call.rfind("playBackgroundMusic", 0), 0u) << call;

  // After the world map, which stops its music on the way back, the menu starts its own.
  sounds().stopBackgroundMusic();
  openMenu();
  EXPECT_EQ(sounds().music(), "Sounds/Backgrounds/Intro1.caf");
  EXPECT_TRUE(sounds().isBackgroundMusicPlaying());
}

TEST_F(MenuScreenTest, TheStoryButtonZoomsIntoTheWorldMap) {
  newProfile();
  MenuLayer* menu = openMenu();
  // The idle menu: the first shine sweeps the story button, the crab walks away up the path.
  step(4.2);
  expectScreen("menu-4-idle");
  EXPECT_GT(menu->stumpCrab()->position().y, -100);
  tap(button(menu, MenuLayer::kStory));
  frame();
  auto* zoom = dynamic_cast<PointZoomFadeOutTransition*>(running());
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->point(), (Point{34, 190}));
  step(1);
  saveScreenshot("menu-3-zooming");
  step(3.1);
  EXPECT_NE(dynamic_cast<WorldMapScene*>(running()), nullptr);
}
