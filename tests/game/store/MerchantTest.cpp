// The merchant as a player uses it: pages dragged by a finger (the 7-point threshold, the first and
// last page), the reach of a touch around an item, owned items, buying with and without enough
// gnomes, the swipe hint, the tap that follows a snap-back, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Events.h"
#include "foundation/Format.h"
#include "profile/ItemManager.h"
#include "profile/PowerupItem.h"
#include "profile/Profile.h"
#include "store/ItemsLayer.h"
#include "store/MerchantLayer.h"
#include "store/MerchantScene.h"
#include "store/PopupBuyLayer.h"
#include "support/game/GameTest.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/Director.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/Scene.h"
#include "widgets/TextBox.h"

namespace {

// A spot of the first page's shelves that is more than the reach from every item.
constexpr Point kEmpty{150, 395};

class MerchantTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Profile* profile = Profile::profileManager();
    profile->setProfileIndex(1);
    profile->newProfile("Ann");
    base_ = Scene::node();
    Director::sharedDirector()->runWithScene(base_);
    frame();
  }

  MerchantScene* push(int gnomes) {
    Profile::profileManager()->setTotalCurrency(gnomes);
    MerchantScene* scene = MerchantScene::node();
    Director::sharedDirector()->pushScene(scene);
    frame();
    return scene;
  }
  MerchantScene* running() { return dynamic_cast<MerchantScene*>(Director::sharedDirector()->runningScene()); }
  ItemsLayer* items() { return running()->items(); }
  int swipes() {
    std::vector<std::string> played = effectsPlayed();
    return int(std::count(played.begin(), played.end(), MerchantScene::kPageSwipeSound));
  }
  // A finger down at `from`, moved by each offset in turn, lifted `lift` points from `from`.
  void drag(Point from, const std::vector<float>& moves, float lift) {
    press(from);
    frame();
    for (float dx : moves) {
      moveTo(Point{from.x + dx, from.y});
      frame();
    }
    release(Point{from.x + lift, from.y});
    frame();
  }
  void turnTo(int page) {
    while (items()->currPage() < page) {
      drag(kEmpty, {-20, -60}, -60);
      step(0.3);
    }
  }
  void tapAndFrame(Point p) {
    tap(p);
    frame();
  }

  Scene* base_ = nullptr;
};

}  // namespace

