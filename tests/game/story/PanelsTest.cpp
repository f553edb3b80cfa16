// The end-of-level panel (finished, with and without a new best; game over by reason) and the
// pause panel (hidden, resume, quit, options and back), driven by taps on a running scene.
#include <gtest/gtest.h>

#include "StoryTest.h"
#include "common/Events.h"
#include "profile/Profile.h"
#include "story/EndLevelLayer.h"
#include "story/OptionScene.h"
#include "story/PauseLayer.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"

namespace {

class PanelsTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // These are the events the panels' buttons send and the tests check; the score and currency
    // set next are what the finished panel must show, as "300" and "12".
    recordEvents({evt::kEndLevel, evt::kDelegateOpenFacebook, evt::kDelegateCloseFacebook,
                  evt::kDelegateLaunchOpenFeint});
    profile()->setScore(300);
    profile()->setTotalCurrency(12);
  }
  // A panel made empty, as the scene makes it, initialised at the level's end and shown.
  EndLevelLayer* finishedPanel(std::optional<Dictionary> data) {
    EndLevelLayer* panel = EndLevelLayer::node();
    // 500 is the best the panel shows; the dictionary is the post offered for a new best, and
    // std::nullopt gives a panel with no post button.
    panel->initWithHighScore(500, data);
    scene()->addChild(panel, 2);
    frame();
    return panel;
  }
  PauseLayer* pausePanel() {
    PauseLayer* panel = PauseLayer::node();
    scene()->addChild(panel, 3);
    panel->setHost(scene());
    // Every pause test begins with the panel hidden, so that a tap on it first proves a hidden
    // panel takes nothing, and showPauseMenu plus setVisible(true) then bring it up.
    panel->setVisible(false);
    frame();
    return panel;
  }
};

// The new best's post, which must come back unchanged as the user info of the open-Facebook event.
const Dictionary kPostData{{key::kScore, 300}, {key::kLevel, 2}, {key::kRegion, "Greenwood"}, {key::kMode, "story"}};

}  // namespace

TEST_F(PanelsTest, AFinishedLevelWithoutANewBestOffersNoPostAndLeavesWonOnDone) {
  EndLevelLayer* panel = finishedPanel(std::nullopt);
  EXPECT_EQ(text(panel->lblHighScore()), "500");
  EXPECT_EQ(text(panel->lblScore()), "300");
  EXPECT_EQ(text(panel->lblGnomes()), "12");
  EXPECT_EQ(panel->facebookBtn(), nullptr);
  expectScreen("end-panel-finished");

  // Done sends the level's end and then closes the post, in that order, with won set because the
  // level was finished.
  tap(panel->closeBtn()->position());
  EXPECT_EQ(events().names(), (std::vector<std::string>{evt::kEndLevel, evt::kDelegateCloseFacebook}));
  EXPECT_TRUE(events().last(evt::kEndLevel)->userInfo().boolForKey(key::kWon));
}

TEST_F(PanelsTest, ANewBestIsOfferedForPostingOnce) {
  EndLevelLayer* panel = finishedPanel(kPostData);
  ASSERT_NE(panel->facebookBtn(), nullptr);
  frame();
  saveScreenshot("end-panel-new-best");

  // The spot is kept because the button hides after the first tap, and a second tap at the same
  // place must not post again.
  const Point post = panel->facebookBtn()->position();
  tap(post);
  ASSERT_EQ(events().names(), std::vector<std::string>{evt::kDelegateOpenFacebook});
  EXPECT_EQ(events().last(evt::kDelegateOpenFacebook)->userInfo(), kPostData);
  EXPECT_FALSE(panel->facebookBtn()->visible());
  tap(post);
  EXPECT_EQ(events().count(evt::kDelegateOpenFacebook), 1u);

  tap(panel->closeBtn()->position());
  EXPECT_EQ(events().count(evt::kEndLevel), 1u);
  EXPECT_EQ(events().count(evt::kDelegateCloseFacebook), 1u);
}

