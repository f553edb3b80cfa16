// The options screen: volumes heard on lifting the finger and stored only on return, the hint
// switches, exactly one difficulty, and its two modes.
#include <gtest/gtest.h>

#include "StoryTest.h"
#include "common/Events.h"
#include "foundation/UserDefaults.h"
#include "profile/Profile.h"
#include "story/OptionScene.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/SliderBar.h"

namespace {

class OptionsTest : public StoryTest {
 protected:
  OptionLayer* open(int mode) {
    OptionScene* options = OptionScene::sceneWithMode(mode);
    Director::sharedDirector()->pushScene(options);
    frame();
    recordEvents({evt::kUpdateDifficulty});
    return options->layer();
  }
  static bool stored(const char* key) { return UserDefaults::standardUserDefaults()->hasObjectForKey(key); }
  static float storedFloat(const char* key) { return UserDefaults::standardUserDefaults()->floatForKey(key); }
};

}  // namespace

TEST_F(OptionsTest, AVolumeIsHeardWhenTheFingerLiftsAndStoredOnlyOnReturn) {
  ASSERT_FALSE(stored("MusicVolume"));
  OptionLayer* layer = open(0);
  EXPECT_FLOAT_EQ(layer->musicVolume()->current(), 1.0f);
  EXPECT_FLOAT_EQ(layer->effectsVolume()->current(), 1.0f);
  expectScreen("options-main-menu");

  // Drag the music nub from the right end to the bar's middle.
  const Point nub = layer->musicVolume()->nub()->position();
  press(nub);
  frame();
  moveTo(Point{160, nub.y});
  frame();
  EXPECT_FLOAT_EQ(sounds().backgroundMusicVolume(), 1.0f);
  release(Point{160, nub.y});
  EXPECT_NEAR(layer->musicVolume()->current(), 0.5f, 0.01f);
  EXPECT_NEAR(sounds().backgroundMusicVolume(), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(sounds().effectsVolume(), 1.0f);
  EXPECT_FALSE(stored("MusicVolume"));

  tap(layer->returnBtn()->position());
  EXPECT_NEAR(storedFloat("MusicVolume"), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(storedFloat("EffectsVolume"), 1.0f);
  frame();
  EXPECT_EQ(Director::sharedDirector()->runningScene(), scene());
}

// Over a paused game the next frame is a quarter of a second away: a quick second press of the
// return button must not pop the game beneath the options as well.
TEST_F(OptionsTest, ReturnPressedTwiceBeforeTheNextFrameLeavesOnlyTheOptions) {
  Director* director = Director::sharedDirector();
  const size_t below = director->scenesStack().size();
  OptionLayer* layer = open(1);
  director->pause();
  tap(layer->returnBtn()->position());
  tap(layer->returnBtn()->position());
  frame();
  EXPECT_EQ(director->runningScene(), scene());
  EXPECT_EQ(director->scenesStack().size(), below);
}

TEST_F(OptionsTest, ExactlyOneDifficultyIsCheckedAndEachChoiceTellsTheLevel) {
  profile()->setDifficulty(1);
  OptionLayer* layer = open(1);
  auto checked = [&] {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) out.push_back(layer->difficultyBtn(i)->checked());
    return out;
  };
  EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));

  tap(layer->difficultyBtn(2)->position());
  EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(profile()->difficulty(), 2);
  EXPECT_EQ(events().count(evt::kUpdateDifficulty), 1u);
  // The box already checked stays checked.
  tap(layer->difficultyBtn(2)->position());
  EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(events().count(evt::kUpdateDifficulty), 2u);
}

TEST_F(OptionsTest, TheHintSwitchesShowAndSetTheProfilesHintBits) {
  profile()->setHintPowerFlash(true);
  profile()->setHintAlertSound(false);
  profile()->setHintBoardFlash(true);
  ASSERT_EQ(profile()->showHints(), 5);
  OptionLayer* layer = open(1);
  EXPECT_TRUE(layer->hintsBtn(0)->checked());
  EXPECT_FALSE(layer->hintsBtn(1)->checked());
  // The board-flash switch is kept off the screen.
  EXPECT_EQ(layer->hintsBtn(2)->parent(), nullptr);
  EXPECT_EQ(layer->hintsCaption(2)->parent(), nullptr);

  tap(layer->hintsBtn(1)->position());
  EXPECT_EQ(profile()->showHints(), 7);
  tap(layer->hintsBtn(0)->position());
  EXPECT_EQ(profile()->showHints(), 6);
}

TEST_F(OptionsTest, FromThePausePanelThereAreNoCreditsOrHowToPlayButtons) {
  OptionLayer* layer = open(1);
  frame();
  saveScreenshot("options-paused-level");
  EXPECT_EQ(layer->creditsBtn(), nullptr);
  EXPECT_EQ(layer->howToPlayBtn(), nullptr);
  // Where they would be, a tap changes nothing.
  const size_t calls = sounds().calls.size();
  tap(Point{100, 165});
  tap(Point{215, 165});
  frame();
  EXPECT_EQ(Director::sharedDirector()->runningScene()->children().size(), 1u);
  EXPECT_EQ(profile()->showHints(), 7);
  // Only the volumes are applied again at each touch end.
  for (size_t i = calls; i < sounds().calls.size(); ++i) EXPECT_EQ(sounds().calls[i].rfind("set", 0), 0u);
}
