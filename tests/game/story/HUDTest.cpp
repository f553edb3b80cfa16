// The HUD: power-button touches and their strict bounds, locked buttons, the bars' pulse rule, the
// labels and bars the events drive, the count-down, the stop-time counter, the unavailable icon,
// the tutorial boxes and the button a lesson waits for, the pause button and the puzzle variant's
// quit box.
#include <gtest/gtest.h>

#include <array>

#include "StoryTest.h"
#include "board/GemPuzzle.h"
#include "common/Events.h"
#include "profile/Profile.h"
#include "story/HUD.h"
#include "tessel2d/ActionManager.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/ProgressBar.h"
#include "widgets/TextBox.h"

namespace {

void post(const char* name, Dictionary info = {}) {
  NotificationCenter::defaultCenter()->postNotification(name, nullptr, std::move(info));
}

const char* kPushed[] = {evt::kInvincibilityPushed, evt::kDuckPushed, evt::kJumpPushed, evt::kShootPushed,
                         evt::kFreezeTimePushed};

class HUDTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    recordEvents({kPushed[0], kPushed[1], kPushed[2], kPushed[3], kPushed[4], evt::kSkipTimer, evt::kPzlModeQuit});
  }
  size_t pushes() const {
    size_t n = 0;
    for (const char* name : kPushed) n += const_cast<HUDTest*>(this)->events().count(name);
    return n;
  }
  static int runningActions(TesselNode* node) {
    return ActionManager::sharedManager()->numberOfRunningActionsInTarget(node);
  }
};

}  // namespace

