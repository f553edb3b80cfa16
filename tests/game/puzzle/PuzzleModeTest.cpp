// The puzzle mode's rules, driven through the board's events: the clock and its drain, levels and
// their thresholds, the music levels, the coins' worth, slide, life and sweep, the combo
// fireworks, the tutorial, and the game's end recorded whichever way the scene goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Events.h"
#include "board/GemPuzzle.h"
#include "effects/ParticleEffects.h"
#include "foundation/WeakRef.h"
#include "profile/Profile.h"
#include "puzzle/Coin.h"
#include "puzzle/PuzzleModeScene.h"
#include "puzzle/PuzzleTestSupport.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "story/HUD.h"
#include "widgets/PowerButton.h"
#include "widgets/ProgressBar.h"

namespace {

// The level-one tune in the form the sound recorder reports it: the file name followed by " loop".
constexpr const char* kMusic1 = "Sounds/Backgrounds/Vondrel_PuzzleMusic1.caf loop";

}  // namespace

// The score of 777 set beforehand must be cleared by the start. The first threshold is 200, and
// the clock starts full at 200. The board's layer is child tag 1, and exactly one HUD update is
// posted, by the scene.
TEST_F(PuzzleTest, AStartedGameHasAFullClockLevelOneAndItsMusic) {
  profile()->setScore(777);
  PuzzleModeScene* scene = startGame();
  EXPECT_EQ(profile()->score(), 0);
  EXPECT_EQ(profile()->nextLevel(), 200);
  EXPECT_EQ(profile()->puzzleLevel(), 1);
  EXPECT_EQ(scene->currentTime(), 200);
  EXPECT_FALSE(scene->puzzleDisabled());
  ASSERT_NE(scene->puzzle(), nullptr);
  EXPECT_EQ(scene->puzzlayer(), scene->getChildByTag(1));
  EXPECT_EQ(music(), std::vector<std::string>{kMusic1});
  EXPECT_EQ(posted_->count(evt::kHudUpdate), 1u);
  EXPECT_EQ(posted_->last(evt::kHudUpdate)->object(), scene);
}

// Each case's seconds come from a drain of level+1 units a second on a 200-unit clock. At level 1
// that is 2 a second, so 100 s; at level 9 it is 10 a second, so 20 s.
TEST_F(PuzzleTest, TheClockDrainsOneUnitASecondMoreThanTheLevel) {
  struct Case {
    int level;
    double seconds;
  };
  for (const Case& c : {Case{1, 100}, Case{9, 20}}) {
    SCOPED_TRACE(c.level);
    PuzzleModeScene* scene = startGame();
    profile()->setPuzzleLevel(c.level);
    // At half the case's time, the time bar stands at half, within 0.02.
    wait(c.seconds / 2);
    // The time bar follows the clock.
    EXPECT_NEAR(scene->hud()->healthBar()->fgBar()->scaleX(), 0.5f, 0.02f);
    // Half a second before the clock should run out there is still time on it. The next 0.75 s
    // then passes zero with a quarter second to spare.
    wait(c.seconds / 2 - 0.5);
    EXPECT_GT(scene->currentTime(), 0);
    EXPECT_FALSE(scene->puzzleDisabled());
    wait(0.75);
    EXPECT_LE(scene->currentTime(), 0);
    EXPECT_EQ(scene->hud()->healthBar()->fgBar()->scaleX(), 0);
    EXPECT_TRUE(scene->puzzleDisabled());
    EXPECT_EQ(posted_->count(evt::kPzlDisable), 1u);
    EXPECT_EQ(music().back(), "Sounds/DeathMusic.caf once");
    EXPECT_TRUE(scene->gameOverPopup()->visible());
    // Ends the scenes and clears the posted events and sound calls, so the next case's counts
    // start at zero.
    endScenes();
    posted_->clear();
    sounds_.calls.clear();
  }
}

