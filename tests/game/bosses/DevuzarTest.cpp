// Devuzar in its arena: the drop and the landing's rumble, the hero's turn, the stand-off in range
// (health held at 3, a leap away) and out of range (back to where it started), the boulder that
// comes back at it, the floor cracking as it weakens, and its death with the world's ending.
#include "bosses/BossTestSupport.h"

#include <algorithm>

#include "bosses/Devuzar.h"

namespace {

constexpr const char* kLanding = "Sounds/RUMBLE2.caf";

// Devuzar up in the air over the arena floor near the level's end, where the camera stops (a boss
// more than 220 points behind the camera's focus leaves the world); a BOSS trigger at 380.
std::string devuzarArena(float devuzarX = 300, bool floor = true) {
  return Format("%s"
                R"(<entity id="dev" type="Devuzar" x="%d" y="256"/>)"
                R"(<trigger type="BOSS" id="dev" x="486"/>)",
                floor ? R"(<entity id="ground" type="Arena Floor" x="384" y="0"/>)" : "",
                int(devuzarX / ScrollingWorld::kLevelUnit + 0.5f));
}

class DevuzarTest : public BossTest {
 public:
  // The arena (600 points long by default) started with the hero put at `heroX`, past the
  // trigger: the beast drops and lands.
  Devuzar* landed(float heroX, int tiles = 3, float devuzarX = 300, bool floor = true) {
    startedArena(devuzarArena(devuzarX, floor), tiles, R"(overrideExit="DEVUZAR")");
    hero()->setPosition(Point(heroX, ScrollingWorld::kGroundLevel));
    Devuzar* d = boss<Devuzar>("dev");
    if (!d) return nullptr;
    runUntil([d] { return d->currAction() != kStateIdle && d->currAction() != kStateActivate; }, 1);
    runUntil([d] { return d->currAction() != kStateFly; }, 3);
    return d;
  }
  Entity* ground() const { return world()->getStaticByID("ground"); }
};

}  // namespace

TEST_F(DevuzarTest, ItDropsIntoTheArenaAndLandsWithARumble) {
  Devuzar* d = landed(520);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->activated());
  EXPECT_EQ(hero()->targetBoss(), d);
  // Out of the hero's range it stands where it dropped, idle; the hero has turned to face it.
  EXPECT_EQ(d->currAction(), kStateIdle);
  EXPECT_EQ(d->position(), Point(300, ScrollingWorld::kGroundLevel));
  EXPECT_FALSE(d->inRange());
  EXPECT_TRUE(d->landed());
  EXPECT_TRUE(d->isCollider());
  EXPECT_LT(hero()->scaleX(), 0);
  EXPECT_LT(hero()->projTemplate()->speed().x, 0);
  EXPECT_EQ(postedBy(evt::kWorldShake, d), 1u);
  EXPECT_EQ(played(kLanding), 1u);
  // Idle with failed draws, it waits: no jump, no shot, no roar.
  run(2);
  EXPECT_EQ(d->currAction(), kStateIdle);
  EXPECT_TRUE(world()->projectiles().empty());
}

TEST_F(DevuzarTest, InRangeItStrikesAndCannotBeFinished) {
  Devuzar* d = landed(400);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->inRange());
  EXPECT_EQ(d->currAction(), kStateRun);
  // The close strike, an unseen shot, a second after landing.
  run(0.9);
  EXPECT_TRUE(world()->projectiles().empty());
  ASSERT_TRUE(runUntil([&] { return !world()->projectiles().empty(); }, 0.2));
  const Projectile* strike = world()->projectiles()[0];
  EXPECT_EQ(strike->pTemplate(), d->projTemplate(Devuzar::kStrike));
  EXPECT_NEAR(strike->position().x - strike->currentAge() * 100, d->position().x + 60, 0.5f);
  EXPECT_NEAR(strike->position().y, d->position().y + 27, 0.01f);

  // Damage that would leave it under 3 leaves it at 3, leaping away.
  d->applyDamage(d->health() - 1);
  EXPECT_EQ(d->health(), 3);
  EXPECT_EQ(d->currAction(), kStateJump);
  // Airborne, it takes no damage at all.
  ASSERT_TRUE(runUntil([d] { return d->currAction() == kStateFly; }, 1));
  EXPECT_FALSE(d->isCollider());
  d->applyDamage(50);
  EXPECT_EQ(d->health(), 3);
  EXPECT_EQ(d->currAction(), kStateFly);
  // It leapt away from the hero, to the left.
  EXPECT_LT(d->currSpeed().x, 0);
}

