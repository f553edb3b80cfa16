// The tree boss: untouchable before its start, a root row of eight bursting towards the hero at
// 0.2 s steps, and after its death the smoke and the removal 4.0 s later while its last roots are
// still out.
#include "bosses/BossTestSupport.h"

#include <algorithm>

#include "bosses/TreeBoss.h"
#include "effects/ParticleEffects.h"
#include "foundation/WeakRef.h"

namespace {

class TreeBossTest : public BossTest {
 public:
  TreeBoss* tree() {
    startedArena(R"(<entity id="tree" type="TreeBoss" x="768" y="0"/>)");
    TreeBoss* t = boss<TreeBoss>("tree");
    if (t) hero()->stopForBoss(t);
    return t;
  }
  // The roots that have come out so far, with the time each appeared.
  void watchRoots(TreeBoss* t, std::vector<std::pair<double, Ref<Projectile>>>& roots) {
    for (const auto& p : world()->projectiles())
      if (p->pTemplate() == t->rootTemplate() &&
          std::none_of(roots.begin(), roots.end(), [&](const auto& r) { return r.second == p; }))
        roots.emplace_back(now(), p);
  }
};

}  // namespace

TEST_F(TreeBossTest, HitsBeforeItsStartOnlyFlash) {
  TreeBoss* t = tree();
  ASSERT_NE(t, nullptr);
  const float full = t->eTemplate()->healthMax();
  for (float damage : {10.0f, full, 2 * full}) {
    SCOPED_TRACE(damage);
    t->applyDamage(damage);
    EXPECT_EQ(t->health(), full);
    EXPECT_EQ(t->currAction(), kStateHurt);
    EXPECT_FALSE(t->dead());
    // Red, and back to white, within 0.2 s.
    GLubyte least = 255;
    run(0.25, [&](double) { least = std::min({least, t->color().g, t->color().b}); });
    EXPECT_EQ(least, 0);
    EXPECT_EQ(t->color(), tlWHITE);
  }
  // Started, it takes its hits.
  t->setCurrAction(kStateActivate);
  t->applyDamage(10);
  EXPECT_EQ(t->health(), full - 10);
}

TEST_F(TreeBossTest, ARowOfEightRootsBurstsTowardsTheHero) {
  TreeBoss* t = tree();
  ASSERT_NE(t, nullptr);
  t->setCurrAction(kStateActivate);
  t->setFireCountdown(0);
  // A successful draw, then an even one: the roots.
  draws_.then({BossDraws::kZero, BossDraws::kZero});
  std::vector<std::pair<double, Ref<Projectile>>> roots;
  run(2 * kFrame);
  ASSERT_EQ(t->currAction(), kStateCrouch);
  now_ = 0;
  const size_t shakes = postedBy(evt::kWorldShake, t);
  double firstGone = -1;
  run(3, [&](double time) {
    watchRoots(t, roots);
    const auto& live = world()->projectiles();
    if (firstGone < 0 && !roots.empty() && std::find(live.begin(), live.end(), roots[0].second) == live.end())
      firstGone = time;
  });
  ASSERT_EQ(roots.size(), 8u);
  // The first 0.6 s after the choice, the others 0.2 s apart (a timer restarted from its own
  // call-back counts from the next frame).
  EXPECT_NEAR(roots[0].first, 0.6, 2.5 * kFrame);
  for (size_t k = 0; k < roots.size(); k++) {
    SCOPED_TRACE(k);
    if (k > 0) {
      EXPECT_NEAR(roots[k].first - roots[k - 1].first, 0.2, 1.5 * kFrame);
    }
    EXPECT_EQ(roots[k].second->position(), Point(t->position().x - 160 - 30 * float(k), t->position().y - 65));
    EXPECT_EQ(roots[k].second->owner(), t);
  }
  EXPECT_EQ(postedBy(evt::kWorldShake, t), shakes + 8);
  // Each step plays the ground attack; the ninth only ends the row.
  EXPECT_EQ(played(TreeBoss::kRootSound), 9u);
  EXPECT_EQ(t->rootCount(), 0);
  EXPECT_FALSE(t->isScheduled(SEL(TreeBoss::fireRoots)));
  // A root lives 0.8 s.
  EXPECT_GE(firstGone - roots[0].first, 0.8);
  EXPECT_LE(firstGone - roots[0].first, 0.8 + 2.5 * kFrame);
  EXPECT_TRUE(world()->projectiles().empty());
}

TEST_F(TreeBossTest, ADeadTreeSmokesAndGoesWhileItsRootsRunOn) {
  TreeBoss* t = tree();
  ASSERT_NE(t, nullptr);
  // Not held here: what keeps it after the world lets go of it is its own pending call-backs.
  WeakRef<TreeBoss> alive(t);
  const Point at = t->position();
  ProjectileTemplate* rootTemplate = t->rootTemplate();
  t->setCurrAction(kStateActivate);
  t->setFireCountdown(0);
  draws_.then({BossDraws::kZero, BossDraws::kZero});
  std::vector<std::pair<double, Ref<Projectile>>> roots;
  auto watch = [&] {
    for (const auto& p : world()->projectiles())
      if (p->pTemplate() == rootTemplate &&
          std::none_of(roots.begin(), roots.end(), [&](const auto& r) { return r.second == p; }))
        roots.emplace_back(now(), p);
  };
  ASSERT_TRUE(runUntil([&] {
    watch();
    return roots.size() == 3;
  }, 2));
  // Beaten with a root out and the row half done.
  t->applyDamage(t->health());
  ASSERT_EQ(t->currAction(), kStateDie);
  EXPECT_EQ(events().strings(evt::kUnlockAchievement, key::kAchievement), std::vector<std::string>{"86993"});
  now_ = 0;
  double smokedAt = -1, removedAt = -1;
  run(4.5, [&](double time) {
    watch();
    for (const auto& child : world()->children())
      if (auto* smoke = dynamic_cast<SmokeEffect*>(child.get()); smoke && smokedAt < 0) {
        smokedAt = time;
        EXPECT_EQ(smoke->scale(), 2.5f);
        EXPECT_EQ(smoke->position(), at);
      }
    if (removedAt < 0 && world()->bosses().empty()) removedAt = time;
  });
  EXPECT_EQ(roots.size(), 8u);
  // Counted from its first frame in the die state; the world's next pass removes it.
  EXPECT_GE(smokedAt, 3.5);
  EXPECT_LE(smokedAt, 3.5 + 4.5 * kFrame);
  EXPECT_GE(removedAt, 4.0);
  EXPECT_LE(removedAt, 4.0 + 4.5 * kFrame);
  // The hero walks on.
  EXPECT_EQ(hero()->targetBoss(), nullptr);
  EXPECT_EQ(hero()->currAction(), kStateWalk);
  // Out of the world, the tree lives on in the removals it booked in every frame of its death;
  // the last of them lets it go.
  ASSERT_NE(alive.get(), nullptr);
  EXPECT_EQ(alive->parent(), nullptr);
  events().clear();  // recorded events keep their senders
  run(4.2);
  EXPECT_EQ(alive.get(), nullptr);
}