TEST_F(HUDTest, APowerButtonIsHitOnlyStrictlyInsideItsArea) {
  HUD* hud = addStoryHUD();
  struct Case {
    Point p;
    const char* pushed;  // nullptr: nothing
  };
  const Case cases[] = {
      {{36, 289.9f}, evt::kInvincibilityPushed},
      {{36, 290}, nullptr},
      {{36, 250}, nullptr},
      {{68, 270}, nullptr},  // the border between buttons 0 and 1
      {{67.9f, 270}, evt::kInvincibilityPushed},
      {{68.1f, 270}, evt::kDuckPushed},
      {{292, 252}, evt::kFreezeTimePushed},
      {{324, 270}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    events().clear();
    EXPECT_EQ(hud->powerButtonsTouchesBegan(c.p), c.pushed != nullptr);
    if (!c.pushed) {
      EXPECT_EQ(pushes(), 0u);
      continue;
    }
    ASSERT_EQ(events().names(), std::vector<std::string>{c.pushed});
    const Notification* n = events().last(c.pushed);
    EXPECT_EQ(n->object(), hud);
    auto* button = dynamic_cast<PowerButton*>(n->userInfo().objectForKey(key::kPowerButton));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(kPushed[button->power()], std::string(c.pushed));
  }
}

TEST_F(HUDTest, LockedButtonsLetTouchesThroughUntilTheSecondToggle) {
  HUD* hud = addStoryHUD();
  // Stop time stays locked in the profile: the toggles leave its button alone.
  profile()->lockPower(kPowerStopTime);

  tap(Point{164, 270});
  EXPECT_EQ(events().count(evt::kJumpPushed), 1u);
  EXPECT_EQ(behind()->began, 0);

  post(evt::kPzlToggleActions);
  EXPECT_TRUE(hud->powerButton(kPowerJump)->locked());
  EXPECT_TRUE(hud->powerButton(kPowerJump)->lockImg()->visible());
  EXPECT_FALSE(hud->powerButton(kPowerStopTime)->locked());
  tap(Point{164, 270});
  EXPECT_EQ(events().count(evt::kJumpPushed), 1u);
  EXPECT_EQ(behind()->began, 1);

  post(evt::kPzlToggleActions);
  EXPECT_FALSE(hud->powerButton(kPowerJump)->lockImg()->visible());
  tap(Point{164, 270});
  EXPECT_EQ(events().count(evt::kJumpPushed), 2u);
  EXPECT_EQ(behind()->began, 1);
}

TEST_F(HUDTest, TheEndOfATouchPutsEveryButtonBackToItsSize) {
  HUD* hud = addStoryHUD();
  // The world shrinks the button of a spent power.
  hud->powerButton(kPowerDuck)->setScale(0.8f);
  EXPECT_FALSE(hud->powerButtonsTouchesEnded(Point{100, 270}));
  EXPECT_FLOAT_EQ(hud->powerButton(kPowerDuck)->scale(), 1.0f);
}

TEST_F(HUDTest, ABarFillsTowardTheNextWholePointAndTheButtonPulsesOnANewOne) {
  HUD* hud = addStoryHUD();
  PowerButton* button = hud->powerButton(kPowerShoot);
  ProgressBar* bar = hud->powerBar(kPowerShoot);
  EXPECT_FLOAT_EQ(bar->fgBar()->scaleY(), 0);
  struct Case {
    float value;
    bool pulses;
    float fraction;
  };
  const Case cases[] = {{0.8f, false, 0.8f}, {1.1f, true, 0.1f}, {1.9f, false, 0.9f},
                        {0.1f, false, 0.1f}, {1.0f, true, 0},     {-1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    button->stopAllActions();
    hud->updatePowerBar(c.value, 1, kPowerShoot);
    EXPECT_EQ(runningActions(button) > 0, c.pulses);
    EXPECT_NEAR(bar->fgBar()->scaleY(), 0.3f * c.fraction, 1e-5);
    EXPECT_FLOAT_EQ(bar->fgBar()->scaleX(), 0.6f);
  }
  // The pulse doubles the button and brings it back within 0.8 s.
  hud->updatePowerBar(2.0f, 1, kPowerShoot);
  step(0.4);
  EXPECT_NEAR(button->scale(), 2.0f, 0.1f);
  step(0.5);
  EXPECT_FLOAT_EQ(button->scale(), 1.0f);
}

TEST_F(HUDTest, PowerLabelsShowWholePointsAndHideForAnInfinitePower) {
  HUD* hud = addStoryHUD();
  profile()->setScore(1234);
  profile()->setAbilityPoints(kPowerInvincibility, 2.9f);
  profile()->setAbilityPoints(kPowerDuck, 0.99f);
  profile()->setAbilityPoints(kPowerJump, -1);
  profile()->lockPower(kPowerShoot);
  post(evt::kHudUpdate);
  EXPECT_EQ(text(hud->lblScore()), "1234");
  EXPECT_EQ(text(hud->lblAbility(kPowerInvincibility)), "2");
  EXPECT_EQ(text(hud->lblAbility(kPowerDuck)), "0");
  EXPECT_FALSE(hud->lblAbility(kPowerJump)->visible());
  EXPECT_TRUE(hud->powerButton(kPowerJump)->visible());
  // A locked power loses its button, label and bar.
  EXPECT_FALSE(hud->powerButton(kPowerShoot)->visible());
  EXPECT_FALSE(hud->lblAbility(kPowerShoot)->visible());
  EXPECT_FALSE(hud->powerBar(kPowerShoot)->bgBar()->visible());
  // Nothing hidden comes back with the refresh.
  profile()->setAbilityPoints(kPowerJump, 3);
  post(evt::kHudUpdate);
  EXPECT_FALSE(hud->lblAbility(kPowerJump)->visible());
}

TEST_F(HUDTest, TheShownPointsCountUpToThePoints) {
  addStoryHUD();
  profile()->setAbilityPoints(kPowerDuck, 1.0f);
  // Two counts of 0.1 s or a little more.
  step(0.25);
  EXPECT_GT(profile()->getDisplayAbility(kPowerDuck), 0.35f);
  EXPECT_LT(profile()->getDisplayAbility(kPowerDuck), 0.5f);
  step(1.0);
  // Counting stops once past the points, at most one count beyond.
  EXPECT_GE(profile()->getDisplayAbility(kPowerDuck), 1.0f);
  EXPECT_LT(profile()->getDisplayAbility(kPowerDuck), 1.25f);
}

TEST_F(HUDTest, BothHealthBarsShowTheHealthAndNeverGoBelowEmpty) {
  HUD* hud = addStoryHUD();
  struct Case {
    float current, max, factor;
  };
  for (const Case& c : {Case{50, 100, 0.5f}, Case{-20, 100, 0}, Case{300, 300, 1}}) {
    SCOPED_TRACE(c.current);
    post(evt::kHudUpdateHealthBar, Dictionary{{key::kCurrent, c.current}, {key::kMax, c.max}});
    for (ProgressBar* bar : {hud->healthBar(), hud->healthBar2()}) {
      EXPECT_FLOAT_EQ(bar->fgBar()->scaleY(), 1.35f * c.factor);
      EXPECT_FLOAT_EQ(bar->fgBar()->scaleX(), 1.2f);
    }
  }
}

TEST_F(HUDTest, TwoTogglesLeaveEveryElementAsItWas) {
  HUD* hud = addStoryHUD();
  profile()->lockPower(kPowerDuck);
  post(evt::kHudUpdate);
  // Hidden before the first toggle: shown during it.
  hud->timerSkipBtn()->setVisible(false);
  std::vector<TesselNode*> nodes = {hud->lblScore(), hud->scoreImg(), hud->hourGlass(), hud->lblTimer(),
                                    hud->timerFrame(), hud->timerSkipBtn(), hud->pauseBtn(),
                                    hud->healthBar()->bgBar(), hud->healthBar()->fgBar(),
                                    hud->healthBar2()->bgBar(), hud->healthBar2()->fgBar()};
  for (int p = 0; p < HUD::kPowers; ++p) {
    nodes.insert(nodes.end(), {hud->powerButton(p), hud->lblAbility(p), hud->powerBar(p)->bgBar(),
                               hud->powerBar(p)->fgBar()});
  }
  std::vector<bool> before;
  for (TesselNode* n : nodes) before.push_back(n->visible());

  post(evt::kHudToggle);
  EXPECT_FALSE(hud->lblScore()->visible());
  EXPECT_TRUE(hud->timerSkipBtn()->visible());
  EXPECT_FALSE(hud->powerButton(kPowerJump)->visible());
  EXPECT_FALSE(hud->powerButton(kPowerDuck)->visible());

  post(evt::kHudToggle);
  for (size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nodes[i]->visible(), before[i]);
  }
}

TEST_F(HUDTest, TheCountDownGroupFollowsTheTimerEvents) {
  HUD* hud = addStoryHUD();
  std::vector<TesselNode*> group = {hud->hourGlass(), hud->lblTimer(), hud->timerFrame(), hud->timerSkipBtn()};
  post(evt::kHudShowTimer, Dictionary{{key::kToggle, true}, {key::kTime, 10}});
  EXPECT_EQ(text(hud->lblTimer()), "10");
  for (TesselNode* n : group) EXPECT_TRUE(n->visible());

  post(evt::kHudUpdateTimer, Dictionary{{key::kTime, 7.0f}});
  EXPECT_EQ(text(hud->lblTimer()), " 7");
  frame();
  saveScreenshot("story-hud-count-down");

  // The skip button posts its event when released on it.
  tap(Point{160, 375});
  EXPECT_EQ(events().count(evt::kSkipTimer), 1u);

  post(evt::kHudShowTimer, Dictionary{{key::kToggle, false}});
  for (TesselNode* n : group) EXPECT_FALSE(n->visible());
  EXPECT_FALSE(hud->startMatching()->visible());
  EXPECT_EQ(text(hud->lblTimer()), " 7");
}

TEST_F(HUDTest, TheStopTimeCounterShowsFiveToOneOncePerSecondThenHides) {
  HUD* hud = addStoryHUD();
  LabelAtlas* label = hud->lblStopTimeTimer();
  post(evt::kHudStopTimeTimer, Dictionary{{key::kTime, 5}});
  EXPECT_TRUE(label->visible());
  // What the label shows, each change once, while it is shown.
  std::vector<std::string> shown;
  double t = 0;
  bool restarted = false;
  while (label->visible() && t < 20) {
    frame();
    t += 1.0 / 60;
    if (shown.empty() || shown.back() != text(label)) shown.push_back(text(label));
    if (!restarted && text(label) == "3" && t > 2.5) {
      // A second event while it runs starts it again from 5, with the one timer it has.
      post(evt::kHudStopTimeTimer, Dictionary{{key::kTime, 5}});
      restarted = true;
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "5", "4", "3", "2", "1", "0"}));
  // One second per number (and the frame or two a rescheduled timer waits), the first at once:
  // hidden a second after the 1.
  EXPECT_GE(t, 8.0);
  EXPECT_LT(t, 8.4);
  EXPECT_FALSE(label->visible());
  EXPECT_EQ(HUD::stopTimeCounter(), -1);
}

