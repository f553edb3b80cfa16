// The profile's game rules: power points and rates, bonuses, gem achievements, level scores and
// unlocks, owned items at a level's start, and buying eggs and feed.
#include "profile/ProfileTestSupport.h"

#include <algorithm>

#include "common/Events.h"
#include "profile/PowerupItem.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "support/EventRecorder.h"

namespace {
// Posts the ability notification through the default centre with no sender object. The tests then
// read the result back through getAbilityPoints, so they depend on the profile observing this
// notification.
void postAddAbility(Dictionary payload) {
  NotificationCenter::defaultCenter()->postNotification(evt::kPzlAddAbility, nullptr, std::move(payload));
}

// ASSERT_NE inside a void helper returns only from the helper and streams the missing name into
// the failure. The purchase's bool result is dropped, so a refused or repeated purchase shows up
// only in the test's later checks.
void buy(Profile* p, ItemManager* items, const char* name) {
  PowerupItem* item = items->getItemByName(name);
  ASSERT_NE(item, nullptr) << name;
  p->addPowerupItemAndChargePlayer(item);
}

// The result is compared against exact lists, so both the number of posted IDs and their order
// matter.
std::vector<std::string> achievements(const EventRecorder& events) {
  return events.strings(evt::kUnlockAchievement, key::kAchievement);
}
}  // namespace

TEST_F(ProfileTest, StoryPointsRatesAndCap) {
  Profile* p = profile();
  p->initializeStatsStoryMode();
  // These are the per-power rates after story setup, indexed by power number. EXPECT_FLOAT_EQ
  // absorbs the rounding in 0.6666667.
  const float rates[] = {0.2f, 0.6666667f, 1.0f, 0.5f, 0.2f};
  for (int power = 0; power < kPowerCount; ++power) EXPECT_FLOAT_EQ(p->getAbilityModifer(power), rates[power]);

  // Adding 1 and then 20 ends at 9, not 21, so the points stop at 9.
  postAddAbility({{key::kPieceType, kPowerJump}, {key::kAbilityMod, 1}});
  EXPECT_EQ(p->getAbilityPoints(kPowerJump), 1.0f);
  postAddAbility({{key::kPieceType, kPowerJump}, {key::kAbilityMod, 20}});
  EXPECT_EQ(p->getAbilityPoints(kPowerJump), 9.0f);

  // A power index from outside is checked before it addresses anything.
  for (int bad : {-1, 5, 1 << 30}) postAddAbility({{key::kPieceType, bad}, {key::kAbilityMod, 3}});
  // After the out-of-range posts, only jump keeps its 9 and every other power is still 0. No bad
  // index wrote into a neighbouring power.
  for (int power = 0; power < kPowerCount; ++power)
    EXPECT_EQ(p->getAbilityPoints(power), power == kPowerJump ? 9.0f : 0.0f);

  // Puzzle setup replaces the story rates with a flat 0.05 for every power and restarts at next
  // level 200, puzzle level 1.
  p->initializeStatsPuzzleMode();
  EXPECT_EQ(p->mode(), kGameModePuzzle);
  EXPECT_EQ(p->nextLevel(), 200);
  EXPECT_EQ(p->puzzleLevel(), 1);
  for (int power = 0; power < kPowerCount; ++power) EXPECT_FLOAT_EQ(p->getAbilityModifer(power), 0.05f);
}

TEST_F(ProfileTest, OwnedItemsAtTheStartOfAStoryLevel) {
  Profile* p = profile();
  p->newProfile("Eve");
  p->setTotalCurrency(10000);
  EXPECT_EQ(p->getStartingTime(), 10);
  // With 10000 currency, none of these five purchases is refused for cost.
  for (const char* name : {"Hourglass", "Hourglass 2", "Jump Charm", "Orange Ring", "Endless Quiver"}) buy(p, catalogue(), name);
  EXPECT_EQ(p->getStartingTime(), 14);  // 10 -> 12 -> 14: cut after each addition

  // Story setup applies the owned items. The ring lifts invincibility from 0.2 to 0.4, the charm
  // starts jump at 2 points, also in the displayed value, and the quiver makes shoot infinite,
  // reported as -1.
  p->initializeStatsStoryMode();
  EXPECT_FLOAT_EQ(p->getAbilityModifer(kPowerInvincibility), 0.4f);
  EXPECT_EQ(p->getAbilityPoints(kPowerJump), 2.0f);
  EXPECT_EQ(p->getDisplayAbility(kPowerJump), 2.0f);
  EXPECT_TRUE(p->powerIsInfinite(kPowerShoot));
  EXPECT_EQ(p->getAbilityPoints(kPowerShoot), -1.0f);
  // Setting or adding points on an infinite power leaves it at -1.
  p->setAbilityPoints(kPowerShoot, 4.0f);
  postAddAbility({{key::kPieceType, kPowerShoot}, {key::kAbilityMod, 2}});
  EXPECT_EQ(p->getAbilityPoints(kPowerShoot), -1.0f);

  // Puzzle setup drops the infinite flag, so that item only takes effect in story mode.
  p->initializeStatsPuzzleMode();
  EXPECT_FALSE(p->powerIsInfinite(kPowerShoot));
  p->setAbilityPoints(kPowerShoot, 4.0f);
  EXPECT_EQ(p->getAbilityPoints(kPowerShoot), 4.0f);
}

