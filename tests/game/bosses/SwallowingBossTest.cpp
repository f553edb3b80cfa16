// The swallowing bosses: the swallow after each class's delay, the damage ticks, the escape by a
// shake of the device (through the application delegate, as the player shakes it), the hero back
// 1.5 s later beyond the boss, the invincible hero the boss dies of, the hero dying inside, and
// shakes that come after the hero's or the boss's death changing nothing.
#include "bosses/BossTestSupport.h"

#include "app/VondrelAppDelegate.h"
#include "bosses/SwallowingBoss.h"
#include "ui/Accelerometer.h"

namespace {

class SwallowTest : public BossTest {
 public:
  void SetUp() override {
    BossTest::SetUp();
    app_ = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
  }
  void TearDown() override {
    // The delegate lets go of the director as it goes: before the engine is torn down.
    app_ = nullptr;
    BossTest::TearDown();
  }

  // A boss of the type at 300, the hero walking up to it; started directly when he is 10 short.
  SwallowingBoss* arenaWith(const char* type) {
    startedArena(Format(R"(<entity id="maw" type="%s" x="384" y="0"/>)", type));
    SwallowingBoss* b = boss<SwallowingBoss>("maw");
    if (!b) return nullptr;
    hero()->setPosition(Point(290, ScrollingWorld::kGroundLevel));
    hero()->setHealth(100);
    b->setCurrAction(kStateActivate);
    now_ = 0;
    return b;
  }
  bool swallowed() const { return hero()->currAction() == kStateLocked && !hero()->visible(); }

  // The player shakes the device: strong samples until the delegate posts the shake (the fifth
  // strong one after the first reading).
  void shake() {
    const size_t before = events().count(evt::kDeviceShaking);
    for (int i = 0; i < 6; i++) {
      Ref<Acceleration> a = Ref<Acceleration>::adopt(new Acceleration(i % 2, i % 2, 0, 0));
      app_->accelerometer(nullptr, a);
    }
    ASSERT_EQ(events().count(evt::kDeviceShaking), before + 1);
  }

  // The health-bar events the boss posted, as their "current" values.
  std::vector<float> healthPosted(const SwallowingBoss* b) const {
    std::vector<float> out;
    for (const auto& e : const_cast<SwallowTest*>(this)->events().events())
      if (e->name() == evt::kHudUpdateHealthBar && e->object() == b) {
        out.push_back(e->userInfo().floatForKey(key::kCurrent));
        EXPECT_EQ(e->userInfo().floatForKey(key::kMax), 100.0f);
      }
    return out;
  }

  Ref<VondrelAppDelegate> app_;
};

}  // namespace

TEST_F(SwallowTest, TheBossSwallowsAfterItsDelayAndAShakeLetsTheHeroOut) {
  struct Case {
    const char* type;
    double delay;
  };
  for (const Case c : {Case{"GnarcissusPlant", 0.3}, Case{"CaveEater", 0.05}}) {
    SCOPED_TRACE(c.type);
    SwallowingBoss* b = arenaWith(c.type);
    ASSERT_NE(b, nullptr);
    // In front of the hero from the start.
    EXPECT_EQ(b->eTemplate()->atlas()->zOrder(), 5);
    ASSERT_TRUE(runUntil([&] { return swallowed(); }, 1));
    EXPECT_NEAR(now(), c.delay, 2 * kFrame);
    EXPECT_EQ(postedBy(evt::kHudDisplayShake, b), 1u);
    EXPECT_TRUE(b->observingShake());

    // A bite of 5 every 0.1 s, the health bar told each time.
    run(0.55);
    EXPECT_EQ(hero()->health(), 75);
    EXPECT_EQ(healthPosted(b), (std::vector<float>{95, 90, 85, 80, 75}));

    shake();
    EXPECT_EQ(b->currAction(), kStateHurt);
    EXPECT_LT(b->scaleX(), 0);
    EXPECT_EQ(postedBy(evt::kHudHideShake, b), 1u);
    EXPECT_FALSE(b->observingShake());
    // For 1.5 s the hero stays hidden and held, and the bites have stopped.
    run(1.45);
    EXPECT_TRUE(swallowed());
    EXPECT_EQ(hero()->health(), 75);
    ASSERT_TRUE(runUntil([&] { return hero()->visible(); }, 0.1));
    EXPECT_EQ(hero()->currAction(), kStateWalk);
    // Put down 30 beyond the boss (and walking from there within the frame).
    EXPECT_NEAR(hero()->position().x, b->position().x + 30, 1.01f);
    EXPECT_EQ(hero()->position().y, b->position().y);
    EXPECT_EQ(b->eTemplate()->atlas()->zOrder(), 2);

    // Once out, another shake does nothing.
    run(1);
    const Point walked = hero()->position();
    const int bossState = b->currAction();
    shake();
    run(2);
    EXPECT_EQ(b->currAction(), bossState);
    EXPECT_LT(b->scaleX(), 0);
    EXPECT_GT(hero()->position().x, walked.x);
    EXPECT_EQ(hero()->health(), 75);
  }
}

