// The puzzle game-over screen: the score counted up, the coins counted down into gnomes that are
// stored at once, the leaderboard event, the Facebook offer for a best, and the buttons' endings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Events.h"
#include "effects/ParticleEffects.h"
#include "foundation/Log.h"
#include "profile/Profile.h"
#include "puzzle/GameOverScene.h"
#include "puzzle/PuzzleModeScene.h"
#include "puzzle/PuzzleTestSupport.h"
#include "store/InAppStore.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/Support/EAGLView.h"
#include "widgets/Button.h"

namespace {

class GameOverTest : public PuzzleTest {
 protected:
  // The game that just ended, as the profile holds it when the screen is built.
  void endedGame(int score, int best, int level, int coins, int gnomes) {
    profile()->initializeStatsPuzzleMode();
    profile()->setScore(score);
    profile()->setPuzzleHighScore(best);
    profile()->setNewHighScore(score > best);
    profile()->setPuzzleLevel(level);
    profile()->setCurrencyFound(coins);
    profile()->setTotalCurrency(gnomes);
  }
  GameOverLayer* show() { return run(GameOverScene::node())->content(); }
  // The texts a label shows over `seconds` in frames of `dt`, each change once.
  std::vector<std::string> shown(LabelAtlas* label, double seconds, double dt) {
    std::vector<std::string> out{label->string()};
    for (double t = dt / 2; t < seconds; t += dt) {
      stepper_.frame(dt);
      if (out.back() != label->string()) out.push_back(label->string());
    }
    return out;
  }
  static int gnomeBursts(GameOverLayer* layer) {
    int n = 0;
    for (const auto& child : layer->children()) n += dynamic_cast<GoldenGnome*>(child.get()) != nullptr;
    return n;
  }
};

}  // namespace

TEST_F(GameOverTest, TheScoreCountsUpInTwentyOneTicks) {
  endedGame(1234, 5000, 7, 0, 0);
  GameOverLayer* layer = show();
  std::vector<std::string> expected{"1234"};
  for (int counter = 0; counter <= 100; counter += 5) expected.push_back(std::to_string(1234 * counter / 100));
  EXPECT_EQ(shown(layer->lblScore(), 2.2, 0.1), expected);
  EXPECT_EQ(expected[2], "61");
  EXPECT_FALSE(layer->isScheduled(SEL(GameOverLayer::scoresTick)));
  // The score pulses and settles small; the best only pulses when it is new.
  wait(1.0, 0.1);
  EXPECT_FLOAT_EQ(layer->lblScore()->scaleX(), 0.8f);
  EXPECT_FLOAT_EQ(layer->lblHighScore()->scaleX(), 0.6f);
  EXPECT_EQ(layer->lblHighScore()->string(), "5000");
  EXPECT_EQ(layer->lblLevel()->string(), "7");
}

TEST_F(GameOverTest, CoinsCountDownIntoGnomesThatAreStoredAtOnce) {
  struct Case {
    int coins;
    int bursts;
  };
  for (const Case& c : {Case{60, 2}, Case{50, 2}, Case{24, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.coins);
    endedGame(300, 900, 3, c.coins, 7);
    sounds_.calls.clear();
    GameOverLayer* layer = show();
    const int total = 7 + c.coins / 25;
    EXPECT_EQ(profile()->totalCurrency(), total);
    // Stored before anything else can happen to the program.
    EXPECT_EQ(storedProfile().intForKey("currency"), total);
    EXPECT_EQ(layer->lblCurrency()->string(), "7");

    wait(2.35, 0.1);
    EXPECT_EQ(layer->isScheduled(SEL(GameOverLayer::coinsTick)), c.coins > 0);
    const std::vector<std::string> counted = shown(layer->lblCurrencyFound(), 1.5, 1.0 / 60);
    if (c.coins > 0) {
      // One coin a frame, down to nought.
      EXPECT_EQ(counted.size(), size_t(c.coins + 1));
      EXPECT_EQ(counted.back(), "0");
    } else {
      EXPECT_EQ(counted, std::vector<std::string>{"0"});
    }
    EXPECT_EQ(gnomeBursts(layer), c.bursts);
    EXPECT_EQ(played("score_rolling").size(), size_t(c.bursts));
    EXPECT_EQ(layer->lblCurrency()->string(), std::to_string(total));
    EXPECT_FALSE(layer->isScheduled(SEL(GameOverLayer::coinsTick)));
    endScenes();
  }
}

TEST_F(GameOverTest, TheScoreGoesToTheLeaderboardAndABestOrATieMayBePosted) {
  struct Case {
    const char* what;
    int score;
    int best;
    bool facebook;
  };
  // The game raised the best to a beaten score before this screen.
  for (const Case& c : {Case{"best", 500, 500, true}, Case{"tie", 400, 400, true}, Case{"below", 300, 400, false}}) {
    SCOPED_TRACE(c.what);
    endedGame(c.score, c.best, 6, 0, 0);
    GameOverLayer* layer = show();
    ASSERT_EQ(posted_->count(evt::kOpenFeintPuzzleScore), 1u);
    const Notification* sent = posted_->last(evt::kOpenFeintPuzzleScore);
    EXPECT_EQ(sent->object(), layer);
    EXPECT_EQ(sent->userInfo().intForKey("score"), c.score);
    EXPECT_EQ(sent->userInfo().intForKey("level"), 6);
    EXPECT_EQ(layer->facebookBtn() != nullptr, c.facebook);
    endScenes();
  }
}

TEST_F(GameOverTest, FacebookStopsTheCountsPostsAndGoes) {
  endedGame(800, 800, 4, 80, 0);
  GameOverLayer* layer = show();
  wait(1.0, 0.1);
  const int counter = layer->counter();
  layer->facebookBtnPressed();
  EXPECT_EQ(posted_->strings(evt::kDelegateOpenFacebook, "mode"), std::vector<std::string>{"puzzle"});
  EXPECT_EQ(posted_->last(evt::kDelegateOpenFacebook)->object(), layer);
  EXPECT_FALSE(layer->facebookBtn()->visible());
  wait(3.0, 0.1);
  EXPECT_EQ(layer->counter(), counter);
  EXPECT_EQ(layer->lblCurrencyFound()->string(), "80");
  // The gnomes were the player's before the button.
  EXPECT_EQ(profile()->totalCurrency(), 3);
}

TEST_F(GameOverTest, TheStoreOpensOverTheCountsWhichGoOn) {
  endedGame(800, 900, 4, 30, 0);
  GameOverLayer* layer = show();
  wait(0.5, 0.1);
  layer->storeBtnPressed();
  ASSERT_EQ(InAppStore::openedStores().size(), 1u);
  EXPECT_EQ(InAppStore::openedStores()[0]->view()->superview(), Director::sharedDirector()->openGLView());
  wait(2.0, 0.1);
  EXPECT_EQ(layer->counter(), 100);
  EXPECT_EQ(layer->lblScore()->string(), "800");
}

TEST_F(GameOverTest, PlayAgainStartsAFreshGameAndLeavingForgetsTheNewBest) {
  endedGame(900, 900, 5, 30, 0);
  GameOverLayer* layer = show();
  wait(1.0, 0.1);
  layer->playAgain();
  stepper_.frame();
  auto* game = dynamic_cast<PuzzleModeScene*>(Director::sharedDirector()->runningScene());
  ASSERT_NE(game, nullptr);
  EXPECT_NE(game->puzzle(), nullptr);
  EXPECT_EQ(game->tutorial(), nullptr);
  EXPECT_EQ(profile()->score(), 0);
  EXPECT_FALSE(profile()->newHighScore());
}