// At level 1 the first 10 s drain 20 units, and the frozen 10 s drain none. Once the resume event
// arrives, 10 more seconds drain another 20, checked within 0.6 to allow for frame steps.
TEST_F(PuzzleTest, APowerClearHoldsTheClockUntilTheBoardResumes) {
  PuzzleModeScene* scene = startGame();
  wait(10);
  const float before = scene->currentTime();
  scene->setPuzzleDisabled(true);
  wait(10);
  EXPECT_EQ(scene->currentTime(), before);
  post(evt::kPzlModeResume);
  EXPECT_FALSE(scene->puzzleDisabled());
  wait(10);
  EXPECT_NEAR(scene->currentTime(), before - 20, 0.6);
}

// Without a time-out, the jump spends one point of 1.5 and leaves 0.5. At level 99 the clock
// drains 100 a second and is empty after 2 s, so at 2.5 s the points stay at 1.5.
TEST_F(PuzzleTest, OnceTimeIsOutTheBoardRefusesPowers) {
  struct Case {
    bool timedOut;
    float pointsLeft;
  };
  for (const Case& c : {Case{false, 0.5f}, Case{true, 1.5f}}) {
    SCOPED_TRACE(c.timedOut);
    PuzzleModeScene* scene = startGame();
    if (c.timedOut) {
      profile()->setPuzzleLevel(99);
      wait(2.5);
      ASSERT_TRUE(scene->puzzleDisabled());
    }
    profile()->setAbilityPoints(kPowerJump, 1.5f);
    // The button exists only to travel in the event's dictionary. The Ref keeps it alive while the
    // event is posted.
    Ref<PowerButton> button = PowerButton::buttonWithPos(Point{164, 270}, Rect{0, 0, 40, 40}, scene->coinAtlas());
    button->setPower(kPowerJump);
    post(evt::kJumpPushed, Dictionary{{"powerButton", static_cast<Object*>(button.get())}});
    EXPECT_EQ(profile()->getAbilityPoints(kPowerJump), c.pointsLeft);
    // A clear holds the clock until the board resumes.
    EXPECT_TRUE(scene->puzzleDisabled());
    endScenes();
  }
}

// After 20 s at level 1 the clock stands at 160. The match adds 3×5 = 15 and lands at 175.
TEST_F(PuzzleTest, AMatchAddsTimeUpToTheFullClock) {
  PuzzleModeScene* scene = startGame();
  wait(20);
  profile()->setAbilityPoints(kPowerJump, 1.25f);
  match(10, 3, kPowerJump);
  EXPECT_NEAR(scene->currentTime(), 200 - 40 + 15, 0.6);
  // The colour's bar shows the part of its next point, and the level's bar the score so far.
  ProgressBar* bar = scene->hud()->powerBar(kPowerJump);
  EXPECT_FLOAT_EQ(bar->fgBar()->scaleY(), bar->bgBar()->scaleY() * 0.25f);
  EXPECT_FLOAT_EQ(scene->hud()->nextLevelBar()->fgBar()->scaleX(), 10.0f / 200.0f);
  EXPECT_EQ(scene->bmfTimeBonus()->string(), "+15");
  EXPECT_EQ(scene->bmfScoreBonus()->string(), "+10");
  EXPECT_TRUE(scene->bmfScoreBonus()->visible());
  // A time value of 60 asks for +300, which would take the clock to 475. It is capped at the full
  // 200 instead.
  match(10, 60);
  EXPECT_EQ(scene->currentTime(), 200);
  // The label shows what was asked for, not what fitted.
  EXPECT_EQ(scene->bmfTimeBonus()->string(), "+300");
  // A score of 20 is still short of the first threshold of 200.
  EXPECT_EQ(profile()->puzzleLevel(), 1);
}

