// Power requests: which of the hero's states allow which power, the points spent (one, none for
// an infinite power), what a refusal reports, and the shot that follows a shoot request.
#include "world/WorldTestSupport.h"

#include <algorithm>

namespace {

const char* const kPushed[kPowerCount] = {evt::kInvincibilityPushed, evt::kDuckPushed, evt::kJumpPushed,
                                          evt::kShootPushed, evt::kFreezeTimePushed};

}  // namespace

TEST_F(WorldTest, PowerRequestsByStateAndPoints) {
  profile()->powerUps().push_back("Endless Quiver");
  profile()->initializeStatsStoryMode();
  ScrollingWorld* w = walking("");
  struct Case {
    const char* name;
    int state;
    int power;
    float points;
    bool accepted;
    int newState;
  };
  const Case cases[] = {
      {"one point is enough", kStateWalk, kPowerJump, 1.0f, true, kStateJump},
      {"less is not", kStateWalk, kPowerJump, 0.99f, false, kStateWalk},
      {"infinite", kStateWalk, kPowerShoot, 0, true, kStateShoot},
      {"idle allows all", kStateIdle, kPowerInvincibility, 3, true, kStateInvincible},
      {"run allows all", kStateRun, kPowerDuck, 3, true, kStateCrouch},
      {"no duck while sneaking", kStateSneak, kPowerDuck, 3, false, kStateSneak},
      {"but a jump", kStateSneak, kPowerJump, 3, true, kStateJump},
      {"no duck while crouching before a boss", kStateCrouchBoss, kPowerDuck, 3, false, kStateCrouchBoss},
      {"a shot in flight", kStateFly, kPowerShoot, 0, true, kStateShoot},
      {"nothing else in flight", kStateFly, kPowerInvincibility, 3, false, kStateFly},
      {"nothing while hurt", kStateHurt, kPowerJump, 3, false, kStateHurt},
      {"nothing while shooting", kStateShoot, kPowerStopTime, 3, false, kStateShoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero()->setCurrAction(c.state);
    ASSERT_EQ(hero()->currAction(), c.state);
    profile()->setAbilityPoints(c.power, c.points);
    button_->setScale(1);
    events().clear();
    sound_.calls.clear();
    const float before = profile()->getAbilityPoints(c.power);
    push(kPushed[c.power]);
    EXPECT_EQ(hero()->currAction(), c.newState);
    if (c.accepted) {
      EXPECT_FLOAT_EQ(button_->scaleX(), 0.8f);
      EXPECT_EQ(events().count(evt::kHudUpdate), 1u);
      EXPECT_EQ(events().count(evt::kPzlPowerUnavailable), 0u);
      // One point spent, shown too; an infinite power stays infinite.
      const float after = profile()->powerIsInfinite(c.power) ? -1.0f : before - 1;
      EXPECT_FLOAT_EQ(profile()->getAbilityPoints(c.power), after);
      EXPECT_FLOAT_EQ(profile()->getDisplayAbility(c.power), after);
    } else {
      EXPECT_FLOAT_EQ(button_->scaleX(), 1);
      EXPECT_FLOAT_EQ(profile()->getAbilityPoints(c.power), before);
      ASSERT_EQ(events().count(evt::kPzlPowerUnavailable), 1u);
      EXPECT_EQ(events().last(evt::kPzlPowerUnavailable)->userInfo().objectForKey(key::kPowerButton), button_.get());
      EXPECT_EQ(sound_.calls, std::vector<std::string>{"playEffect Sounds/bounce.caf"});
    }
  }
  EXPECT_TRUE(profile()->powerIsInfinite(kPowerShoot));
  (void)w;
}

TEST_F(WorldTest, RefusalsThatReportNothing) {
  ScrollingWorld* w = walking("");
  profile()->setAbilityPoints(kPowerJump, 5);
  // A request without a button (the HUD's tutorial box) is refused in silence.
  hero()->setCurrAction(kStateHurt);
  push(evt::kJumpPushed, false);
  // So is one for a locked power, one while locked in a boss's grip, and one while the board shuffles.
  hero()->setCurrAction(kStateWalk);
  profile()->lockPower(kPowerJump);
  push(evt::kJumpPushed);
  profile()->unlockPower(kPowerJump);
  hero()->lockEntity();
  EXPECT_FALSE(w->useAbilityPoints(kPowerJump));
  hero()->unlockEntity();
  EXPECT_EQ(events().count(evt::kPzlPowerUnavailable), 0u);
  EXPECT_EQ(std::count(sound_.calls.begin(), sound_.calls.end(), "playEffect Sounds/bounce.caf"), 0);
  EXPECT_FLOAT_EQ(profile()->getAbilityPoints(kPowerJump), 5);
  EXPECT_TRUE(w->useAbilityPoints(kPowerJump));
}

TEST_F(WorldTest, AShootRequestFiresOneShotLater) {
  ScrollingWorld* w = walking(R"(<entity id="b" type="Beetle" x="600"/>)");
  profile()->setAbilityPoints(kPowerShoot, 2);
  profile()->setProjectilesFired(998);
  push(evt::kShootPushed);
  seconds(0.38);
  EXPECT_TRUE(w->projectiles().empty());
  frames(3);
  ASSERT_EQ(w->projectiles().size(), 1u);
  Projectile* shot = w->projectiles()[0];
  EXPECT_EQ(profile()->projectilesFired(), 999);
  EXPECT_EQ(events().count(evt::kUnlockAchievement), 0u);
  // From before the hero, at his feet' height, moving right.
  EXPECT_GT(shot->position().x, hero()->position().x + 50);
  EXPECT_EQ(shot->position().y, hero()->position().y);

  // The 1000th shot earns the achievement, the 1001st does not.
  stepUntil([&] { return hero()->currAction() == kStateWalk; }, 2);
  push(evt::kShootPushed);
  seconds(0.5);
  EXPECT_EQ(profile()->projectilesFired(), 1000);
  ASSERT_EQ(events().count(evt::kUnlockAchievement), 1u);
  EXPECT_EQ(events().last(evt::kUnlockAchievement)->userInfo().stringForKey(key::kAchievement), "87373");
  stepUntil([&] { return hero()->currAction() == kStateWalk; }, 2);
  profile()->setAbilityPoints(kPowerShoot, 1);
  push(evt::kShootPushed);
  seconds(0.5);
  EXPECT_EQ(profile()->projectilesFired(), 1001);
  EXPECT_EQ(events().count(evt::kUnlockAchievement), 1u);
  // The first shot reaches the beetle and kills it; the others fly on.
  EXPECT_TRUE(stepUntil([&] { return enemy("b") == nullptr || enemy("b")->dead(); }, 1));
}

TEST_F(WorldTest, AHeroFacingLeftShootsFromHisLeft) {
  ScrollingWorld* w = walking("");
  hero()->setScaleX(-hero()->scaleX());
  w->fireProjectile(0);
  ASSERT_EQ(w->projectiles().size(), 1u);
  EXPECT_NEAR(w->projectiles()[0]->position().x, hero()->position().x - 60, 1e-3);
}