TEST_F(HUDTest, TheUnavailableIconFlashesOverTheRefusedButton) {
  HUD* hud = addStoryHUD();
  PowerButton* shoot = hud->powerButton(kPowerShoot);
  post(evt::kPzlPowerUnavailable, Dictionary{{key::kPowerButton, Value(shoot)}});
  EXPECT_EQ(hud->xIcon()->position(), shoot->position());
  step(0.3);
  EXPECT_EQ(hud->xIcon()->opacity(), 255);
  step(0.3);
  EXPECT_EQ(hud->xIcon()->opacity(), 0);
}

TEST_F(HUDTest, APlainTutorialBoxPausesTheGameUntilItsOkIsTapped) {
  HUD* hud = addStoryHUD();
  post(evt::kHudTutorialPopup, Dictionary{{key::kText, "Tap two gems to swap them."}, {key::kPower, 0}});
  MessageBox* box = hud->tutorialBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Director::sharedDirector()->isPaused());
  EXPECT_EQ(box->background()->position(), (Point{160, 160}));
  EXPECT_EQ(box->textBox()->text(), "Tap two gems to swap them.");
  frame();
  expectScreen("story-hud-tutorial-box");

  // The power buttons do nothing while the box is open.
  tap(Point{164, 270});
  EXPECT_EQ(pushes(), 0u);
  Point ok = box->okButton()->position();
  tap(ok);
  EXPECT_EQ(hud->tutorialBox(), nullptr);
  EXPECT_FALSE(Director::sharedDirector()->isPaused());
  EXPECT_EQ(hud->awaitedPower(), -1);
  EXPECT_EQ(pushes(), 0u);
}

