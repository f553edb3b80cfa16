// The splash screen as a player meets it: two logos that ignore touches, the title with its
// prompt and the one configure request, the slide that a touch starts, and the main menu that
// takes over without restarting the music.
#include <gtest/gtest.h>

#include "common/Events.h"
#include "frontend/FrontendTest.h"
#include "frontend/MenuScene.h"
#include "frontend/SplashScene.h"
#include "tessel2d/Director.h"

namespace {
using SplashScreenTest = FrontendTest;
constexpr Point kAnywhere{160, 240};
}  // namespace

TEST_F(SplashScreenTest, LogosTitleSlideAndMenu) {
  recordEvents({evt::kDelegateConfigOpenFeint});
  newProfile();
  SplashScene* splash = SplashScene::node();
  show(splash);
  EXPECT_EQ(sounds().music(), "Sounds/Backgrounds/Intro1.caf");
  EXPECT_TRUE(sounds().isBackgroundMusicPlaying());

  step(1.5);
  saveScreenshot("splash-0-maker");
  tap(kAnywhere);
  step(4.5);
  saveScreenshot("splash-1-engine");
  tap(kAnywhere);
  step(2.5);
  // Touches during the logos changed nothing.
  EXPECT_EQ(running(), splash);
  EXPECT_EQ(events().count(evt::kDelegateConfigOpenFeint), 1u);
  EXPECT_EQ(events().last(evt::kDelegateConfigOpenFeint)->object(), splash->foreground());
  step(2);
  expectScreen("splash-2-title");
  EXPECT_EQ(events().count(evt::kDelegateConfigOpenFeint), 1u);

  tap(kAnywhere);
  step(0.4);
  saveScreenshot("splash-3-sliding");
  tap(kAnywhere);  // the slide has taken touches away
  step(0.38);
  EXPECT_EQ(running(), splash);
  step(0.05);
  ASSERT_NE(dynamic_cast<MenuScene*>(running()), nullptr);
  frame();
  saveScreenshot("splash-4-menu");
  // The music that started on the splash plays on: started once, never stopped.
  size_t starts = 0;
  for (const std::string& call : sounds().calls) starts += call.rfind("playBackgroundMusic", 0) == 0;
  EXPECT_EQ(starts, 1u);
  EXPECT_TRUE(sounds().isBackgroundMusicPlaying());
  EXPECT_EQ(events().count(evt::kDelegateConfigOpenFeint), 1u);
}