TEST_F(SwallowTest, OnlyAnInvincibleHeroKillsTheBoss) {
  struct Case {
    const char* name;
    int heroState;
    bool withTarget;
    bool bossDies;
  };
  const Case cases[] = {
      {"invincible", kStateInvincible, false, true},
      {"invincible walking", kStateInvincibleWalk, false, true},
      // The stand-off's own invincibility is swallowed like any hero.
      {"invincible before a boss", kStateInvincible, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwallowingBoss* b = arenaWith("GnarcissusPlant");
    ASSERT_NE(b, nullptr);
    if (c.withTarget) hero()->stopForBoss(b);
    hero()->setCurrAction(c.heroState);
    run(0.4);
    if (c.bossDies) {
      EXPECT_EQ(b->currAction(), kStateDie);
      // Triggers meant for it no longer reach it.
      EXPECT_EQ(b->ID(), "0");
      EXPECT_TRUE(hero()->visible());
      EXPECT_EQ(hero()->health(), 100);
      EXPECT_EQ(postedBy(evt::kHudDisplayShake, b), 0u);
    } else {
      EXPECT_TRUE(swallowed());
    }
  }
}

TEST_F(SwallowTest, AHeroLeftInsideDiesAtTheTwentiethBiteAndAShakeCannotBringHimBack) {
  SwallowingBoss* b = arenaWith("GnarcissusPlant");
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(runUntil([&] { return swallowed(); }, 1));
  ASSERT_TRUE(runUntil([&] { return hero()->dead(); }, 3));
  const std::vector<float> bites = healthPosted(b);
  ASSERT_EQ(bites.size(), 20u);
  EXPECT_EQ(bites.back(), 0);
  EXPECT_EQ(hero()->currAction(), kStateDie);
  EXPECT_EQ(events().count(evt::kVondrelDied), 1u);
  EXPECT_FALSE(b->observingShake());

  run(0.5);
  EXPECT_EQ(healthPosted(b).size(), 20u);
  shake();
  run(2);
  EXPECT_EQ(hero()->currAction(), kStateDie);
  EXPECT_FALSE(hero()->visible());
  EXPECT_NE(b->currAction(), kStateHurt);
  EXPECT_GT(b->scaleX(), 0);
  EXPECT_EQ(scene_->gameOvers, 1);
}

TEST_F(SwallowTest, ABossKilledWithTheHeroInsideLetsHimOutAndAShakeChangesNothing) {
  SwallowingBoss* b = arenaWith("CaveEater");
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(runUntil([&] { return swallowed(); }, 1));
  run(0.25);
  ASSERT_EQ(hero()->health(), 90);
  b->applyDamage(b->health());
  ASSERT_EQ(b->currAction(), kStateDie);
  // At the next tick he comes out where he went in, with one more bite taken.
  run(0.1);
  EXPECT_TRUE(hero()->visible());
  EXPECT_EQ(hero()->currAction(), kStateWalk);
  EXPECT_EQ(hero()->health(), 85);
  EXPECT_EQ(postedBy(evt::kHudHideShake, b), 1u);
  EXPECT_FALSE(b->observingShake());

  const float scale = b->scaleX();
  shake();
  run(2);
  EXPECT_EQ(b->currAction(), kStateDie);
  EXPECT_EQ(b->scaleX(), scale);
  // He walked on, and was not put back beside the boss.
  EXPECT_GT(hero()->position().x, b->position().x + 30 + 60);
  EXPECT_EQ(hero()->health(), 85);
}