TEST_F(HUDTest, ALessonBoxThatNamesAButtonKeepsTheGamePausedAfterOkUntilThatButton) {
  struct Case {
    int button;
    float points;  // before the box
    float shown;   // while the box is up
  };
  const Case cases[] = {
      {kPowerStopTime, 0, 1},
      {kPowerDuck, 0.6f, 1.6f},
      // A whole point is there already: the box gives none.
      {kPowerInvincibility, 2.5f, 2.5f},
  };
  HUD* hud = addStoryHUD();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    events().clear();
    profile()->setAbilityPoints(c.button, c.points);
    profile()->setDisplayAbility(c.button, c.points);
    post(evt::kHudUpdate);
    post(evt::kHudTutorialPopup,
         Dictionary{{key::kText, "Tap OK, then the button."}, {key::kPower, 0}, {key::kButton, c.button},
                    {key::kWait, true}});
    MessageBox* box = hud->tutorialBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textBox()->text(), "Tap OK, then the button.");
    EXPECT_FLOAT_EQ(profile()->getAbilityPoints(c.button), c.shown);
    EXPECT_FLOAT_EQ(profile()->getDisplayAbility(c.button), c.shown);
    EXPECT_EQ(text(hud->lblAbility(c.button)), std::to_string(int(c.shown)));
    EXPECT_EQ(hud->awaitedPower(), -1) << "the box is still up";

    tap(box->okButton()->position());
    EXPECT_EQ(hud->tutorialBox(), nullptr);
    EXPECT_TRUE(Director::sharedDirector()->isPaused());
    EXPECT_EQ(hud->awaitedPower(), c.button);
    PowerButton* button = hud->powerButton(c.button);
    EXPECT_EQ(button->glowImg()->opacity(), 255);
    // The arrow stands under the button, pointing up at it.
    EXPECT_EQ(hud->attentionArrow()->opacity(), 255);
    EXPECT_EQ(hud->attentionArrow()->position().x, button->position().x);
    EXPECT_LT(hud->attentionArrow()->position().y, button->position().y);
    if (c.button == kPowerStopTime) {
      frame();
      expectScreen("story-hud-lesson-awaits-its-button");
    }

    // Another power's button does nothing, however long the player takes; the pause panel opens,
    // and closing it returns to the wait.
    tap(hud->powerButton((c.button + 1) % kPowerCount)->position());
    step(2.0);
    EXPECT_TRUE(Director::sharedDirector()->isPaused());
    EXPECT_EQ(pushes(), 0u);
    scene()->calls.clear();
    tap(hud->pauseBtn()->position());
    EXPECT_EQ(scene()->calls, std::vector<std::string>{"show"});
    scene()->hidePauseMenu();
    EXPECT_TRUE(Director::sharedDirector()->isPaused());
    EXPECT_EQ(hud->awaitedPower(), c.button);

    const int behindBefore = behind()->began;
    tap(button->position());
    EXPECT_EQ(behind()->began, behindBefore) << "the HUD keeps the touch";
    EXPECT_FALSE(Director::sharedDirector()->isPaused());
    EXPECT_EQ(hud->awaitedPower(), -1);
    EXPECT_EQ(button->glowImg()->opacity(), 0);
    EXPECT_EQ(hud->attentionArrow()->opacity(), 0);
    ASSERT_EQ(events().names(), std::vector<std::string>{kPushed[c.button]});
    EXPECT_EQ(events().last(kPushed[c.button])->userInfo().objectForKey(key::kPowerButton), button);
  }
}

