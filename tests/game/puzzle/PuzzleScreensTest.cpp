// The puzzle mode as a player meets it, drawn headless: a game under the turning sky, a coin that
// slides beside the grid and is touched, a level gained, the time running out with its banner,
// the tile transition to the game-over screen, its counts, and Play Again. Each state is saved as
// a picture in the build folder's screens/.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "common/Events.h"
#include "board/GemPuzzle.h"
#include "profile/Profile.h"
#include "puzzle/Coin.h"
#include "puzzle/GameOverScene.h"
#include "puzzle/PuzzleModeScene.h"
#include "puzzle/PuzzleTestSupport.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/Sprite.h"
#include "tessel2d/Transition.h"

namespace {

Scene* running() { return Director::sharedDirector()->runningScene(); }

}  // namespace

TEST_F(PuzzleScreenTest, AGameToItsEndAndAgain) {
  profile()->setPuzzleHighScore(100);
  profile()->setTotalCurrency(4);
  PuzzleModeScene* game = startGame();
  step(0.5);
  expectScreen("puzzle-1-game");
  // The sky fills the screen above the board and turns.
  EXPECT_TRUE(pixelNear(160, 470, tlColor3B{10, 14, 45}, 40));
  EXPECT_GT(game->puzzlayer()->background()->rotation(), 0.3f);

  // A coin drops over the grid: a touch on it there is the board's; beside the grid it is the player's.
  match(30, 1, 0, Point{120, 130}, true);
  ASSERT_EQ(game->coins().size(), 1u);
  Coin* coin = game->coins()[0].get();
  frame();
  tap(coin->position());
  EXPECT_EQ(profile()->currencyFound(), 0);
  step(0.6);
  saveScreenshot("puzzle-2-coin-beside-the-grid");
  EXPECT_EQ(coin->position(), (Point{17, 130}));
  tap(Point{25, 140});
  EXPECT_EQ(profile()->currencyFound(), 5);
  EXPECT_EQ(played("coin_colct").size(), 1u);
  // Flying off, it is not there to be touched again.
  tap(Point{25, 140});
  EXPECT_EQ(profile()->currencyFound(), 5);
  step(0.7);
  EXPECT_TRUE(game->coins().empty());

  // A level gained: the banner pulses and the fireworks go off.
  match(200);
  step(0.6);
  saveScreenshot("puzzle-3-level-up");
  EXPECT_EQ(profile()->puzzleLevel(), 2);

  // The clock runs out: the banner drops in, the board is locked, and 2.2 s later the tiles go.
  profile()->setPuzzleLevel(99);
  for (int i = 0; i < 300 && !game->puzzleDisabled(); ++i) frame();
  ASSERT_TRUE(game->puzzleDisabled());
  EXPECT_TRUE(game->puzzle()->boardIsLocked());
  step(0.3);
  saveScreenshot("puzzle-4-time-out");
  EXPECT_EQ(game->gameOverPopup()->position(), (Point{160, 370}));
  step(1.6);
  EXPECT_EQ(running(), game);
  step(0.4);
  ASSERT_NE(dynamic_cast<TurnOffTilesTransition*>(running()), nullptr);
  step(0.5);
  saveScreenshot("puzzle-5-tiles");
  step(0.6);
  auto* over = dynamic_cast<GameOverScene*>(running());
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(storedProfile().intForKey("puzzleHighScore"), 230);
  EXPECT_TRUE(profile()->newHighScore());

  // The count, the best pulsing, the Facebook offer for the new best.
  step(1.0);
  saveScreenshot("puzzle-6-game-over-counting");
  step(2.0);
  expectScreen("puzzle-7-game-over");
  GameOverLayer* layer = over->content();
  EXPECT_EQ(layer->lblScore()->string(), "230");
  EXPECT_EQ(layer->lblCurrencyFound()->string(), "0");
  EXPECT_NE(layer->facebookBtn(), nullptr);
  // The golden statue stands in the middle of the picture.
  EXPECT_TRUE(pixelNear(163, 200, tlColor3B{250, 196, 46}, 60));

  // Play Again: a new game at once, the best no longer news.
  press(Point{80, 30});
  frame();
  saveScreenshot("puzzle-8-play-again-pressed");
  release(Point{80, 30});
  frame();
  auto* again = dynamic_cast<PuzzleModeScene*>(running());
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, game);
  EXPECT_FALSE(profile()->newHighScore());
  EXPECT_EQ(profile()->score(), 0);
  step(0.3);
  saveScreenshot("puzzle-9-again");
}

TEST_F(PuzzleScreenTest, TheTutorialBeforeTheFirstGame) {
  PuzzleModeScene* scene = run(PuzzleModeScene::sceneWithTutorial());
  step(0.3);
  saveScreenshot("puzzle-tutorial-1-title");
  for (int page = 2; page <= 5; ++page) {
    tap(Point{160, 25});
    step(0.6);
    saveScreenshot("puzzle-tutorial-" + std::to_string(page));
  }
  EXPECT_EQ(scene->tutorial()->pageIndex(), 4u);
  EXPECT_EQ(scene->puzzle(), nullptr);
  tap(Point{265, 25});
  frame();
  EXPECT_EQ(scene->tutorial(), nullptr);
  ASSERT_NE(scene->puzzle(), nullptr);
  step(0.3);
  saveScreenshot("puzzle-tutorial-6-game");
}

// A game kept alive after it has left through its tiles fails the test as one kept after a plain
// replace does, though the test's record of the game's events holds it too.
TEST_F(PuzzleScreenTest, AGameKeptAfterItsTilesTurnedOffFailsTheTest) {
  Ref<PuzzleModeScene> kept(startGame());
  ASSERT_GT(EventRecorder::referencesTo(kept.get()), 0u);
  profile()->setPuzzleLevel(400);  // the clock runs out at once
  EXPECT_NONFATAL_FAILURE(step(6), "PuzzleModeScene, let go by the director, is still alive");
  EXPECT_NE(dynamic_cast<GameOverScene*>(running()), nullptr);
}