TEST_F(ProfileTest, LeftoverPointBonusesAndHealthBonus) {
  Profile* p = profile();
  p->initializeStatsStoryMode();
  EventRecorder events({evt::kHudUpdateBonus, evt::kHudFlashScore});
  // Each point's worth, by power. Every pass sets 3 points, and the bonus call spends one (3 to 2)
  // and adds its worth. The total grows 100, 130, 150, 190, 290.
  const int worth[] = {100, 30, 20, 40, 100};
  int total = 0;
  for (int power = 0; power < kPowerCount; ++power) {
    p->setAbilityPoints(power, 3.0f);
    p->addPowerBonusPointsForType(power);
    total += worth[power];
    EXPECT_EQ(p->powerBonusPoints(), total) << power;
    EXPECT_EQ(p->getAbilityPoints(power), 2.0f);
  }
  // One bonus event per call and no flash yet. The second event carries power 1 and has no sender.
  ASSERT_EQ(events.events().size(), 5u);
  EXPECT_EQ(events.events()[1]->userInfo().intForKey(key::kPieceType), 1);
  EXPECT_EQ(events.events()[1]->object(), nullptr);

  // After the power bonus is applied, the score is 1000 + 290 = 1290.
  p->setScore(1000);
  p->applyPowerBonusPoints();
  EXPECT_EQ(p->score(), 1000 + total);
  // The health bonus is taken from the score as it then stands, 1290 rather than 1000, so the two
  // apply calls must run in this order.
  p->setHealthBonusMultiplier(0.555f);
  p->applyHealthBonusPoints();
  EXPECT_EQ(p->healthBonusPoints(), 715);  // whole part of 1290 x 0.555
  EXPECT_EQ(p->score(), 1290 + 715);
  // The last of the seven events is the score flash, and the profile is its sender.
  ASSERT_EQ(events.events().size(), 7u);
  EXPECT_EQ(events.events()[6]->name(), evt::kHudFlashScore);
  EXPECT_EQ(events.events()[6]->object(), p);

  // A charge item of 0.5 on invincibility halves its point's worth.
  p->newProfile("Fay");
  p->setTotalCurrency(1000);
  buy(p, catalogue(), "Orange Ring");
  p->initializeStatsStoryMode();
  p->addPowerBonusPointsForType(kPowerInvincibility);
  EXPECT_EQ(p->powerBonusPoints(), 50);
}

