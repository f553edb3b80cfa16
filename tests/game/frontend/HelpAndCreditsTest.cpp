// How to Play and the credits as a player meets them: topics opened over the menu and closed with
// done (the pages of one topic never carried into the next), the menu still while a viewer is up,
// the back button; the credits rolling to their end or cut short by a touch.
#include <gtest/gtest.h>

#include "common/Events.h"
#include "frontend/CreditsLayer.h"
#include "frontend/CreditsScene.h"
#include "frontend/HelpLayer.h"
#include "frontend/HelpScene.h"
#include "story/OptionScene.h"
#include "support/game/GameTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Sprite.h"
#include "widgets/Button.h"

namespace {

class ScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    below_ = Scene::node();
    Director::sharedDirector()->runWithScene(below_);
    frame();
  }
  void tapAndFrame(Point p) {
    tap(p);
    frame();
  }
  Scene* running() { return Director::sharedDirector()->runningScene(); }

  Scene* below_ = nullptr;
};

// Where topic button i stands: a column of five on the left, four on the right.
Point topicButton(int i) { return i < 5 ? Point{80, 374.0f - 53.0f * float(i)} : Point{240, 374.0f - 53.0f * float(i - 5)}; }

}  // namespace

TEST_F(ScreensTest, HowToPlayOpensEachTopicOnItsOwnPages) {
  HelpScene* scene = HelpScene::node();
  Director::sharedDirector()->pushScene(scene);
  frame();
  expectScreen("help-1-menu");
  HelpLayer* menu = scene->layer();
  recordEvents({evt::kCloseTutorial, evt::kCloseStory});

  // The ranch: a title page and twelve more.
  tapAndFrame(topicButton(8));
  ASSERT_NE(menu->tutorial(), nullptr);
  EXPECT_EQ(menu->tutorial()->parent(), menu);
  EXPECT_EQ(menu->pages()->count(), 13u);
  EXPECT_FALSE(menu->isTouchEnabled());
  step(0.3);
  saveScreenshot("help-2-ranch-title");
  tapAndFrame(Point{160, 25});  // the viewer's forward button
  step(0.6);
  expectScreen("help-3-ranch-page");
  EXPECT_EQ(menu->tutorial()->pageIndex(), 1u);

  // The topic buttons beneath the viewer do nothing.
  tapAndFrame(topicButton(0));
  EXPECT_EQ(menu->pages()->count(), 13u);

  // Done: the viewer goes, and with it its pages.
  menu->tutorial()->doneBtnPressed();
  frame();
  EXPECT_EQ(menu->tutorial()->parent(), nullptr);
  EXPECT_EQ(menu->pages()->count(), 0u);
  EXPECT_TRUE(menu->isTouchEnabled());

  // Jump next: exactly its own three pages.
  tapAndFrame(topicButton(0));
  EXPECT_EQ(menu->pages()->count(), 3u);
  EXPECT_EQ(menu->pages()->pageAtIndex(0)->isHeader(), true);
  EXPECT_EQ(menu->pages()->pageAtIndex(1)->pageText(),
            "To use the jump power, all you need to do is tap the green button. Simple enough right?");
  menu->tutorial()->doneBtnPressed();
  frame();

  // The kingdom's story, in the story viewer.
  tapAndFrame(topicButton(5));
  ASSERT_NE(menu->story(), nullptr);
  EXPECT_EQ(menu->storyPages()->count(), 9u);
  step(0.3);
  saveScreenshot("help-4-story");
  menu->story()->doneBtnPressed();
  frame();
  EXPECT_EQ(menu->storyPages()->count(), 0u);
  EXPECT_EQ(events().count(evt::kCloseTutorial), 2u);
  EXPECT_EQ(events().count(evt::kCloseStory), 1u);

  // Back to the screen that pushed it.
  tapAndFrame(Point{160, 45});
  frame();
  EXPECT_EQ(running(), below_);
}

TEST_F(ScreensTest, CreditsRollToTheirEndOrStopAtATouch) {
  // Held here too, to look at the lines after the roll has left the screen.
  Ref<CreditsScene> scene(CreditsScene::node());
  allowAlive(scene.get());
  Director::sharedDirector()->pushScene(scene.get());
  frame();
  CreditsLayer* roll = scene->layer();
  ASSERT_NE(roll->bg(), nullptr);
  EXPECT_FLOAT_EQ(roll->line(0)->position().y, 450 - 480);
  EXPECT_EQ(roll->line(28)->string(), "Thanks for Playing!");
  EXPECT_EQ(roll->line(29), nullptr);
  for (int i = 0; i < 120; ++i) roll->scrollCredits(CreditsLayer::kStepInterval);
  frame();
  expectScreen("credits-1-rolling");

  // The roll ends by itself once the first name under "QA" passes y 590.
  int steps = 120;
  while (running() == scene.get() && steps < 3000) {
    roll->scrollCredits(CreditsLayer::kStepInterval);
    ++steps;
    if (roll->line(26)->position().y > 590) frame();
  }
  EXPECT_EQ(steps, 2581);
  EXPECT_EQ(running(), below_);
  EXPECT_FLOAT_EQ(roll->line(28)->position().y, 530.5f);
  for (int slot = 0; slot < CreditsLayer::kLineCount; ++slot) EXPECT_GT(roll->line(slot)->position().y, 480) << slot;

  // A touch at any time pops them at once.
  CreditsScene* again = CreditsScene::node();
  Director::sharedDirector()->pushScene(again);
  step(1);
  tapAndFrame(Point{200, 100});
  EXPECT_EQ(running(), below_);
}

TEST_F(ScreensTest, TheMainMenusOptionsLeadToBothAndBack) {
  OptionScene* options = OptionScene::sceneWithMode(0);
  Director::sharedDirector()->pushScene(options);
  frame();
  struct Case {
    const char* name;
    Button* button;
    Point back;  // where a touch leads back to the options
  };
  const Case cases[] = {
      {"credits", options->layer()->creditsBtn(), Point{160, 240}},
      {"How to Play", options->layer()->howToPlayBtn(), Point{160, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.button, nullptr);
    tapAndFrame(c.button->position());
    step(0.05);
    saveScreenshot(std::string("options-to-") + (c.button == options->layer()->creditsBtn() ? "credits" : "help"));
    step(0.15);
    Scene* shown = running();
    EXPECT_TRUE(dynamic_cast<CreditsScene*>(shown) || dynamic_cast<HelpScene*>(shown));
    tapAndFrame(c.back);
    frame();
    EXPECT_EQ(running(), options);
  }
}