// 190 + 610 = 800, which crosses three thresholds up to 750 in one match. The clock, drained to
// 140 by the 30 s wait, is refilled once to 200, and the level-up sound, the banner and the HUD
// update each happen once.
TEST_F(PuzzleTest, SeveralThresholdsInOneMatchGiveOneRefillAndOneShow) {
  PuzzleModeScene* scene = startGame();
  profile()->setScore(190);
  wait(30);
  posted_->clear();
  match(610);
  EXPECT_EQ(profile()->puzzleLevel(), 4);
  EXPECT_EQ(profile()->nextLevel(), 1100);
  EXPECT_EQ(scene->lastLevel(), 750);
  EXPECT_EQ(scene->currentTime(), 200);
  EXPECT_EQ(played("LevelUp"), std::vector<std::string>{"Sounds/LevelUp.caf"});
  EXPECT_TRUE(scene->levelUp()->visible());
  EXPECT_EQ(posted_->count(evt::kHudUpdate), 1u);
  // The refill's "+200" is replaced at once by the match's own bonus.
  EXPECT_EQ(scene->bmfTimeBonus()->string(), "+5");
  EXPECT_EQ(music(), std::vector<std::string>{kMusic1});
  // A level-up sets every firework going, not only one.
  for (int i = 0; i < PuzzleModeScene::kFireworks; ++i) EXPECT_TRUE(scene->fireworks(i)->active()) << i;
  // The progress bar runs from the threshold just crossed to the next.
  EXPECT_FLOAT_EQ(scene->hud()->nextLevelBar()->fgBar()->scaleX(), 50.0f / 350.0f);

  // The next threshold is 1100 exactly: 1099 is not there yet.
  match(299);
  EXPECT_EQ(profile()->puzzleLevel(), 4);
  match(1);
  EXPECT_EQ(profile()->puzzleLevel(), 5);
  EXPECT_EQ(profile()->nextLevel(), 1500);
  EXPECT_EQ(scene->lastLevel(), 1100);
}