TEST_F(PanelsTest, GameOverNamesHowTheHeroWasLostAndLeavesUnfinished) {
  struct Case {
    int reason;
    const char* first;
    const char* second;
  };
  // Reasons 1 and 2 have their own lines; 0 and 7 both get the plain death line with an empty
  // second line.
  const Case cases[] = {{1, "The dizerada", "broke"},
                        {2, "Vondrel fell ", "into the Unknown"},
                        {0, "Vondrel died", ""},
                        {7, "Vondrel died", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Cleared for each case, so names() holds only this case's end of level.
    events().clear();
    EndLevelLayer* panel = EndLevelLayer::node();
    panel->initWithGameOver(c.reason);
    scene()->addChild(panel, 2);
    frame();
    ASSERT_NE(panel->gameOverLine(0), nullptr);
    ASSERT_NE(panel->gameOverLine(1), nullptr);
    EXPECT_EQ(panel->gameOverLine(0)->string(), c.first);
    EXPECT_EQ(panel->gameOverLine(1)->string(), c.second);
    EXPECT_FALSE(panel->finishedLevel());
    if (c.reason == 1) saveScreenshot("end-panel-game-over");

    tap(panel->closeBtn()->position());
    ASSERT_EQ(events().names(), std::vector<std::string>{evt::kEndLevel});
    EXPECT_FALSE(events().last(evt::kEndLevel)->userInfo().boolForKey(key::kWon));
    // Taken away, so the next case's tap on close meets only its own panel.
    scene()->removeChild(panel, true);
  }
}

TEST_F(PanelsTest, AHiddenPausePanelTakesNoTouchesAndResumeAsksTheScene) {
  PauseLayer* panel = pausePanel();
  const Point resume = panel->resumeBtn()->position();
  // While the panel is hidden, the tap passes to the layer behind, which counts one touch began,
  // and the scene is asked nothing.
  tap(resume);
  EXPECT_TRUE(scene()->calls.empty());
  EXPECT_EQ(behind()->began, 1);

  scene()->showPauseMenu();
  panel->setVisible(true);
  frame();
  expectScreen("pause-panel");
  tap(panel->openFeintBtn()->position());
  EXPECT_EQ(events().count(evt::kDelegateLaunchOpenFeint), 1u);
  tap(resume);
  // "show" comes from showPauseMenu and "hide" from resume; the layer behind has still seen only
  // the first touch.
  EXPECT_EQ(scene()->calls, (std::vector<std::string>{"show", "hide"}));
  EXPECT_FALSE(Director::sharedDirector()->isPaused());
  EXPECT_EQ(behind()->began, 1);
}

TEST_F(PanelsTest, QuitLeavesTheLevelUnfinishedAfterTheGameRunsAgain) {
  PauseLayer* panel = pausePanel();
  scene()->showPauseMenu();
  panel->setVisible(true);
  // Whether the director still stood paused when the level was left.
  struct PausedAtPost : Object {
    // It starts true, so if note never runs at the end of level, the check below fails.
    bool paused = true;
    void note() { paused = Director::sharedDirector()->isPaused(); }
  };
  Ref<PausedAtPost> seen(new PausedAtPost);
  seen->release();
  // note reads the director's pause at the moment the end of level is posted, which shows that
  // quit resumed the game before posting.
  NotificationCenter::defaultCenter()->addObserver(seen.get(), SEL(PausedAtPost::note), evt::kEndLevel);

  tap(panel->menuBtn()->position());
  EXPECT_EQ(scene()->calls, (std::vector<std::string>{"show", "hide"}));
  ASSERT_EQ(events().names(), std::vector<std::string>{evt::kEndLevel});
  EXPECT_FALSE(events().last(evt::kEndLevel)->userInfo().boolForKey(key::kWon));
  EXPECT_FALSE(seen->paused);
  // Removed before the test ends, so no later post reaches this observer.
  NotificationCenter::defaultCenter()->removeObserver(seen.get());
}

TEST_F(PanelsTest, OptionsOpenOverThePausedLevelWithoutTheMenuButtonsAndReturnToIt) {
  PauseLayer* panel = pausePanel();
  scene()->showPauseMenu();
  panel->setVisible(true);
  tap(panel->optionBtn()->position());
  frame();
  auto* options = dynamic_cast<OptionScene*>(Director::sharedDirector()->runningScene());
  ASSERT_NE(options, nullptr);
  // Mode 1 is the options opened over a paused level, which leave out the credits and how-to-play
  // buttons.
  EXPECT_EQ(options->layer()->mode(), 1);
  EXPECT_EQ(options->layer()->creditsBtn(), nullptr);
  EXPECT_EQ(options->layer()->howToPlayBtn(), nullptr);

  tap(options->layer()->returnBtn()->position());
  frame();
  EXPECT_EQ(Director::sharedDirector()->runningScene(), scene());
  // Return pops only the options, leaving the pause panel up and the director still paused.
  EXPECT_TRUE(panel->visible());
  EXPECT_TRUE(Director::sharedDirector()->isPaused());
}
