// The ranch's animals in the pen: eggs counting their hatch time (with the time spent away) and
// hatching, critters seeking the nearest free pellet with their mouths, eating and resting, full
// and hungry again, two critters after one pellet, growing after their fills.
#include <gtest/gtest.h>

#include <cmath>

#include "common/Events.h"
#include "puzzle/Coin.h"
#include "ranch/Food.h"
#include "ranch/RanchCritter.h"
#include "ranch/RanchEgg.h"
#include "ranch/RanchTestSupport.h"
#include "tessel2d/AtlasSprite.h"

namespace {

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Finds a pellet by where it lies: the first food within half a point of `p`. It returns null once
// the pellet has left the food list, which is how these tests see a pellet as eaten.
Food* pelletAt(RanchLayer* ranch, Point p) {
  for (const Ref<Food>& f : ranch->foodList())
    if (distance(f->position(), p) < 0.5f) return f.get();
  return nullptr;
}

}  // namespace

TEST_F(RanchTest, TimeAwayAgesEggsAndFullCrittersButNeverRunsBackwards) {
  struct Case {
    const char* what;
    const char* stage;
    // `hunger` and `hungerTimer` are the values saved for the animal. `away` is the seconds
    // between the last ranch time and the wall clock at entry, negative for a clock set back.
    double hunger, hungerTimer, away;
    // What the animal shows once the ranch is open. For an egg this is `hunger` plus any positive
    // time away, e.g. 45 + 10 = 55. For a full critter `hunger` stays and the timer runs on, e.g.
    // 30 + 40 = 70.
    float hungerAtEntry, timerAtEntry;
  };
  const Case cases[] = {
      {"an egg resumes its clock plus the time away", "trihornEgg", 45, 0, 10, 55, 0},
      {"a long absence ages an egg up to hatching", "stumpCrabEgg", 5, 0, 86400, 60, 0},
      {"a clock set back leaves an egg as it was", "trihornEgg", 45, 0, -3600, 45, 0},
      {"a full critter's fullness clock runs on", "trihornKid", 50, 30, 40, 50, 70},
      {"a hungry critter stays as it was", "trihornKid", 20, 0, 40, 20, 0},
      {"a clock set back leaves a full critter as it was", "stumpCrabKid", 50, 30, -3600, 50, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The arguments are slot, stage, hunger, fullCount and hungerTimer; fullCount is 0 in every
    // case.
    addAnimal(0, c.stage, c.hunger, 0, c.hungerTimer);
    profile()->setLastRanchTime(int64_t(kNow));
    // With the last visit at kNow and the wall clock at kNow + away, the ranch sees exactly `away`
    // seconds pass.
    wall_.set(kNow + c.away);
    openRanch();
    ASSERT_NE(animal(0), nullptr);
    EXPECT_FLOAT_EQ(animal(0)->hunger(), c.hungerAtEntry);
    EXPECT_FLOAT_EQ(animal(0)->hungerTimer(), c.timerAtEntry);
    // Leaving ends each case, so the next one opens its own ranch.
    leaveRanch();
  }
}

TEST_F(RanchTest, EggHatchesAfterItsClockAndShakeIntoTheBabyUnderItsKey) {
  addAnimal(3, "stumpCrabEgg", 45, 0, 0, "Stump Crab Egg 1");
  // Ten seconds away on top of the saved 45 gives the 55 checked below.
  profile()->setLastRanchTime(int64_t(kNow) - 10);
  openRanch();
  RanchCritter* egg = animal(3);
  ASSERT_NE(dynamic_cast<RanchEgg*>(egg), nullptr);
  // Slot 3 stands 25 × 3 = 75 below y 399, at (160, 324).
  EXPECT_EQ(egg->position(), (Point{160, 399 - 25 * 3}));
  EXPECT_EQ(egg->hungerIcon(), nullptr);

  // 55 s at entry: the shake starts 5 s later, with the clock back at 0.
  step(4.9);
  // 55 + 4.9 = 59.9. The clock has run on but not yet wrapped.
  EXPECT_GT(egg->hunger(), 59.5f);
  // The clock falling back to 0 marks the start of the shake; `home` is taken at that moment.
  ASSERT_TRUE(stepUntil([&] { return egg->hunger() < 1; }, 0.2));
  const Point home = egg->position();
  step(1.2);
  // The slot still holds the egg 1.2 s into the shake. Right after that, the same slot holds a new
  // animal.
  EXPECT_EQ(animal(3), egg) << "still shaking";
  ASSERT_TRUE(stepUntil([&] { return animal(3) != egg; }, 0.2));

  RanchCritter* baby = animal(3);
  ASSERT_NE(baby, nullptr);
  EXPECT_EQ(dynamic_cast<RanchEgg*>(baby), nullptr);
  // The baby keeps the egg's item name and takes its slot; both the live animal and the saved
  // entry show this.
  EXPECT_EQ(baby->templateName(), "stumpCrabBaby");
  EXPECT_EQ(baby->itemName(), "Stump Crab Egg 1");
  EXPECT_EQ(baby->position(), home) << "the shake ends where it began";
  EXPECT_EQ(baby->hunger(), 0);
  EXPECT_TRUE(baby->hungerIcon()->visible());
  EXPECT_EQ(ranch()->critterList().size(), 1u);
  const Dictionary saved = entry(3);
  EXPECT_EQ(saved.stringForKey("templateName"), "stumpCrabBaby");
  EXPECT_EQ(saved.stringForKey("itemName"), "Stump Crab Egg 1");
  EXPECT_EQ(saved.doubleForKey("hunger"), 0);
  EXPECT_EQ(saved.doubleForKey("fullCount"), 0);
  EXPECT_EQ(effectsPlayed().back(), RanchLayer::kLevelUpSound);
}

TEST_F(RanchTest, HungryCritterWalksItsMouthOntoTheNearestPelletEatsAndRests) {
  profile()->feed().set("sweetFeed", 5);
  addAnimal(0, "trihornBaby", 10);
  openRanch();
  RanchCritter* critter = animal(0);
  placeCritter(critter, Point{100, 250});
  // The mouth is at the front left, low: (81, 236.4). The pellet on the right is the nearer.
  const Point near{170, 240}, far{40, 145};
  tap(far);
  tap(near);
  ASSERT_TRUE(stepUntil([&] { return critter->critterState() == RanchCritter::kResting; }, 2));
  // It bites as soon as its mouth, now on its right, comes within reach of the pellet.
  EXPECT_LT(critter->scaleX(), 0) << "mirrored to walk right";
  EXPECT_GT(critter->mouthLocation().x, critter->position().x);
  // The bite happens within the square root of kBiteDistanceSquared, measured from the mouth, not
  // from the body's position.
  EXPECT_LT(distance(critter->mouthLocation(), near), std::sqrt(RanchCritter::kBiteDistanceSquared));
  Food* bitten = pelletAt(ranch(), near);
  ASSERT_NE(bitten, nullptr);
  EXPECT_TRUE(bitten->hasTarget());
  EXPECT_TRUE(bitten->markAsDeleted());
  // Only the pellet being eaten is claimed; the other stays free for later.
  EXPECT_FALSE(pelletAt(ranch(), far)->hasTarget());
  EXPECT_FALSE(critter->hungerIcon()->visible());

  // The pellet's eaten frames take 1.5 s; then the critter is fed and pays a coin where it lay.
  step(1.4);
  // At 1.4 s the meal has not yet counted. Within the next 0.2 s hunger goes from 10 to 20 and the
  // pellet leaves the list.
  EXPECT_EQ(critter->hunger(), 10);
  ASSERT_TRUE(stepUntil([&] { return critter->hunger() == 20; }, 0.2));
  EXPECT_EQ(pelletAt(ranch(), near), nullptr);
  EXPECT_EQ(critter->foodTarget(), nullptr);
  ASSERT_EQ(ranch()->coins().size(), 1u);
  EXPECT_EQ(ranch()->coins()[0]->value(), 5);
  EXPECT_EQ(entry(0).doubleForKey("hunger"), 20);

  // 8.4 s from the bite the critter is up again, still hungry, and goes for the other pellet.
  step(6.7);
  // 1.4 + up to 0.2 + 6.7 s is still just short of the 8.4 s rest.
  EXPECT_EQ(critter->critterState(), RanchCritter::kResting);
  ASSERT_TRUE(stepUntil([&] { return critter->critterState() == RanchCritter::kWalkingToFood; }, 0.4));
  EXPECT_TRUE(critter->hungerIcon()->visible());
  EXPECT_EQ(critter->foodTarget(), pelletAt(ranch(), far));
}

TEST_F(RanchTest, FullCritterIgnoresPelletsUntilHungryAMinuteAfterItsFill) {
  profile()->feed().set("sweetFeed", 5);
  // Hunger 50 is full, with fullCount 1 and 30 s already on the fullness clock.
  addAnimal(0, "trihornKid", 50, 1, 30);
  openRanch();
  RanchCritter* critter = animal(0);
  EXPECT_FALSE(critter->hungerIcon()->visible());
  placeCritter(critter, Point{100, 250});
  tap(Point{140, 240});
  // 30 + 29 = 59 s: not yet a minute, so the pellet stays untouched and the critter does not move.
  step(29);
  EXPECT_EQ(critter->position(), (Point{100, 250}));
  EXPECT_EQ(critter->hunger(), 50);
  EXPECT_FALSE(ranch()->foodList()[0]->hasTarget());

  // The minute is reached inside this window. Hunger drops to 0, the clock resets, and the hunger
  // icon shows.
  ASSERT_TRUE(stepUntil([&] { return critter->hunger() == 0; }, 1.5));
  EXPECT_EQ(critter->hungerTimer(), 0);
  EXPECT_TRUE(critter->hungerIcon()->visible());
  EXPECT_EQ(entry(0).doubleForKey("hunger"), 0);
  // Once hungry, the critter reaches the pellet within a second, since it lies 40 to its right.
  ASSERT_TRUE(stepUntil([&] { return critter->critterState() == RanchCritter::kResting; }, 1));
  EXPECT_TRUE(ranch()->foodList()[0]->hasTarget());
}

TEST_F(RanchTest, OfTwoCrittersAfterOnePelletTheFirstToArriveEatsAndTheOtherLooksAgain) {
  profile()->feed().set("sweetFeed", 5);
  addAnimal(0, "trihornBaby");
  addAnimal(1, "stumpCrabBaby");
  openRanch();
  RanchCritter* first = animal(0);
  RanchCritter* second = animal(1);
  placeCritter(first, Point{100, 250});
  // The pellet at x 150 is 50 from the first critter and 90 from the second. Both go for it, but
  // the first arrives.
  placeCritter(second, Point{240, 250});
  tap(Point{150, 240});
  frame();
  frame();
  frame();
  EXPECT_EQ(first->critterState(), RanchCritter::kWalkingToFood);
  EXPECT_EQ(second->critterState(), RanchCritter::kWalkingToFood);
  EXPECT_EQ(first->foodTarget(), second->foodTarget());

  ASSERT_TRUE(stepUntil([&] { return first->critterState() == RanchCritter::kResting; }, 1.5));
  // When the first starts eating, the second lets go of its target. It turns to wandering within
  // 0.1 s.
  EXPECT_EQ(second->foodTarget(), nullptr);
  EXPECT_NE(second->critterState(), RanchCritter::kWalkingToFood);
  step(0.1);
  EXPECT_EQ(second->critterState(), RanchCritter::kLooking) << "off on a wander walk";
  step(1.6);
  // Only the eater gains 10 hunger and only one coin is paid.
  EXPECT_EQ(first->hunger(), 10);
  EXPECT_EQ(second->hunger(), 0);
  EXPECT_EQ(ranch()->coins().size(), 1u);
}

TEST_F(RanchTest, CritterGrowsAfterItsFillsAndTheLastStageUnlocksTheAchievement) {
  struct Case {
    const char* stage;
    double fullCount;
    const char* next;
    size_t achievements;
  };
  const Case cases[] = {
      {"trihornBaby", 2, "trihornKid", 0},
      {"stumpCrabMidage", 4, "stumpCrabOld", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Clearing the recorder keeps each case's achievement count its own.
    recordEvents({evt::kUnlockAchievement}).clear();
    profile()->feed().set("sweetFeed", 5);
    addAnimal(0, c.stage, 40, c.fullCount, 0, "Trihorn Egg 1");
    openRanch();
    RanchCritter* critter = animal(0);
    placeCritter(critter, Point{100, 250});
    // The pellet lies 20 left of the mouth, within quick reach.
    const Point pellet{critter->mouthLocation().x - 20, critter->mouthLocation().y};
    tap(pellet);
    ASSERT_TRUE(stepUntil([&] { return critter->hunger() == 50; }, 2.5));
    EXPECT_EQ(critter->fullCount(), c.fullCount + 1);
    EXPECT_FALSE(critter->hungerIcon()->visible());
    step(1.2);
    EXPECT_EQ(animal(0), critter) << "shaking for 1.3 s";
    ASSERT_TRUE(stepUntil([&] { return animal(0) != critter; }, 0.2));

    RanchCritter* grown = animal(0);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->templateName(), c.next);
    EXPECT_EQ(grown->itemName(), "Trihorn Egg 1");
    EXPECT_EQ(grown->hunger(), 0);
    // The grown animal starts over at hunger 0 and fullCount 0, both live and saved.
    EXPECT_EQ(grown->fullCount(), 0);
    EXPECT_EQ(entry(0).stringForKey("templateName"), c.next);
    EXPECT_EQ(entry(0).doubleForKey("fullCount"), 0);
    EXPECT_EQ(events().count(evt::kUnlockAchievement), c.achievements);
    if (c.achievements) {
      EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement)[0], "87043");
    }
    leaveRanch();
  }
}