TEST_F(DevuzarTest, LandingOutOfRangePutsItBackWhereItStarted) {
  Devuzar* d = landed(790, 4, 450);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->currAction(), kStateIdle);
  // A draw of 0 of 500: a jump, towards the hero.
  draws_.then({0});
  ASSERT_TRUE(runUntil([d] { return d->currAction() == kStateFly; }, 1));
  EXPECT_GT(d->currSpeed().x, 0);
  float furthest = 0;
  const size_t shakes = postedBy(evt::kWorldShake, d);
  ASSERT_TRUE(runUntil([&] {
    furthest = std::max(furthest, d->position().x);
    return d->currAction() != kStateFly;
  }, 3));
  EXPECT_GT(furthest, 550);
  EXPECT_EQ(d->currAction(), kStateIdle);
  EXPECT_EQ(d->position(), Point(d->driftFixX(), ScrollingWorld::kGroundLevel));
  EXPECT_EQ(d->driftFixX(), 450);
  EXPECT_EQ(postedBy(evt::kWorldShake, d), shakes + 1);
}

TEST_F(DevuzarTest, ItsBoulderBouncesBackFromTheWorldsEndAndHitsIt) {
  // The boulder turns at the arena's end, 600.
  Devuzar* d = landed(520);
  ASSERT_NE(d, nullptr);
  // The hero lets it pass: shots go through him while he is invincible.
  hero()->setCurrAction(kStateInvincible);
  ASSERT_EQ(hero()->currAction(), kStateInvincibleBoss);
  // A draw of 2 of 500: the shoot state, whose follow-up throws the boulder.
  draws_.then({2});
  ASSERT_TRUE(runUntil([&] { return !world()->projectiles().empty(); }, 2));
  EXPECT_EQ(d->currAction(), kStateSneak);
  Ref<Projectile> boulder(world()->projectiles()[0]);
  EXPECT_EQ(boulder->pTemplate(), d->projTemplate(Devuzar::kBoulder));
  EXPECT_EQ(boulder->owner(), d);
  float furthest = 0;
  ASSERT_TRUE(runUntil([&] {
    furthest = std::max(furthest, boulder->position().x);
    return world()->projectiles().empty();
  }, 5));
  EXPECT_GT(furthest, 600);
  EXPECT_EQ(d->health(), 100 - 15);
  EXPECT_EQ(d->currAction(), kStateHurt);
}

TEST_F(DevuzarTest, TheFloorCracksAsItWeakensAndItsDeathEndsTheLevel) {
  Devuzar* d = landed(520);
  ASSERT_NE(d, nullptr);
  Entity* floor = ground();
  ASSERT_NE(floor, nullptr);
  struct Case {
    int healthLeft;
    int floorState;
  };
  const Case cases[] = {{80, kStateIdle}, {60, kStateActivate}, {40, kStateWalk}, {20, kStateJump}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.healthLeft);
    d->applyDamage(d->health() - float(c.healthLeft));
    EXPECT_EQ(d->currAction(), kStateHurt);
    run(2 * kFrame);
    EXPECT_EQ(floor->currAction(), c.floorState);
    ASSERT_TRUE(runUntil([d] { return d->currAction() == kStateIdle; }, 1));
  }
  EXPECT_FALSE(profile()->defeatedBossAlready(Devuzar::kDefeatedBoss));

  d->applyDamage(20);
  EXPECT_EQ(d->currAction(), kStateDie);
  EXPECT_TRUE(d->dead());
  EXPECT_FALSE(d->isCollider());
  EXPECT_TRUE(profile()->defeatedBossAlready(Devuzar::kDefeatedBoss));
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement), std::vector<std::string>{"87003"});
  EXPECT_EQ(played(Devuzar::kDeathSound), 1u);

  // The ending: the hero turns back to the beast, the floor gives way under him, the level ends.
  const size_t disables = events().count(evt::kPzlDisable);
  run(2 * kFrame);
  EXPECT_EQ(events().count(evt::kPzlDisable), disables + 1);
  ASSERT_TRUE(runUntil([&] { return hero()->currAction() == kStateWalk; }, 1));
  EXPECT_LT(hero()->currSpeed().x, 0);
  ASSERT_TRUE(runUntil([&] { return floor->currAction() == kStateFly; }, 6));
  EXPECT_NEAR(hero()->position().x - d->position().x, 10, 2);
  ASSERT_TRUE(runUntil([&] { return scene_->levelEnds == 1; }, 8));
  EXPECT_LT(floor->position().y, ScrollingWorld::kGroundLevel - 100);
  EXPECT_LT(hero()->position().y, ScrollingWorld::kGroundLevel - 100);
  EXPECT_TRUE(world()->levelComplete());
  EXPECT_EQ(scene_->gameOvers, 0);
}

TEST_F(DevuzarTest, AnArenaWithoutAFloorHasNothingToCrackOrDrop) {
  Devuzar* d = landed(520, 3, 300, false);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(ground(), nullptr);
  for (int left : {50, 10}) {
    d->applyDamage(d->health() - float(left));
    run(0.5);
  }
  d->applyDamage(20);
  ASSERT_TRUE(d->dead());
  // The ending takes the hero back to the beast and ends the level without a floor to fall.
  ASSERT_TRUE(runUntil([&] { return scene_->levelEnds == 1; }, 10));
  EXPECT_EQ(scene_->gameOvers, 0);
}
