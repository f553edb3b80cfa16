// The screen comparison itself, on the HUD's telling frame: what a player would miss (a digit, a
// count, a button out of place) fails it, and the frame put back passes again.
#include <gtest/gtest.h>

#include "StoryTest.h"
#include "common/Events.h"
#include "common/GameTypes.h"
#include "story/HUD.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"
#include "widgets/PowerButton.h"

namespace {

class ScreenComparisonTest : public StoryTest {};

}  // namespace

TEST_F(ScreenComparisonTest, AHiddenLabelOrAButtonMovedThreePointsFailsTheFrame) {
  // The frame the HUD's own test checks as its telling one.
  const std::string shot = "story-hud-tutorial-box";
  HUD* hud = addStoryHUD();
  NotificationCenter::defaultCenter()->postNotification(
      evt::kHudTutorialPopup, nullptr, Dictionary{{key::kText, "Tap two gems to swap them."}, {key::kPower, 0}});
  frame();
  ASSERT_TRUE(screenMatches(shot));

  struct Case {
    const char* what;
    TesselNode* node;
    Point shift;  // none: the node is hidden
  };
  const Case cases[] = {
      {"the score's digit hidden", hud->lblScore(), {}},
      {"the jump power's count hidden", hud->lblAbility(kPowerJump), {}},
      {"the count-down's digit hidden", hud->lblTimer(), {}},
      {"the pause button 3 points to the right", hud->pauseBtn(), {3, 0}},
      {"the duck power's button 3 points down", hud->powerButton(kPowerDuck), {0, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Point at = c.node->position();
    if (c.shift == Point{}) {
      c.node->setVisible(false);
    } else {
      c.node->setPosition(Point{at.x + c.shift.x, at.y + c.shift.y});
    }
    frame();
    EXPECT_FALSE(screenMatches(shot));
    c.node->setVisible(true);
    c.node->setPosition(at);
    frame();
    // Put back, it matches again: the change alone made the difference.
    EXPECT_TRUE(screenMatches(shot));
  }
}