// A box goes on at OK when it names a button it does not wait for (the swallowing bosses' lessons,
// which a player who lets the boss swallow him must still reach), or one the player cannot see.
TEST_F(HUDTest, ALessonBoxGoesOnAtOkUnlessItWaitsForAButtonOnShow) {
  struct Case {
    const char* name;
    bool hidden;
    bool wait;
    float points;  // while the box is up, from none before it
  };
  const Case cases[] = {
      {"a button on show, not waited for", false, false, 1},
      {"a hidden button", true, true, 0},
  };
  HUD* hud = addStoryHUD();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.hidden) profile()->lockPower(kPowerDuck);
    profile()->setAbilityPoints(kPowerDuck, 0);
    profile()->setDisplayAbility(kPowerDuck, 0);
    post(evt::kHudUpdate);
    ASSERT_EQ(hud->powerButton(kPowerDuck)->visible(), !c.hidden);
    post(evt::kHudTutorialPopup,
         Dictionary{{key::kText, "Duck!"}, {key::kPower, 0}, {key::kButton, kPowerDuck}, {key::kWait, c.wait}});
    EXPECT_FLOAT_EQ(profile()->getAbilityPoints(kPowerDuck), c.points);
    tap(hud->tutorialBox()->okButton()->position());
    EXPECT_FALSE(Director::sharedDirector()->isPaused());
    EXPECT_EQ(hud->awaitedPower(), -1);
  }
}

// The game never waits for a button that cannot be tapped: one locked or hidden in the box's own
// pass of the world's triggers (an exit's or a warp's toggle) lets it go on at OK, and one that
// becomes so during the wait ends it.
TEST_F(HUDTest, AWaitEndsWhenItsButtonCannotBeTapped) {
  struct Case {
    const char* name;
    const char* toggle;  // posted twice: before it the first time, after it the second
    bool beforeOk;
  };
  const Case cases[] = {
      {"locked in the box's pass", evt::kPzlToggleActions, true},
      {"hidden in the box's pass", evt::kHudToggle, true},
      {"locked during the wait", evt::kPzlToggleActions, false},
  };
  HUD* hud = addStoryHUD();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    post(evt::kHudTutorialPopup,
         Dictionary{{key::kText, "Tap OK, then the button."}, {key::kPower, 0}, {key::kButton, kPowerDuck},
                    {key::kWait, true}});
    if (c.beforeOk) post(c.toggle);
    tap(hud->tutorialBox()->okButton()->position());
    if (!c.beforeOk) {
      EXPECT_EQ(hud->awaitedPower(), kPowerDuck);
      post(c.toggle);
    }
    EXPECT_FALSE(Director::sharedDirector()->isPaused());
    EXPECT_FALSE(hud->holdsGame());
    EXPECT_EQ(hud->powerButton(kPowerDuck)->glowImg()->opacity(), 0);
    EXPECT_EQ(hud->attentionArrow()->opacity(), 0);
    EXPECT_EQ(pushes(), 0u);
    post(c.toggle);
  }
}