// Each case gives the total seeded before recording starts, the amount added next, and the IDs
// that call must post. 998 + 2 lands exactly on 1000 and posts; 1000 + 0 and 10000 + 5 are already
// past, so nothing posts again.
TEST_F(ProfileTest, GemAchievementsPostWhenATotalCrossesItsThreshold) {
  struct Case {
    unsigned before;
    unsigned added;
    std::vector<std::string> posted;
  } cases[] = {
      {999, 2, {"87403"}},   {998, 2, {"87403"}},    {998, 1, {}},  {9999, 1, {"88763"}},
      {500, 20000, {"87403"}},  // at most one colour threshold per call
      {1000, 0, {}},         {10000, 5, {}},
  };
  for (const auto& c : cases) {
    // A fresh manager per case keeps earlier cases' totals from leaking in.
    Profile::resetProfileManager();
    Profile* p = profile();
    p->setTotalGemMatches(kPowerJump, c.before);
    EventRecorder events({evt::kUnlockAchievement});
    // This adds to the seeded total rather than replacing it, as the next two checks (before +
    // added) show.
    p->setTotalGemMatches(kPowerJump, c.added);
    EXPECT_EQ(achievements(events), c.posted) << c.before << " + " << c.added;
    EXPECT_EQ(p->getTotalGemMatches(kPowerJump), c.before + c.added);
    EXPECT_EQ(p->getRoundGemMatches(kPowerJump), c.before + c.added);
    if (!events.events().empty()) {
      EXPECT_EQ(events.events()[0]->object(), p);
    }
  }

  // All colours together: the million is posted once, by the call that crosses it.
  Profile::resetProfileManager();
  Profile* p = profile();
  // The other colours start at 249999 each. Adding 3 to stop time leaves the sum one short of the
  // million, and the next single match crosses it.
  for (int power = 0; power < kPowerStopTime; ++power) p->setTotalGemMatches(power, 249999);
  EventRecorder events({evt::kUnlockAchievement});
  p->setTotalGemMatches(kPowerStopTime, 3);
  EXPECT_TRUE(achievements(events).empty());
  p->setTotalGemMatches(kPowerStopTime, 1);
  EXPECT_EQ(achievements(events), std::vector<std::string>{"87443"});
  // Only the round count is cleared; the lifetime total of 4 remains.
  p->resetRoundGemMatches();
  EXPECT_EQ(p->getRoundGemMatches(kPowerStopTime), 0u);
  EXPECT_EQ(p->getTotalGemMatches(kPowerStopTime), 4u);
}

TEST_F(ProfileTest, BestScoresAndLevelUnlocks) {
  Profile* p = profile();
  struct Step {
    int score;
    bool recorded;
    int best;
  } steps[] = {{1200, true, 1200}, {1100, false, 1200}, {1500, true, 1500}, {1500, false, 1500}};
  for (const auto& s : steps) {
    p->setScore(s.score);
    EXPECT_EQ(p->insertScoreForLevel(3, 1), s.recorded) << s.score;
    EXPECT_EQ(p->getScoreForLevel(3, 1), s.best);
  }
  // The stored key puts the second argument first: level 3 of region 1 is "score1.3".
  EXPECT_EQ(p->lvlsScore().intForKey("score1.3"), 1500);
  p->setScore(0);
  EXPECT_TRUE(p->insertScoreForLevel(1, 2));  // a first result counts even at 0
  EXPECT_FALSE(p->insertScoreForLevel(1, 2));

  // Each region's mask sets bit n-1 for level n, so level 4 gives 8, and lower levels are not
  // implied.
  EXPECT_FALSE(p->isLevelUnlocked(1, "2"));
  p->unlockLevel(4, "2");
  EXPECT_EQ(p->lvlsLocked().intForKey("2"), 8);
  for (int level = 1; level <= 3; ++level) EXPECT_FALSE(p->isLevelUnlocked(level, "2"));
  EXPECT_TRUE(p->isLevelUnlocked(4, "2"));
  // The mask holds levels 1 to 32; others are refused, not shifted out of range.
  for (int level : {0, -1, 33, 1000}) {
    p->unlockLevel(level, "2");
    EXPECT_FALSE(p->isLevelUnlocked(level, "2"));
  }
  EXPECT_EQ(p->lvlsLocked().intForKey("2"), 8);
  // Level 32 uses the top bit, and region "3" has a mask separate from region "2".
  p->unlockLevel(32, "3");
  EXPECT_TRUE(p->isLevelUnlocked(32, "3"));
  EXPECT_FALSE(p->isLevelUnlocked(31, "3"));
}

TEST_F(ProfileTest, BitSetsHintsAndGnomes) {
  Profile* p = profile();
  p->markViewedStory(4);
  p->markViewedTutorial(0x100);
  EXPECT_TRUE(p->viewedTutorialAlready(4 | 0x200));  // any of the bits
  // Only bit 4 was marked for stories, so 0x200 | 8 matches nothing.
  EXPECT_FALSE(p->viewedStoryAlready(0x200 | 8));
  p->markDefeatedBoss(8);
  EXPECT_TRUE(p->defeatedBossAlready(8 | 16));
  EXPECT_FALSE(p->defeatedBossAlready(16));
  // The two hint flags are independent. Clearing the power flag leaves the board flag set, and the
  // getters return 0 or 1.
  p->setHintPowerFlash(true);
  p->setHintBoardFlash(true);
  p->setHintPowerFlash(false);
  EXPECT_EQ(p->getHintPowerFlash(), 0);
  EXPECT_EQ(p->getHintBoardFlash(), 1);
  for (int power : {-1, 5, 40}) {  // outside the mask: nothing changes
    p->lockPower(power);
    EXPECT_FALSE(p->powerIsLocked(power));
  }
  EXPECT_EQ(p->lockedPowers(), 0);

  // The first find pays 5. The repeat logs exactly one line and pays nothing.
  p->addGnomeByID("a", 5);
  LogCapture log;
  p->addGnomeByID("a", 5);
  EXPECT_EQ(p->totalCurrency(), 5);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Gnome found with duplicate ID a"});
}

