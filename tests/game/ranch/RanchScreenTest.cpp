// The ranch as a player meets it, drawn headless: the first visit's tutorial leafed through to its
// end, a pellet dropped and eaten, the coin collected into the bar, an egg hatching in a puff of
// smoke, and the leave box; and the way in from the main menu and back to it. Each state is saved
// as a picture in the build folder's screens/.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/ParticleEffects.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/UserDefaults.h"
#include "foundation/WeakRef.h"
#include "frontend/MenuScene.h"
#include "puzzle/Coin.h"
#include "ranch/Food.h"
#include "ranch/RanchCritter.h"
#include "ranch/RanchTestSupport.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/MessageBox.h"
#include "widgets/ProgressBar.h"
#include "widgets/TutorialLayer.h"

namespace {

class RanchFirstVisitTest : public RanchTest {
 protected:
  RanchFirstVisitTest() { tutorialSeen_ = false; }
};

constexpr Point kForward{160, 25};
constexpr Point kDone{265, 25};
// The leave box's buttons, the ranch's menu button and the main menu's ranch button.
constexpr Point kOk{110, 178};
constexpr Point kCancel{210, 178};
constexpr Point kRanchMenu{240, 445};
constexpr Point kMainMenuRanch{84, 85};

}  // namespace

TEST_F(RanchFirstVisitTest, TutorialThenFeedingCoinsAndAHatching) {
  addAnimal(0, "trihornKid", 30, 1);
  addAnimal(1, "stumpCrabEgg", 48, 0, 0, "Stump Crab Egg 1");
  addAnimal(2, "stumpCrabMidage", 50, 2, 10);
  profile()->feed().set("sweetFeed", 5);
  profile()->feed().set("fillingFeed", 2);
  profile()->setRanchCoins(20);
  profile()->setTotalCurrency(3);
  openRanch();
  const std::vector<std::string>& calls = sounds().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("playBackgroundMusic ") + RanchLayer::kMusic + " loop"),
            calls.end());

  // The first visit opens with the tutorial; the pen takes no touches under it.
  TutorialLayer* tutorial = ranch()->tutorial();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->pages()->count(), 13u);
  EXPECT_TRUE(profile()->viewedTutorialAlready(RanchLayer::kTutorialBit));
  step(0.5);
  saveScreenshot("ranch-1-tutorial-title");
  tap(Point{150, 250});
  EXPECT_TRUE(ranch()->foodList().empty());
  for (int page = 1; page < 13; ++page) {
    tap(kForward);
    step(0.6);
    if (page == 1) saveScreenshot("ranch-2-tutorial-eggs");
  }
  EXPECT_EQ(tutorial->pageIndex(), 12u);
  tap(kDone);
  frame();
  EXPECT_EQ(ranch()->tutorial(), nullptr);
  EXPECT_TRUE(ranch()->isTouchEnabled());
  step(0.5);
  expectScreen("ranch-3-pen");

  // A pellet for the hungry kid; it walks over, eats, and a coin pops up where the pellet lay.
  RanchCritter* kid = animal(0);
  placeCritter(kid, Point{120, 280});
  const Point pellet{kid->mouthLocation().x - 60, kid->mouthLocation().y};
  tap(pellet);
  EXPECT_EQ(ranch()->blandFoodLabel()->string(), "4");
  ASSERT_TRUE(stepUntil([&] { return kid->critterState() == RanchCritter::kResting; }, 2));
  step(0.5);
  saveScreenshot("ranch-4-eating");
  ASSERT_TRUE(stepUntil([&] { return !ranch()->coins().empty(); }, 1.5));
  step(0.6);
  saveScreenshot("ranch-5-coin");
  const Point coin = ranch()->coins()[0]->position();
  tap(coin);
  step(0.4);
  EXPECT_EQ(profile()->ranchCoins(), 30 % 25);
  EXPECT_EQ(profile()->totalCurrency(), 4);
  EXPECT_FLOAT_EQ(ranch()->coinBar()->fgBar()->scaleX(), 5.0f / 25);
  saveScreenshot("ranch-6-gnome");

  // The acorn hatches into a stump crab in a puff of smoke.
  RanchCritter* acorn = animal(1);
  ASSERT_TRUE(stepUntil([&] { return animal(1) != acorn; }, 12));
  EXPECT_EQ(animal(1)->templateName(), "stumpCrabBaby");
  EXPECT_TRUE(ranch()->smokeEffect()->active());
  step(0.3);
  saveScreenshot("ranch-7-hatched");

  // The menu button asks before leaving; Cancel keeps the ranch.
  tap(kRanchMenu);
  step(0.5);
  EXPECT_TRUE(ranch()->mainMenuMsg()->visible());
  saveScreenshot("ranch-8-leave");
  tap(kCancel);
  frame();
  EXPECT_FALSE(ranch()->mainMenuMsg()->visible());
  EXPECT_TRUE(ranch()->isTouchEnabled());
}

TEST_F(RanchTest, PlayedFromTheMainMenuAndLeftBackToItWithTheProfileSaved) {
  addAnimal(0, "trihornEgg", 10);
  Director* director = Director::sharedDirector();
  {
    AutoreleasePool pool;
    director->runWithScene(MenuScene::node());
  }
  frame();
  {
    AutoreleasePool pool;
    tap(kMainMenuRanch);
  }
  frame();
  WeakRef<RanchScene> ranchScene(dynamic_cast<RanchScene*>(director->runningScene()));
  ASSERT_TRUE(ranchScene);
  step(2);

  wall_.advance(60);
  tap(kRanchMenu);
  step(0.5);
  {
    AutoreleasePool pool;
    tap(kOk);
  }
  frame();
  EXPECT_NE(dynamic_cast<MenuScene*>(director->runningScene()), nullptr);
  EXPECT_FALSE(ranchScene) << "nothing keeps the ranch once it is left";
  EXPECT_NE(std::find(sounds().calls.begin(), sounds().calls.end(), "stopBackgroundMusic"), sounds().calls.end());
  const Value stored = UserDefaults::standardUserDefaults()->objectForKey("profile1");
  ASSERT_NE(stored.asDictionary(), nullptr);
  EXPECT_GE(stored.asDictionary()->intForKey("lastRanchTime"), int64_t(kNow) + 60);
  const Dictionary* critters = (*stored.asDictionary())["critters"].asDictionary();
  ASSERT_NE(critters, nullptr);
  // The egg counted on while the box asked: 10 s saved, 2.5 s in the pen.
  EXPECT_NEAR((*critters)["critter0"].asDictionary()->doubleForKey("hunger"), 12.5, 0.2);
}
