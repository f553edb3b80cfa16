// The puzzle mode played from the main menu as a player plays it: the tutorial on the first visit,
// coins touched, the time running out, the game-over screen and back to the menu; a second game
// without the tutorial, quit from the HUD's box, a third ended and played again; and after a
// restart the gnomes and the best score are still there.
#include <gtest/gtest.h>

#include "app/VondrelAppDelegate.h"
#include "foundation/UserDefaults.h"
#include "foundation/WeakRef.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuScene.h"
#include "frontend/SplashScene.h"
#include "profile/Profile.h"
#include "puzzle/Coin.h"
#include "puzzle/GameOverScene.h"
#include "puzzle/PuzzleModeScene.h"
#include "puzzle/PuzzleTestSupport.h"
#include "story/HUD.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/TutorialLayer.h"

namespace {

constexpr Point kPuzzleButton{84, 137};
constexpr Point kPlayAgain{80, 30};
constexpr Point kMainMenu{240, 30};

class PlayPuzzleFromTheMenuTest : public PuzzleScreenTest {
 protected:
  void TearDown() override {
    terminate();
    app_ = nullptr;
    PuzzleScreenTest::TearDown();
  }
  // The program from its start to the main menu.
  MenuScene* startToMenu() {
    app_ = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
    EXPECT_TRUE(launch(app_.get()));
    frame();
    step(8.5);
    tap(Point{160, 240});
    step(1);
    return runningAs<MenuScene>();
  }
  template <class S>
  S* runningAs() {
    return dynamic_cast<S*>(Director::sharedDirector()->runningScene());
  }
  // The menu's puzzle button, and the half second of the loading overlay.
  PuzzleModeScene* openPuzzleMode() {
    tap(kPuzzleButton);
    step(0.6);
    return runningAs<PuzzleModeScene>();
  }
  // A coin dropped by a match over the grid, touched where it comes to rest beside it.
  void collectCoin(PuzzleModeScene* game, Point dropped) {
    match(5, 1, 0, dropped, true);
    step(0.6);
    tap(game->coins().back()->position());
    frame();
  }
  // The clock runs out at once; the banner, then the tiles, then the game-over screen.
  GameOverScene* timeOut(PuzzleModeScene* game) {
    profile()->setPuzzleLevel(400);
    for (int i = 0; i < 120 && !game->puzzleDisabled(); ++i) frame();
    step(3.4);
    return runningAs<GameOverScene>();
  }
  // A finger down on a button for a frame, then up.
  void push(Point p) {
    press(p);
    frame();
    release(p);
    frame();
  }

  Ref<VondrelAppDelegate> app_;
};

}  // namespace

TEST_F(PlayPuzzleFromTheMenuTest, ThreeGamesFromTheMenuAndTheGnomesKeptAcrossARestart) {
  profile()->setPuzzleModeUnlocked(true);
  profile()->setTotalCurrency(2);
  profile()->saveProfile();
  ASSERT_NE(startToMenu(), nullptr);

  // First visit: the tutorial, leafed through to its end.
  PuzzleModeScene* game = openPuzzleMode();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->tutorial(), nullptr);
  saveScreenshot("play-puzzle-1-tutorial");
  for (int page = 1; page < 5; ++page) {
    tap(Point{160, 25});
    step(0.6);
  }
  tap(Point{265, 25});
  step(0.5);
  ASSERT_NE(game->hud(), nullptr);
  saveScreenshot("play-puzzle-2-game");

  // Two coins of 20 at level 20: forty coins, one gnome.
  profile()->setPuzzleLevel(20);
  profile()->setNextLevel(1000000);
  collectCoin(game, Point{100, 150});
  collectCoin(game, Point{220, 90});
  EXPECT_EQ(profile()->currencyFound(), 40);
  saveScreenshot("play-puzzle-3-coins");

  GameOverScene* over = timeOut(game);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(profile()->totalCurrency(), 3);
  step(3);
  saveScreenshot("play-puzzle-4-game-over");
  EXPECT_EQ(over->content()->lblCurrency()->string(), "3");
  push(kMainMenu);
  ASSERT_NE(runningAs<MenuScene>(), nullptr);
  WeakRef<MenuScene> menu2(runningAs<MenuScene>());

  // Second visit: no tutorial; given up through the HUD's quit box, its coins kept out of the gnomes.
  game = openPuzzleMode();
  ASSERT_NE(game, nullptr);
  // The menu and its loading overlay are gone with the pass that replaced them.
  EXPECT_EQ(menu2.get(), nullptr);
  EXPECT_EQ(game->tutorial(), nullptr);
  profile()->setPuzzleLevel(20);
  profile()->setNextLevel(1000000);
  collectCoin(game, Point{100, 150});
  match(900);
  push(Point{265, 445});
  step(0.5);
  saveScreenshot("play-puzzle-5-quit-box");
  push(Point{110, 177});
  ASSERT_NE(runningAs<MenuScene>(), nullptr);
  EXPECT_EQ(profile()->totalCurrency(), 3);
  EXPECT_EQ(profile()->puzzleHighScore(), 905);
  EXPECT_EQ(storedProfile().intForKey("puzzleHighScore"), 905);

  // Third: ended, and played again at once.
  game = openPuzzleMode();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(timeOut(game), nullptr);
  push(kPlayAgain);
  auto* again = runningAs<PuzzleModeScene>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->tutorial(), nullptr);
  step(0.3);
  saveScreenshot("play-puzzle-6-again");

  // A restart finds the gnomes and the best in the store.
  terminate();
  app_ = nullptr;
  Profile::resetProfileManager();
  UserDefaults::resetStandardUserDefaults();
  ASSERT_NE(startToMenu(), nullptr);
  EXPECT_EQ(profile()->totalCurrency(), 3);
  EXPECT_EQ(profile()->puzzleHighScore(), 905);
}
