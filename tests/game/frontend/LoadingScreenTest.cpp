// The loading overlay: the cache emptied as it is built, one tip and one icon at a time, the
// spinner over the game while it shows, and a stop that needs no start.
#include <gtest/gtest.h>

#include "art/LoadingArt.h"
#include "frontend/FrontendTest.h"
#include "frontend/LoadingScreen.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/EAGLView.h"
#include "tessel2d/TextureMgr.h"
#include "ui/ActivityIndicatorView.h"
#include "widgets/TextBox.h"

namespace {
using LoadingScreenTest = FrontendTest;

bool onGLView(View* v) {
  const auto& subviews = Director::sharedDirector()->openGLView()->subviews();
  return std::any_of(subviews.begin(), subviews.end(), [&](const Ref<View>& s) { return s.get() == v; });
}
}  // namespace

TEST_F(LoadingScreenTest, OneTipAtATimeAndTheSpinnerOnlyWhileShown) {
  Scene* scene = Scene::node();
  show(scene);
  TextureMgr* cache = TextureMgr::sharedTextureMgr();
  ASSERT_NE(cache->addImage("HUD/numbers.png"), nullptr);

  LoadingScreen* overlay = LoadingScreen::node();
  // Building it empties the cache: what nothing shows is gone.
  EXPECT_EQ(cache->textureForKey("HUD/numbers.png"), nullptr);
  scene->addChild(overlay, 5);
  overlay->setVisible(false);
  overlay->stop();  // never started: nothing to take off
  EXPECT_FALSE(onGLView(overlay->spinner()));

  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    overlay->enable();
    EXPECT_TRUE(overlay->visible());
    const LoadingScreen::Tip& tip = LoadingScreen::kTips[overlay->tipIndex()];
    EXPECT_EQ(overlay->tipText()->text(), std::string("Tip: ") + tip.text);
    EXPECT_EQ(overlay->gem()->textureRect(), LoadingArt::tipIcon(tip.icon));
    // Backdrop, caption and exactly one icon.
    EXPECT_EQ(overlay->gem()->parent()->children().size(), 3u);
    EXPECT_TRUE(onGLView(overlay->spinner()));
    EXPECT_TRUE(overlay->spinner()->isAnimating());
  }
  EXPECT_EQ(overlay->spinner()->center(), (Point{160, 270}));
  frame();
  expectScreen("loading-0-shown");

  overlay->stop();
  EXPECT_FALSE(onGLView(overlay->spinner()));
  EXPECT_FALSE(overlay->spinner()->isAnimating());
  EXPECT_TRUE(overlay->visible());
}
