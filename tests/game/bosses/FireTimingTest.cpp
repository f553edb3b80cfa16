// The boss factory's classes, and the fire timing the shooting bosses share: the first shot no
// earlier than the countdown allows, later ones no closer than the interval, a failed draw holding
// a shot, none once dying, and each shot leaving its boss at the boss's offset, owned by it.
#include "bosses/BossTestSupport.h"

#include <map>

#include "bosses/BossFactory.h"
#include "bosses/Devuzar.h"
#include "bosses/Dozuv.h"
#include "bosses/Golem.h"
#include "bosses/SwallowingBoss.h"
#include "bosses/TreeBoss.h"

namespace {

// Every boss of the arena, one of each, far enough ahead of the hero to stay in the world.
const char* kAllBosses =
    R"(<entity id="dozuv" type="Dozuv" x="1024" y="0"/>)"
    R"(<entity id="devuzar" type="Devuzar" x="1024" y="256"/>)"
    R"(<entity id="plant" type="GnarcissusPlant" x="1024" y="0"/>)"
    R"(<entity id="eater" type="CaveEater" x="1024" y="0"/>)"
    R"(<entity id="tree" type="TreeBoss" x="1024" y="0"/>)"
    R"(<entity id="golem" type="Golem" x="1024" y="0"/>)";

}  // namespace

TEST_F(BossTest, EachBossNameBuildsItsClassFromItsTemplate) {
  // Before a level has registered the templates, no boss can be made.
  EXPECT_EQ(BossFactory::makeBoss("golem", "g"), nullptr);
  arena(kAllBosses);
  struct Case {
    const char* id;
    bool (*isClass)(Entity*);
  };
  const Case cases[] = {
      {"dozuv", [](Entity* e) { return dynamic_cast<Dozuv*>(e) != nullptr; }},
      {"devuzar", [](Entity* e) { return dynamic_cast<Devuzar*>(e) != nullptr; }},
      {"plant", [](Entity* e) { return dynamic_cast<GnarcissusPlant*>(e) != nullptr; }},
      {"eater", [](Entity* e) { return dynamic_cast<CaveEater*>(e) != nullptr; }},
      {"tree", [](Entity* e) { return dynamic_cast<TreeBoss*>(e) != nullptr; }},
      {"golem", [](Entity* e) { return dynamic_cast<Golem*>(e) != nullptr; }},
  };
  ASSERT_EQ(world()->bosses().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Entity* b = boss<Entity>(c.id);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(c.isClass(b));
    EXPECT_EQ(b->health(), b->eTemplate()->healthMax());
    EXPECT_EQ(BossFactory::getBossFromEntity(b), b);
    EXPECT_EQ(b->currAction(), kStateIdle);
  }
}

TEST_F(BossTest, ShootingBossesKeepTheirFireTiming) {
  struct Case {
    const char* type;
    // Seconds from the start to the first attack at the earliest, and between attacks.
    double first, interval;
    // From the attack to its shot.
    double delay;
    // Where the shot leaves the boss (the odd draw's for Dozuv).
    Point offset;
  };
  const Case cases[] = {
      {"Dozuv", 3.0, 6.0, 0.0, {-50, 15}},
      {"TreeBoss", 6.0, 6.0, 0.65, {-75, -10}},
      {"Golem", 6.0, 4.0, 0.69, {-55, 37}},
  };
  const double frame = double(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    startedArena(Format(R"(<entity id="boss" type="%s" x="1024" y="0"/>)", c.type));
    Entity* b = boss<Entity>("boss");
    ASSERT_NE(b, nullptr);
    hero()->stopForBoss(b);
    // Shots pass through him: the boss is watched, not fought.
    hero()->setCurrAction(kStateInvincible);
    ASSERT_EQ(hero()->currAction(), kStateInvincibleBoss);
    // Dozuv shoots from the level's start; the others once a trigger has started them.
    if (std::string(c.type) != "Dozuv") b->setCurrAction(kStateActivate);
    // Every draw succeeds: odd, so a lemon and a rock rather than roots and a stomp.
    draws_.always(BossDraws::kOdd);

    // The shots that have appeared since the last call, with when and where they were fired.
    std::map<Projectile*, Ref<Projectile>> seen;
    std::vector<double> shotTimes;
    std::vector<Point> firedAt;
    auto look = [&](double t) {
      for (const auto& p : world()->projectiles()) {
        if (seen.count(p.get())) continue;
        seen[p.get()] = p;
        EXPECT_EQ(p->owner(), b);
        shotTimes.push_back(t);
        const Point v = p->pTemplate()->speed();
        firedAt.push_back(Point(p->position().x - v.x * p->currentAge(), p->position().y - v.y * p->currentAge()));
      }
    };
    run(c.first + 3 * c.interval + 1, look);
    ASSERT_GE(shotTimes.size(), 3u);
    EXPECT_GE(shotTimes[0] - c.delay, c.first);
    EXPECT_LE(shotTimes[0] - c.delay, c.first + 4 * frame);
    for (size_t i = 1; i < shotTimes.size(); i++) {
      EXPECT_GE(shotTimes[i] - shotTimes[i - 1], c.interval - frame / 2) << i;
      EXPECT_LE(shotTimes[i] - shotTimes[i - 1], c.interval + 4 * frame) << i;
    }
    EXPECT_NEAR(firedAt[0].x, b->position().x + c.offset.x, 0.5f);
    EXPECT_NEAR(firedAt[0].y, b->position().y + c.offset.y, 0.5f);

    // Failed draws hold the shot however long the countdown has run out...
    draws_.always(BossDraws::kFail);
    const size_t fired = shotTimes.size();
    run(c.interval + 5, look);
    EXPECT_EQ(shotTimes.size(), fired);
    // ... until one succeeds: it attacks in that frame.
    draws_.then({BossDraws::kOdd});
    run(c.delay + 4 * frame, look);
    EXPECT_EQ(shotTimes.size(), fired + 1);

    // Dying, it never attacks again, the countdown run out and every draw a success.
    run(c.interval + 1, look);
    draws_.always(BossDraws::kOdd);
    b->setCurrAction(kStateDie);
    const size_t before = shotTimes.size();
    run(1.5, look);
    EXPECT_EQ(shotTimes.size(), before);
  }
}

TEST_F(BossTest, DozuvShootsHighOrLowByTheDraw) {
  startedArena(R"(<entity id="dozuv" type="Dozuv" x="1024" y="0"/>)");
  Dozuv* d = boss<Dozuv>("dozuv");
  ASSERT_NE(d, nullptr);
  hero()->stopForBoss(d);
  for (int32_t draw : {BossDraws::kOdd, BossDraws::kZero}) {
    SCOPED_TRACE(draw);
    const size_t before = world()->projectiles().size();
    const size_t shakes = postedBy(evt::kWorldShake, d);
    d->setFireCountdown(0);
    // The fire draw, then the draw of the height.
    draws_.then({BossDraws::kOdd, draw});
    run(2 * kFrame);
    ASSERT_EQ(world()->projectiles().size(), before + 1);
    Projectile* shot = world()->projectiles().back();
    EXPECT_NEAR(shot->position().y, d->position().y + (draw % 2 ? 15 : -25), 0.01f);
    EXPECT_EQ(d->currAction(), kStateShoot);
    // Whatever centre its frames name, Dozuv turns about its own.
    EXPECT_EQ(d->customCenter(), Dozuv::kPivot);
    EXPECT_EQ(postedBy(evt::kWorldShake, d), shakes + 1);
    EXPECT_NEAR(d->fireCountdown(), d->minFireInterval(), 3 * kFrame);
  }
}