TEST_F(MerchantTest, PagesFollowTheFingerOnlyPastSevenPoints) {
  struct Case {
    const char* name;
    int startPage;
    std::vector<float> moves;
    float lift;
    int page;
    bool swipeSound;
  };
  const Case cases[] = {
      {"a lift-off 7 points left turns the page", 0, {-3, -7}, -7, 1, true},
      {"a lift-off 6 points left snaps back", 0, {-3, -6}, -6, 0, false},
      {"rightwards on the first page replays the move", 0, {7}, 7, 0, true},
      {"a long drag left turns the page", 0, {-10, -45}, -45, 1, true},
      {"leftwards on the last page replays the move", 1, {-10, -45}, -45, 1, true},
      {"a drag right goes back", 1, {-3, 20, 60}, 60, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push(0);
    ASSERT_EQ(items()->numPages(), 2);
    turnTo(c.startPage);
    const float home = -320.0f * float(c.startPage);
    const int swipesBefore = swipes();
    press(kEmpty);
    frame();
    bool past = false;
    for (float dx : c.moves) {
      moveTo(Point{kEmpty.x + dx, kEmpty.y});
      frame();
      // Until a move goes past 7 points the page stays where it is.
      if (!past) {
        past = dx > 7 || dx < -7;
        EXPECT_EQ(items()->pickedUp(), past);
        EXPECT_EQ(items()->position().x, home);
      }
    }
    release(Point{kEmpty.x + c.lift, kEmpty.y});
    frame();
    step(0.3);
    EXPECT_EQ(items()->currPage(), c.page);
    EXPECT_EQ(items()->position().x, -320.0f * float(c.page));
    EXPECT_EQ(swipes() - swipesBefore, c.swipeSound ? 1 : 0);
    EXPECT_EQ(items()->scrollingVX(), 0);
    Director::sharedDirector()->popScene();
    frame();
  }
}

TEST_F(MerchantTest, ATouchReachesItemsOfThePageWithinItsRadius) {
  push(0);
  ItemsLayer* layer = items();
  PowerupItem* first = layer->inventory()[0].get();
  PowerupItem* sixth = layer->inventory()[5].get();
  const Point centre{83, 438};
  struct Case {
    const char* name;
    int page;
    Point at;
    bool hit;
    PowerupItem* chosen;
  };
  const Case cases[] = {
      {"just inside the reach", 0, {centre.x - 56.5f, centre.y}, true, first},
      {"just outside the reach", 0, {centre.x - 56.6f, centre.y}, false, nullptr},
      {"on the diagonal, outside", 0, {centre.x + 40, centre.y + 40}, false, nullptr},
      {"the second page's first slot", 1, centre, true, sixth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    turnTo(c.page);
    EXPECT_EQ(layer->selectItemUnderPoint(c.at), c.hit);
    EXPECT_EQ(layer->selectedItem(), c.chosen);
    if (c.chosen) {
      EXPECT_FLOAT_EQ(c.chosen->scaleX(), 0.6f);
      c.chosen->setScale(0.75f);
    }
    layer->cancelSelectedItem();
  }
  // The sixth item opens the second page, at that page's first slot.
  EXPECT_EQ(sixth->position().x - 320, 83);
  EXPECT_EQ(sixth->position().y, 438);
}

TEST_F(MerchantTest, BuyingWithAndWithoutEnoughGnomes) {
  recordEvents({evt::kUnlockAchievement});
  MerchantScene* scene = push(1000);
  expectScreen("merchant-1-shop");
  const std::vector<std::string>& calls = sounds().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("playBackgroundMusic ") + MerchantScene::kMusic + " loop"),
            calls.end());

  // Left alone, the merchant shows how to turn the pages.
  step(2.6);
  EXPECT_TRUE(scene->overlay()->swipeDisplayed());
  EXPECT_GT(scene->overlay()->swipe()->opacity(), 0);
  saveScreenshot("merchant-2-swipe-hint");
  step(2.5);

  PowerupItem* hourglass = items()->inventory()[0].get();
  tapAndFrame(Point{83, 438});
  ASSERT_NE(items()->popup(), nullptr);
  EXPECT_EQ(scene->getChildByTag(MerchantScene::kPopupTag), items()->popup());
  EXPECT_TRUE(items()->locked());
  step(0.1);
  expectScreen("merchant-3-popup");

  // The pages and the overlay stay still while the popup is open.
  tapAndFrame(Point{160, 30});
  EXPECT_EQ(Director::sharedDirector()->runningScene(), scene);

  tapAndFrame(Point{95, 225});  // Buy
  EXPECT_EQ(Profile::profileManager()->totalCurrency(), 1000 - hourglass->cost());
  EXPECT_TRUE(hourglass->purchased());
  EXPECT_EQ(scene->getChildByTag(MerchantScene::kPopupTag), nullptr);
  EXPECT_FALSE(items()->locked());
  EXPECT_EQ(scene->overlay()->lblMoney()->string(), std::to_string(1000 - hourglass->cost()));
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement), std::vector<std::string>{"86973"});
  EXPECT_EQ(effectsPlayed().back(), MerchantScene::kPurchaseSound);
  const std::vector<std::string>& owned = Profile::profileManager()->powerUps();
  EXPECT_NE(std::find(owned.begin(), owned.end(), hourglass->name()), owned.end());
  step(0.1);
  saveScreenshot("merchant-4-bought");

  // An owned item cannot be chosen again.
  tapAndFrame(Point{83, 438});
  EXPECT_EQ(scene->getChildByTag(MerchantScene::kPopupTag), nullptr);

  // Too dear: the error, the money flashes, the popup stays until Cancel.
  PowerupItem* quiver = items()->inventory()[3].get();
  ASSERT_GT(quiver->cost(), Profile::profileManager()->totalCurrency());
  const int money = Profile::profileManager()->totalCurrency();
  tapAndFrame(Point{224, 349});
  ASSERT_NE(items()->popup(), nullptr);
  tapAndFrame(Point{95, 225});
  EXPECT_EQ(effectsPlayed().back(), MerchantScene::kErrorSound);
  EXPECT_FALSE(quiver->purchased());
  EXPECT_EQ(Profile::profileManager()->totalCurrency(), money);
  EXPECT_NE(scene->getChildByTag(MerchantScene::kPopupTag), nullptr);
  step(0.4);
  EXPECT_GT(scene->overlay()->lblMoney()->scaleX(), 1.2f);
  saveScreenshot("merchant-5-too-dear");
  tapAndFrame(Point{95, 225});
  EXPECT_EQ(effectsPlayed().back(), MerchantScene::kErrorSound);
  EXPECT_EQ(events().count(evt::kUnlockAchievement), 1u);
  tapAndFrame(Point{223, 225});  // Cancel
  EXPECT_EQ(scene->getChildByTag(MerchantScene::kPopupTag), nullptr);
  EXPECT_FALSE(items()->locked());

  drag(kEmpty, {-20, -60, -120}, -120);
  step(0.1);
  saveScreenshot("merchant-6-page-two");
  step(0.2);
  EXPECT_EQ(items()->currPage(), 1);

  // Return: the music stops and the scene below is back.
  tapAndFrame(Point{160, 30});
  frame();
  EXPECT_EQ(Director::sharedDirector()->runningScene(), base_);
  EXPECT_FALSE(sounds().isBackgroundMusicPlaying());
}

