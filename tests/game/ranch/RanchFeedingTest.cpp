// Feeding, coins and the all-fed message: pellets counted down from the feed bags, the food type
// chosen by its icon, coins collected into golden gnomes, and the message once all are full.
#include <gtest/gtest.h>

#include <vector>

#include "profile/ItemManager.h"
#include "profile/PowerupItem.h"
#include "puzzle/Coin.h"
#include "ranch/Food.h"
#include "ranch/RanchCritter.h"
#include "ranch/RanchTestSupport.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/MessageBox.h"
#include "widgets/ProgressBar.h"
#include "widgets/TextBox.h"

namespace {
// The bag's name as the item manager and the profile's powerUps list both hold it.
constexpr const char* kSweetBag = "Sweet Feed Bag (20)";
}  // namespace

TEST_F(RanchTest, PelletsCountDownTheFeedAndTheLastOneEmptiesTheBag) {
  profile()->addPowerupItemAndChargePlayer(ItemManager::itemManager()->getItemByName(kSweetBag));
  ItemManager::itemManager()->getItemByName(kSweetBag)->setPurchased(true);
  // Two pellets of sweet feed are left in the bag just bought.
  profile()->feed().set("sweetFeed", 2);
  openRanch();
  EXPECT_EQ(ranch()->blandFoodLabel()->string(), "2");

  // The pen's edges are not in it.
  for (Point edge : {Point{29, 200}, Point{298, 200}, Point{150, 140}, Point{150, 420}}) tap(edge);
  EXPECT_TRUE(ranch()->foodList().empty());

  tap(Point{150, 200});
  ASSERT_EQ(ranch()->foodList().size(), 1u);
  Food* pellet = ranch()->foodList()[0].get();
  EXPECT_EQ(pellet->foodType(), Food::kSweet);
  EXPECT_EQ(pellet->position(), (Point{150, 200}));
  EXPECT_FLOAT_EQ(pellet->scaleX(), 0.5f);
  EXPECT_EQ(ranch()->blandFoodLabel()->string(), "1");
  // With one pellet left, the bag is still among the powerups.
  EXPECT_EQ(std::count(profile()->powerUps().begin(), profile()->powerUps().end(), kSweetBag), 1);

  tap(Point{160, 210});
  EXPECT_EQ(ranch()->foodList().size(), 2u);
  EXPECT_EQ(ranch()->blandFoodLabel()->string(), "0");
  EXPECT_EQ(std::count(profile()->powerUps().begin(), profile()->powerUps().end(), kSweetBag), 0);
  // The pellet that takes the count to 0 removes the bag from powerUps and clears its purchased
  // flag.
  EXPECT_FALSE(ItemManager::itemManager()->getItemByName(kSweetBag)->purchased()) << "the bag can be bought again";

  // With no feed left, the tap drops nothing and the count stays at 0.
  tap(Point{170, 220});
  EXPECT_EQ(ranch()->foodList().size(), 2u);
  EXPECT_EQ(ranch()->blandFoodLabel()->string(), "0");
  EXPECT_EQ(profile()->feed().intForKey("sweetFeed"), 0);

  // The filling icon chooses the other bag, which holds nothing.
  tap(Point{100, 30});
  EXPECT_EQ(ranch()->currentFoodType(), Food::kFilling);
  // The chosen food icon stands at full scale and the other shrinks to 0.7.
  EXPECT_FLOAT_EQ(ranch()->fillingFoodIcon()->scaleX(), 1.0f);
  EXPECT_FLOAT_EQ(ranch()->sweetFoodIcon()->scaleX(), 0.7f);
  tap(Point{150, 300});
  EXPECT_EQ(ranch()->foodList().size(), 2u);
  EXPECT_EQ(ranch()->tastyFoodLabel()->string(), "0");
  EXPECT_TRUE(profile()->feed().has("fillingFeed"));
}

TEST_F(RanchTest, CollectedCoinsFillTheBarAndEveryTwentyFiveMakeAGnome) {
  struct Case {
    int ranchCoins;
    std::vector<int> coins;
    int gnomes, left;
  };
  const Case cases[] = {
      {24, {5}, 1, 4},
      // Two coins collected within the first's flight.
      {20, {20, 15}, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ranchCoins);
    profile()->setRanchCoins(c.ranchCoins);
    profile()->setTotalCurrency(3);
    profile()->feed().set("sweetFeed", 5);
    openRanch();
    std::vector<Point> spots;
    for (size_t i = 0; i < c.coins.size(); ++i) {
      spots.push_back(Point{100 + 80 * float(i), 250});
      // Each coin spawns 50 above its spot; after the 0.6 s step below, the tap at y 250 finds it
      // there.
      ranch()->spawnCoin(c.coins[i], Point{spots[i].x, 200});
    }
    step(0.6);
    const size_t sounds = effectsPlayed().size();
    // A touch on a coin in the pen takes the coin and drops no pellet.
    for (Point p : spots) tap(p);
    EXPECT_TRUE(ranch()->foodList().empty());
    // A coin taken is not there for a second touch.
    for (Point p : spots) tap(p);
    // Exactly one effect is played per coin, none for the repeat touches.
    EXPECT_EQ(effectsPlayed().size(), sounds + c.coins.size());
    int sum = c.ranchCoins;
    for (int v : c.coins) sum += v;
    // Right after the touches, ranchCoins holds the full sum. The gnomes are made only after the
    // next 0.3 s.
    EXPECT_EQ(profile()->ranchCoins(), sum);

    step(0.3);
    EXPECT_EQ(profile()->totalCurrency(), 3 + c.gnomes);
    EXPECT_EQ(profile()->ranchCoins(), c.left);
    EXPECT_EQ(ranch()->gnomeLabel()->string(), std::to_string(3 + c.gnomes));
    // The bar shows what is left over out of 25, e.g. 4 / 25 = 0.16.
    EXPECT_FLOAT_EQ(ranch()->coinBar()->fgBar()->scaleX(), float(c.left) / 25);
    EXPECT_GT(ranch()->gnomeIcon()->numberOfRunningActions(), 0) << "the gnome pulses";
    step(0.6);
    EXPECT_TRUE(ranch()->coins().empty()) << "swept";
    leaveRanch();
  }
}

TEST_F(RanchTest, AllFedMessageShowsOnceAndNeverWhileAnEggWaits) {
  for (bool withEgg : {false, true}) {
    SCOPED_TRACE(withEgg ? "with an egg" : "critters only");
    profile()->critters() = Dictionary{};
    // Every critter starts at hunger 50, full, so only the egg can hold the message back.
    addAnimal(0, "trihornKid", 50);
    addAnimal(1, "stumpCrabBaby", 50);
    if (withEgg) addAnimal(2, "trihornEgg");
    openRanch();
    step(9.8);
    EXPECT_FALSE(ranch()->infoMsg()->visible());
    // The message comes between 9.8 and 10.2 s after entry.
    step(0.4);
    EXPECT_EQ(ranch()->infoMsg()->visible(), !withEgg);
    if (!withEgg) {
      EXPECT_EQ(ranch()->infoMsg()->textBox()->text(), RanchLayer::kAllFedText);
      // While the message shows, the pen takes no touches; closing it gives them back.
      EXPECT_FALSE(ranch()->isTouchEnabled());
      ranch()->closeInfoMsg();
      EXPECT_TRUE(ranch()->isTouchEnabled());
    }
    // Twenty-five more seconds pass with no second showing.
    step(25);
    EXPECT_FALSE(ranch()->infoMsg()->visible());
    leaveRanch();
  }
}
