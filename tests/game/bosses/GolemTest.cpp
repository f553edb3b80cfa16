// The golem: the stomp's rumble until its follow-up state, the minion dropped from 500 points up,
// and its death: the defeat recorded, the achievement, fireworks and rumble, and the removal 3.3 s
// later.
#include "bosses/BossTestSupport.h"

#include "bosses/Golem.h"
#include "effects/ParticleEffects.h"
#include "foundation/Log.h"

namespace {

class GolemTest : public BossTest {
 public:
  Golem* golem() {
    startedArena(R"(<entity id="golem" type="Golem" x="768" y="0"/>)");
    Golem* g = boss<Golem>("golem");
    if (g) hero()->stopForBoss(g);
    return g;
  }
  // Starts a stomp in the next frame.
  void stomp(Golem* g) {
    g->setFireCountdown(0);
    draws_.then({BossDraws::kZero, BossDraws::kZero});
    run(2 * kFrame);
  }
  // The times of the golem's shakes within `seconds`.
  std::vector<double> shakesWithin(Golem* g, double seconds) {
    std::vector<double> at;
    size_t seen = postedBy(evt::kWorldShake, g);
    run(seconds, [&](double t) {
      const size_t n = postedBy(evt::kWorldShake, g);
      for (; seen < n; seen++) at.push_back(t);
    });
    return at;
  }
};

}  // namespace

TEST_F(GolemTest, AStompRumblesUntilItsFollowUpAndDropsACrab) {
  Golem* g = golem();
  ASSERT_NE(g, nullptr);
  g->setCurrAction(kStateActivate);
  LogCapture log;
  stomp(g);
  ASSERT_EQ(g->currAction(), kStateCrouch);
  EXPECT_TRUE(g->invincible());
  EXPECT_GT(log.count("after setCurrAction"), 0u);
  now_ = 0;
  const size_t rumbles = played(Golem::kRumbleSound);
  const std::vector<double> shakes = shakesWithin(g, 3);
  // Every 0.2 s until the stomp's follow-up (1.5 s on) stops it.
  ASSERT_EQ(shakes.size(), 7u);
  for (size_t k = 0; k < shakes.size(); k++) EXPECT_NEAR(shakes[k], 0.2 * double(k + 1), 2.5 * kFrame) << k;
  EXPECT_EQ(played(Golem::kRumbleSound), rumbles + 7);
  EXPECT_FALSE(g->invincible());

  const Notification* drop = events().last(evt::kSpawnEntity);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->object(), g);
  EXPECT_EQ(drop->userInfo().stringForKey(key::kName), "Crystal Crab");
  EXPECT_EQ(drop->userInfo().floatForKey(key::kX), g->position().x + 20);
  EXPECT_EQ(drop->userInfo().floatForKey(key::kY), g->position().y + 500);
  EXPECT_EQ(drop->userInfo().intForKey(key::kAction), kStateFly);
  // The crab falls from up there onto the ground and walks.
  ASSERT_EQ(world()->enemies().size(), 1u);
  Entity* crab = world()->enemies()[0];
  EXPECT_EQ(crab->eTemplate()->name(), "Crystal Crab");
  ASSERT_TRUE(runUntil([crab] { return crab->currAction() == kStateWalk; }, 2));
  EXPECT_EQ(crab->position().y, ScrollingWorld::kGroundLevel);
}

TEST_F(GolemTest, ItsDeathIsRecordedAndItBurstsAndRumblesUntilItGoes) {
  struct Case {
    const char* name;
    bool inAStomp;
    // The rumble's pace after the death.
    double rumble;
  };
  for (const Case c : {Case{"standing", false, 0.1}, Case{"in a stomp", true, 0.2}}) {
    SCOPED_TRACE(c.name);
    Golem* g = golem();
    ASSERT_NE(g, nullptr);
    Ref<Golem> keep(g);
    g->setCurrAction(kStateActivate);
    if (c.inAStomp) stomp(g);
    g->applyDamage(g->health());
    ASSERT_EQ(g->currAction(), kStateDie);
    EXPECT_TRUE(profile()->defeatedBossAlready(Golem::kDefeatedBoss));
    EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement), std::vector<std::string>{"188173"});
    now_ = 0;
    size_t fireworks = 0;
    double removedAt = -1;
    const std::vector<double> shakes = shakesWithin(g, 3.25);
    for (const auto& child : world()->children()) fireworks += dynamic_cast<Fireworks*>(child.get()) ? 1 : 0;
    // A burst every frame.
    EXPECT_GE(fireworks, size_t(3.2 / double(kFrame)));
    ASSERT_GE(shakes.size(), 3u);
    EXPECT_NEAR((shakes.back() - shakes.front()) / double(shakes.size() - 1), c.rumble, 0.01);
    run(0.2, [&](double t) {
      if (removedAt < 0 && world()->bosses().empty()) removedAt = t;
    });
    // Its first frame in the die state books the removal; the world's next pass carries it out.
    EXPECT_GE(removedAt, 3.3);
    EXPECT_LE(removedAt, 3.3 + 4.5 * kFrame);
    profile()->initializeStatsStoryMode();
  }
}