// An egg needs a place in the pen: with as many animals as a slot keeps, Buy is refused before any
// charge and the popup says why; with one place left the egg is bought and kept through a reload.
TEST_F(MerchantTest, AnEggIsSoldOnlyWhileThePenHasRoomForIt) {
  Profile* profile = Profile::profileManager();
  Dictionary& pen = profile->critters();
  for (size_t i = 0; i < Profile::kMaxCritters; ++i)
    pen.set(Format("critter%u", unsigned(i)), Dictionary{{"templateName", "stumpCrabKid"}, {"hunger", 10.0}});
  MerchantScene* scene = push(1000);
  turnTo(1);
  PowerupItem* egg = items()->inventory()[6].get();
  ASSERT_EQ(egg->effectType(), kEffectEgg);
  const Point eggAt{224, 438};

  tapAndFrame(eggAt);
  ASSERT_NE(items()->popup(), nullptr);
  EXPECT_EQ(items()->popup()->text()->text(), egg->description());
  for (int press = 0; press < 2; ++press) {
    tapAndFrame(Point{95, 225});  // Buy
    EXPECT_EQ(effectsPlayed().back(), MerchantScene::kErrorSound);
    EXPECT_EQ(profile->totalCurrency(), 1000);
    EXPECT_EQ(scene->overlay()->lblMoney()->string(), "1000");
    EXPECT_FALSE(egg->purchased());
    EXPECT_EQ(pen.size(), Profile::kMaxCritters);
    const std::vector<std::string>& owned = profile->powerUps();
    EXPECT_EQ(std::find(owned.begin(), owned.end(), egg->name()), owned.end());
    ASSERT_NE(items()->popup(), nullptr);
    EXPECT_EQ(items()->popup()->text()->text(), ItemsLayer::kPenFullText);
  }
  // The money has nothing to do with it: it does not flash.
  step(0.4);
  EXPECT_FLOAT_EQ(scene->overlay()->lblMoney()->scaleX(), 1.0f);
  saveScreenshot("merchant-7-pen-full");
  tapAndFrame(Point{223, 225});  // Cancel
  EXPECT_EQ(scene->getChildByTag(MerchantScene::kPopupTag), nullptr);

  // One animal gone, the egg takes the last place.
  pen.remove("critter100");
  tapAndFrame(eggAt);
  ASSERT_NE(items()->popup(), nullptr);
  tapAndFrame(Point{95, 225});
  EXPECT_EQ(effectsPlayed().back(), MerchantScene::kPurchaseSound);
  EXPECT_EQ(profile->totalCurrency(), 1000 - egg->cost());
  EXPECT_TRUE(egg->purchased());
  step(0.1);
  saveScreenshot("merchant-8-egg-bought");
  ASSERT_TRUE(profile->saveProfile());
  ASSERT_TRUE(profile->loadProfile());
  ASSERT_EQ(pen.size(), Profile::kMaxCritters);
  // The next free number, past every animal kept.
  EXPECT_EQ(pen[Format("critter%u", unsigned(Profile::kMaxCritters))].asDictionary()->stringForKey("itemName"), egg->name());
  EXPECT_EQ(profile->totalCurrency(), 1000 - egg->cost());
}

TEST_F(MerchantTest, TheTapAfterASnapBackIsTaken) {
  push(1000);
  drag(kEmpty, {3}, 3);
  EXPECT_EQ(items()->scrollingVX(), 0);
  tapAndFrame(Point{83, 438});
  EXPECT_NE(items()->popup(), nullptr);
}

// The pages and their popup know the scene that holds them only as their MerchantHost: in a plain
// scene, a stand-in answers Buy and Cancel as the merchant does.
TEST_F(MerchantTest, ThePagesAndTheirPopupAnswerToTheirHost) {
  struct StandIn : MerchantHost {
    ItemsLayer* items = nullptr;
    std::vector<std::string> calls;
    void flashMoney() override { calls.push_back("flash"); }
    void buySelectedItem() override {
      calls.push_back("buy");
      items->buySelectedItem();
    }
    void cancelSelectedItem() override {
      calls.push_back("cancel");
      items->cancelSelectedItem();
    }
  } host;
  Profile::profileManager()->setTotalCurrency(0);
  host.items = ItemsLayer::node();
  host.items->setHost(&host);
  base_->addChild(host.items);
  frame();

  tapAndFrame(Point{83, 438});
  ASSERT_NE(host.items->popup(), nullptr);
  EXPECT_EQ(host.items->popup()->host(), &host);
  tapAndFrame(Point{95, 225});  // Buy, without the gnomes for it
  tapAndFrame(Point{223, 225});  // Cancel
  EXPECT_EQ(host.calls, (std::vector<std::string>{"buy", "flash", "cancel"}));
  EXPECT_EQ(base_->getChildByTag(MerchantScene::kPopupTag), nullptr);
  base_->removeChild(host.items, true);
}