// Two lessons in one pass: the second box waits until the first lesson is over, and no box is left
// behind.
TEST_F(HUDTest, ABoxThatComesWhileALessonHoldsTheGameWaitsItsTurn) {
  HUD* hud = addStoryHUD();
  auto boxes = [&] {
    int n = 0;
    for (const Ref<TesselNode>& child : hud->children()) n += dynamic_cast<MessageBox*>(child.get()) != nullptr;
    return n;
  };
  post(evt::kHudTutorialPopup,
       Dictionary{{key::kText, "First"}, {key::kPower, 0}, {key::kButton, kPowerDuck}, {key::kWait, true}});
  post(evt::kHudTutorialPopup, Dictionary{{key::kText, "Second"}, {key::kPower, kPowerShoot}});
  post(evt::kHudTutorialPopup, Dictionary{{key::kText, "Third"}, {key::kPower, 0}});
  ASSERT_EQ(boxes(), 1);
  EXPECT_EQ(hud->tutorialBox()->textBox()->text(), "First");

  tap(hud->tutorialBox()->okButton()->position());
  EXPECT_EQ(boxes(), 0);
  EXPECT_EQ(hud->awaitedPower(), kPowerDuck);
  tap(hud->powerButton(kPowerDuck)->position());
  // The first lesson's power starts, then the second box stops the game again.
  EXPECT_EQ(events().names(), std::vector<std::string>{evt::kDuckPushed});
  ASSERT_EQ(boxes(), 1);
  EXPECT_EQ(hud->tutorialBox()->textBox()->text(), "You have been given another jump power.  Second");
  EXPECT_TRUE(Director::sharedDirector()->isPaused());

  tap(hud->powerButton(kPowerShoot)->position());
  EXPECT_EQ(events().names(), (std::vector<std::string>{evt::kDuckPushed, evt::kJumpPushed}));
  ASSERT_EQ(boxes(), 1);
  EXPECT_EQ(hud->tutorialBox()->textBox()->text(), "Third");
  tap(hud->tutorialBox()->okButton()->position());
  EXPECT_EQ(boxes(), 0);
  EXPECT_FALSE(Director::sharedDirector()->isPaused());
  EXPECT_FALSE(hud->holdsGame());
}

TEST_F(HUDTest, ALessonBoxsButtonHoldsAPointThatTheOrbHasNotPaidYet) {
  // (column + 2 row) mod 4 lines up no three gems and has no red one.
  std::array<int, GemPuzzle::kSlots> noRed{};
  for (int slot = 0; slot < GemPuzzle::kSlots; ++slot)
    noRed[size_t(slot)] = (slot % GemPuzzle::kColumns + 2 * (slot / GemPuzzle::kColumns)) % 4;
  std::array<int, GemPuzzle::kSlots> aLine = noRed;
  aLine[0] = aLine[1] = aLine[2] = 1;
  struct Case {
    const char* name;
    const std::array<int, GemPuzzle::kSlots>& gems;
    bool falling;
  };
  const Case cases[] = {
      {"a match still falling: the orb waits for the board", aLine, true},
      {"no red gem: the orb pays nothing", noRed, false},
  };
  HUD* hud = addStoryHUD();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events().clear();
    profile()->setAbilityPoints(kPowerStopTime, 0);
    profile()->setDisplayAbility(kPowerStopTime, 0);
    GemPuzzle* board = GemPuzzle::puzzleWithStoryMode();
    scene()->addChild(board, 1);
    frame();
    board->setPieceTypes(c.gems);
    if (c.falling) board->finishMove();
    ASSERT_EQ(board->boardIsMoving(), c.falling);

    post(evt::kPzlActivatePowerOrb, Dictionary{{key::kPower, kPowerStopTime}});
    ASSERT_LT(profile()->getAbilityPoints(kPowerStopTime), 1.0f);
    post(evt::kHudTutorialPopup, Dictionary{{key::kText, "Tap OK, then the red button."},
                                            {key::kPower, 0},
                                            {key::kButton, kPowerStopTime},
                                            {key::kWait, true}});
    EXPECT_GE(profile()->getAbilityPoints(kPowerStopTime), 1.0f);
    EXPECT_EQ(text(hud->lblAbility(kPowerStopTime)), "1");
    tap(hud->tutorialBox()->okButton()->position());
    tap(hud->powerButton(kPowerStopTime)->position());
    EXPECT_EQ(events().count(evt::kFreezeTimePushed), 1u);

    // The board comes to rest with the game going again, and goes.
    step(4.0);
    EXPECT_FALSE(board->boardIsMoving());
    scene()->removeChild(board, true);
  }
}