// The tune changes on reaching 10, 15 and 20; reaching 30 plays the fourth tune again, and
// reaching 11 changes nothing. Reaching 30 posts two achievements, the second the same one that
// reaching 20 posts.
TEST_F(PuzzleTest, MusicLevelsChangeTheTuneAndUnlockAchievements) {
  struct Case {
    int reached;
    const char* music;
    std::vector<std::string> achievements;
  };
  const Case cases[] = {
      {10, "Sounds/Backgrounds/Vondrel_PuzzleMusic2.caf loop", {"87013"}},
      {11, nullptr, {}},
      {15, "Sounds/Backgrounds/Vondrel_PuzzleMusic3.caf loop", {}},
      {20, "Sounds/Backgrounds/Vondrel_PuzzleMusic4.caf loop", {"87023"}},
      {30, "Sounds/Backgrounds/Vondrel_PuzzleMusic4.caf loop", {"87033", "87023"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reached);
    PuzzleModeScene* scene = startGame();
    // Starts one level below the target with a threshold of 5000, so match(5000) gives exactly one
    // level-up.
    profile()->setPuzzleLevel(c.reached - 1);
    profile()->setNextLevel(5000);
    sounds_.calls.clear();
    posted_->clear();
    match(5000);
    EXPECT_EQ(profile()->puzzleLevel(), c.reached);
    EXPECT_EQ(posted_->strings(evt::kUnlockAchievement, "achievement"), c.achievements);
    for (const auto& e : posted_->events()) {
      if (e->name() == evt::kUnlockAchievement) {
        EXPECT_EQ(e->object(), scene);
      }
    }
    if (c.music) {
      EXPECT_EQ(music(), std::vector<std::string>{c.music});
      // Changing the tune stops the old one before anything else the sound system is asked to do.
      EXPECT_EQ(sounds_.calls.front(), "stopBackgroundMusic");
    } else {
      EXPECT_TRUE(music().empty());
    }
    EXPECT_EQ(played("LevelUp").size(), 1u);
    endScenes();
  }
}

// A coin is worth 5 from level 1, 10 from level 5, 15 from level 10 and 20 from level 20. The huge
// next threshold keeps these matches from raising the level between cases.
TEST_F(PuzzleTest, CoinsAreWorthMoreAtHigherLevelsAndDropOneMatchInFive) {
  struct Case {
    int level;
    int value;
  };
  PuzzleModeScene* scene = startGame();
  profile()->setNextLevel(1000000);
  // The last argument decides the drop; with false, no coin appears.
  match(5, 1, 0, Point{100, 100}, false);
  EXPECT_TRUE(scene->coins().empty());
  for (const Case& c : {Case{1, 5}, Case{4, 5}, Case{5, 10}, Case{9, 10}, Case{10, 15}, Case{19, 15}, Case{20, 20},
                        Case{42, 20}}) {
    SCOPED_TRACE(c.level);
    profile()->setPuzzleLevel(c.level);
    match(5, 1, 0, Point{100, 100}, true);
    ASSERT_FALSE(scene->coins().empty());
    EXPECT_EQ(scene->coins().back()->value(), c.value);
    EXPECT_EQ(scene->coins().back()->scaleX(), 1.2f);
    EXPECT_EQ(scene->coins().back()->parent(), scene->coinAtlas());
  }
}

// A coin dropped left of x 160 slides to x 17, and one dropped at or right of it slides to x 303;
// its y is kept. It is unflagged at 6.8 s, flagged and fully faded at 7.4 s, and gone from both
// the list and the atlas by 7.9 s.
TEST_F(PuzzleTest, ACoinSlidesBesideTheGridFadesAfterSevenSecondsAndIsSwept) {
  PuzzleModeScene* scene = startGame();
  profile()->setNextLevel(1000000);
  match(5, 1, 0, Point{159, 90}, true);
  match(5, 1, 0, Point{160, 200}, true);
  ASSERT_EQ(scene->coins().size(), 2u);
  Ref<Coin> left = scene->coins()[0], right = scene->coins()[1];
  wait(0.6, 1.0 / 60);
  EXPECT_EQ(left->position(), (Point{17, 90}));
  EXPECT_EQ(right->position(), (Point{303, 200}));
  wait(6.2);
  EXPECT_FALSE(left->flagged());
  EXPECT_EQ(scene->coins().size(), 2u);
  wait(0.6);
  EXPECT_TRUE(left->flagged());
  EXPECT_EQ(left->opacity(), 0);
  wait(0.5);
  EXPECT_TRUE(scene->coins().empty());
  EXPECT_EQ(left->parent(), nullptr);
  // With no coin left the sweep stops, and the next coin starts it again.
  EXPECT_FALSE(scene->isScheduled(SEL(PuzzleModeScene::updateCoins)));
  // A coin dropped after the list has emptied schedules the sweep again.
  match(5, 1, 0, Point{120, 120}, true);
  EXPECT_TRUE(scene->isScheduled(SEL(PuzzleModeScene::updateCoins)));
}

// The number of passes picks the firework and places it at x = 50 + 50·passes, so 6 passes fire at
// (350, 350). At 10 passes and above, neither a firework nor its sound fires.
TEST_F(PuzzleTest, CascadesFireTheirFireworkUpToTheTenth) {
  struct Case {
    int passes;
    bool fires;
  };
  PuzzleModeScene* scene = startGame();
  for (const Case& c : {Case{2, true}, Case{6, true}, Case{9, true}, Case{10, false}, Case{12, false}}) {
    SCOPED_TRACE(c.passes);
    sounds_.calls.clear();
    post(evt::kPzlModeCombo, Dictionary{{"passes", c.passes}});
    EXPECT_EQ(played("Score_Expl").size(), c.fires ? 1u : 0u);
    if (c.fires) {
      EXPECT_TRUE(scene->fireworks(c.passes)->active());
      EXPECT_EQ(scene->fireworks(c.passes)->position(), (Point{50.0f + 50.0f * float(c.passes), 350}));
    }
  }
}

// The viewed bit is set as soon as the pages show. The board and the music wait for the close
// event. A second close must not build another board, and a later visit skips the tutorial and
// starts the game at once.
TEST_F(PuzzleTest, TheTutorialShowsOnceBeforeTheFirstGame) {
  PuzzleModeScene* scene = run(PuzzleModeScene::sceneWithTutorial());
  ASSERT_NE(scene->tutorial(), nullptr);
  EXPECT_EQ(scene->tutorial()->pages()->count(), 5u);
  EXPECT_TRUE(scene->tutorial()->pages()->pageAtIndex(0)->isHeader());
  EXPECT_EQ(scene->tutorial()->pages()->pageAtIndex(4)->imageRect(), (Rect{256, 256, 256, 256}));
  EXPECT_TRUE(profile()->viewedTutorialAlready(PuzzleModeScene::kTutorialBit));
  // No game while the pages show.
  EXPECT_EQ(scene->puzzle(), nullptr);
  EXPECT_TRUE(music().empty());

  NotificationCenter::defaultCenter()->postNotification(evt::kCloseTutorial, scene->tutorial());
  EXPECT_EQ(scene->tutorial(), nullptr);
  EXPECT_NE(scene->puzzle(), nullptr);
  // The viewer hides the HUD as it opens; the scene shows it again once the book is closed.
  EXPECT_EQ(posted_->last(evt::kHudToggle)->object(), scene);
  EXPECT_EQ(music(), std::vector<std::string>{kMusic1});
  // One book, one game.
  GemPuzzle* board = scene->puzzle();
  post(evt::kCloseTutorial);
  EXPECT_EQ(scene->puzzle(), board);

  endScenes();
  scene = run(PuzzleModeScene::sceneWithTutorial());
  EXPECT_EQ(scene->tutorial(), nullptr);
  EXPECT_NE(scene->puzzle(), nullptr);
}

// 40 + 600 = 640 beats the best of 500 in both cases. After the matches the level is set back to
// 1, so the clock drains 2 a second and is empty at 100 s; at 101 s the time-out banner is still
// showing when the scenes end.
TEST_F(PuzzleTest, TheProgramEndingDuringAGameRecordsItAndFreesTheScene) {
  struct Case {
    const char* when;
    double seconds;
  };
  // Mid-game, and while the time-out banner (whose last step calls the scene) still drops in.
  for (const Case& c : {Case{"playing", 3}, Case{"timed out", 101}}) {
    SCOPED_TRACE(c.when);
    profile()->setPuzzleHighScore(500);
    profile()->setNewHighScore(false);
    sounds_.calls.clear();
    WeakRef<PuzzleModeScene> scene(startGame());
    match(40, 1, 0, Point{160, 128}, true);
    match(600);
    profile()->setPuzzleLevel(1);
    wait(c.seconds);
    endScenes();
    EXPECT_EQ(profile()->puzzleHighScore(), 640);
    EXPECT_TRUE(profile()->newHighScore());
    EXPECT_EQ(storedProfile().intForKey("puzzleHighScore"), 640);
    EXPECT_NE(std::find(sounds_.calls.begin(), sounds_.calls.end(), "stopBackgroundMusic"), sounds_.calls.end());
    // Nothing of the game holds the scene any more: its timers, coins and actions all let go.
    EXPECT_EQ(scene.get(), nullptr);
  }
}

// Ending the program before the book closes records nothing, so the stale score of 9000 never
// reaches the best.
TEST_F(PuzzleTest, TheProgramEndingDuringTheTutorialRecordsNoGame) {
  profile()->setScore(9000);
  profile()->setPuzzleHighScore(100);
  run(PuzzleModeScene::sceneWithTutorial());
  Director::purgeSharedDirector();
  EXPECT_EQ(profile()->puzzleHighScore(), 100);
  EXPECT_FALSE(profile()->newHighScore());
}

// A score equal to the best, 300 against 300, neither replaces the best nor sets the new-best
// flag.
TEST_F(PuzzleTest, AScoreEqualToTheBestIsNoNewBest) {
  profile()->setPuzzleHighScore(300);
  startGame();
  match(300);
  Director::purgeSharedDirector();
  EXPECT_EQ(profile()->puzzleHighScore(), 300);
  EXPECT_FALSE(profile()->newHighScore());
}