TEST_F(ProfileTest, BuyingEggsAndFeed) {
  Profile* p = profile();
  p->newProfile("Gus");
  p->setTotalCurrency(1000);
  p->critters().set("critter0", Dictionary{{"templateName", "stumpCrab"}});
  p->critters().set("critter1", Dictionary{{"templateName", "trihorn"}});
  // The egg is stored as a new critter record with its item name and zero hunger and fullCount,
  // and costs 250.
  buy(p, catalogue(), "Trihorn Egg 1");
  EXPECT_EQ(p->critters()["critter2"],
            Value(Dictionary{{"templateName", "trihornEgg"}, {"itemName", "Trihorn Egg 1"}, {"hunger", 0}, {"fullCount", 0}}));
  EXPECT_EQ(p->totalCurrency(), 750);
  buy(p, catalogue(), "Trihorn Egg 1");  // owned: neither added nor charged
  EXPECT_EQ(p->critters().size(), 3u);
  EXPECT_EQ(p->totalCurrency(), 750);

  // Numbering with a gap never overwrites an animal already kept.
  p->critters().remove("critter1");
  // With critter0 and critter2 left, a key taken from the count would be critter2 and overwrite
  // the trihorn egg. The new egg lands at critter3 instead.
  buy(p, catalogue(), "Stump Crab Egg 1");
  EXPECT_EQ(p->critters()["critter2"].asDictionary()->stringForKey("templateName"), "trihornEgg");
  EXPECT_EQ(p->critters()["critter3"].asDictionary()->stringForKey("templateName"), "stumpCrabEgg");

  // A bag adds 20 to the feed already held (3 to 23), and a kind not yet held starts at 20.
  p->feed().set("sweetFeed", 3);
  buy(p, catalogue(), "Sweet Feed Bag (20)");
  buy(p, catalogue(), "Filling Feed Bag (20)");
  EXPECT_EQ(p->feed().intForKey("sweetFeed"), 23);
  EXPECT_EQ(p->feed().intForKey("fillingFeed"), 20);
  PowerupItem* bag = catalogue()->getItemByName("Sweet Feed Bag (20)");
  // Removing the bag from the inventory clears its purchased flag, so it can be bought again: 23 +
  // 20 = 43.
  bag->setPurchased(true);
  p->removeItemFromInventory("Sweet Feed Bag (20)");
  EXPECT_FALSE(bag->purchased());
  buy(p, catalogue(), "Sweet Feed Bag (20)");
  EXPECT_EQ(p->feed().intForKey("sweetFeed"), 43);
  // Charges in order: trihorn egg, stump crab egg, sweet bag, filling bag, sweet bag again.
  EXPECT_EQ(p->totalCurrency(), 1000 - 250 - 200 - 20 - 40 - 20);

  // A pen holding as many animals as a slot keeps takes no egg, from any seller: nothing is charged
  // or owned, and feed still sells.
  for (size_t i = p->critters().size(); p->critters().size() < Profile::kMaxCritters; ++i)
    p->critters().set(Format("pet%u", unsigned(i)), Dictionary{{"templateName", "trihornKid"}});
  const int money = p->totalCurrency();
  PowerupItem* egg = catalogue()->getItemByName("Trihorn Egg 1");
  // The egg is removed from the inventory first, so the refusal below comes from lack of room, not
  // from already owning it.
  p->removeItemFromInventory(egg->name());
  EXPECT_FALSE(p->hasRoomFor(egg));
  EXPECT_FALSE(p->addPowerupItemAndChargePlayer(egg));
  EXPECT_EQ(p->critters().size(), Profile::kMaxCritters);
  EXPECT_EQ(p->totalCurrency(), money);
  EXPECT_EQ(std::count(p->powerUps().begin(), p->powerUps().end(), egg->name()), 0);
  p->removeItemFromInventory("Filling Feed Bag (20)");
  // A full pen still lets feed be bought.
  EXPECT_TRUE(p->addPowerupItemAndChargePlayer(catalogue()->getItemByName("Filling Feed Bag (20)")));
}