TEST_F(HUDTest, APowerTutorialBoxGrantsAPointBelowOneAndClosesByThePowerButton) {
  struct Case {
    int power;
    float points;
    float after;
    bool sentence;
  };
  const Case cases[] = {
      {kPowerJump, 0.5f, 1.5f, true},
      {kPowerJump, 1.2f, 1.2f, false},
      // The sentence names jump and the box posts jump whatever the power.
      {kPowerShoot, 0, 1, true},
  };
  HUD* hud = addStoryHUD();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    SCOPED_TRACE(c.points);
    events().clear();
    profile()->setAbilityPoints(c.power, c.points);
    // A button named with it changes nothing: the box's own button is the one to tap.
    post(evt::kHudTutorialPopup,
         Dictionary{{key::kText, "Tap it now!"}, {key::kPower, c.power}, {key::kButton, kPowerDuck}});
    ASSERT_NE(hud->tutorialBox(), nullptr);
    EXPECT_TRUE(Director::sharedDirector()->isPaused());
    EXPECT_FLOAT_EQ(profile()->getAbilityPoints(c.power), c.after);
    if (c.sentence) {
      EXPECT_FLOAT_EQ(profile()->getDisplayAbility(c.power), c.after);
    }
    EXPECT_EQ(hud->tutorialBox()->textBox()->text(),
              std::string(c.sentence ? "You have been given another jump power.  " : "") + "Tap it now!");
    if (c.sentence) {
      EXPECT_EQ(text(hud->lblAbility(c.power)), "1");
    }

    // The box's OK lies over the power's own button.
    tap(hud->powerButton(c.power)->position());
    EXPECT_EQ(hud->tutorialBox(), nullptr);
    EXPECT_FALSE(Director::sharedDirector()->isPaused());
    ASSERT_EQ(events().names(), std::vector<std::string>{evt::kJumpPushed});
    EXPECT_TRUE(events().last(evt::kJumpPushed)->userInfo().empty());
  }
}

TEST_F(HUDTest, ThePauseButtonAsksTheSceneAndIsDeafWhileTheGameIsPaused) {
  HUD* hud = addStoryHUD();
  tap(hud->pauseBtn()->position());
  EXPECT_EQ(scene()->calls, std::vector<std::string>{"show"});
  tap(hud->pauseBtn()->position());
  EXPECT_EQ(scene()->calls, std::vector<std::string>{"show"});
  // The skip button still works while paused.
  tap(Point{160, 375});
  EXPECT_EQ(events().count(evt::kSkipTimer), 1u);
}

TEST_F(HUDTest, ThePuzzleHUDShowsItsNumbersAndAsksBeforeQuitting) {
  HUD* hud = addPuzzleHUD();
  const std::string target = "/" + std::to_string(profile()->nextLevel());
  EXPECT_EQ(text(hud->lblScore()), std::to_string(profile()->score()) + target);
  profile()->setScore(120);
  profile()->setCurrencyFound(7);
  post(evt::kHudUpdate);
  EXPECT_EQ(text(hud->lblScore()), "120" + target);
  EXPECT_EQ(text(hud->lblGold()), "7");
  hud->updateTimeBar(30, 60);
  EXPECT_FLOAT_EQ(hud->healthBar()->fgBar()->scaleX(), 0.5f);
  hud->updateScoreBar(-5, 60);
  EXPECT_FLOAT_EQ(hud->nextLevelBar()->fgBar()->scaleX(), 0);
  EXPECT_EQ(hud->pauseBtn(), nullptr);
  EXPECT_FALSE(hud->mainMenuMsg()->visible());
  frame();
  saveScreenshot("puzzle-hud");

  MessageBox* box = hud->mainMenuMsg();
  tap(hud->mainMenuBtn()->position());
  EXPECT_TRUE(box->visible());
  step(0.5);
  saveScreenshot("puzzle-hud-quit-box");
  // The menu button is deaf while the box is up; Cancel hides the box.
  tap(hud->mainMenuBtn()->position());
  EXPECT_EQ(runningActions(box), 0);
  tap(box->cancelButton()->position());
  EXPECT_FALSE(box->visible());
  EXPECT_EQ(events().count(evt::kPzlModeQuit), 0u);

  tap(hud->mainMenuBtn()->position());
  step(0.5);
  tap(box->okButton()->position());
  EXPECT_EQ(events().count(evt::kPzlModeQuit), 1u);
  EXPECT_TRUE(box->visible());
}
