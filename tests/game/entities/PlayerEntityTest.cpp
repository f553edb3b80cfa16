// The hero: falling off ledges and landing, death in a pit, the hurt drain, the boss stand-off,
// bounces, the lock and his shot.
#include <cfloat>

#include "entities/EntityTestSupport.h"
#include "common/Events.h"
#include "foundation/AutoreleasePool.h"
#include "support/EventRecorder.h"

// The ledge at height 400 ends at x 100 and the hero starts 10 points short of its end. The frame
// counter carries on into the landing loop, so both loops together stay under 200 frames.
TEST_F(EntityTest, HeroWalksOffALedgeFallsAndLandsOnTheNextOne) {
  world_->addLedge(400, 0, 100);
  PlayerEntity* hero = makeHero(Point(90, 400));
  hero->setCurrAction(kStateWalk);
  int frames = 0;
  while (hero->currAction() == kStateWalk && frames++ < 60) hero->update(kFrame);
  ASSERT_EQ(hero->currAction(), kStateFly);
  EXPECT_EQ(hero->currSpeed().y, 0);  // falling: he drops from rest
  // The first step of the fall adds one frame of 600 points per second squared of gravity to a
  // fall that began at rest.
  hero->update(kFrame);
  EXPECT_FLOAT_EQ(hero->currSpeed().y, -600 * kFrame);
  float lowest = hero->position().y;
  // lowest tracks the deepest point reached, so sinking below the ledge and being pushed back up
  // would still fail the check below.
  while (hero->currAction() == kStateFly && frames++ < 200) {
    hero->update(kFrame);
    lowest = std::min(lowest, hero->position().y);
  }
  EXPECT_EQ(hero->currAction(), kStateWalk);
  EXPECT_EQ(hero->position().y, ScrollingWorld::kGroundLevel);
  EXPECT_EQ(lowest, ScrollingWorld::kGroundLevel);  // never through the ledge
  // Landing restores the walking speed of 60 points a second along x and clears the vertical
  // speed.
  EXPECT_EQ(hero->currSpeed(), Point(60, 0));
  EXPECT_FALSE(hero->dead());
}

// Two ground ledges leave a gap from x 200 to 400. Starting at x 190, the hero walks into it and
// falls for the rest of the 120 frames.
TEST_F(EntityTest, HeroFallingIntoAPitDiesOnceUnlessAllowedThrough) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    EventRecorder deaths({evt::kVondrelDied});
    // The ledges are cleared each round so the second pass starts from the same two ledges, not
    // four.
    world_->clearLedges();
    world_->addLedge(ScrollingWorld::kGroundLevel, -100, 200);
    world_->addLedge(ScrollingWorld::kGroundLevel, 400, 1000);
    PlayerEntity* hero = makeHero(Point(190, 320));
    // With the fall allowed, he goes below ground level without dying and without a death notice.
    // Without it, he dies once with one notice, and he keeps flying either way.
    hero->setAllowFallThroughGround(allowed);
    hero->setCurrAction(kStateWalk);
    for (int i = 0; i < 120; i++) hero->update(kFrame);
    EXPECT_LT(hero->position().y, ScrollingWorld::kGroundLevel);
    EXPECT_EQ(hero->dead(), !allowed);
    EXPECT_EQ(deaths.count(evt::kVondrelDied), allowed ? 0u : 1u);
    EXPECT_EQ(hero->currAction(), kStateFly);
  }
}

TEST_F(EntityTest, HurtDrainsTheEnemysDamageOverAThirdOfASecond) {
  EventRecorder bars({evt::kHudUpdateHealthBar});
  PlayerEntity* hero = makeHero(Point(50, 320));
  hero->setCurrAction(kStateHurt);
  // The drain posts no health-bar notice and leaves the vertical speed at zero, as the checks
  // after it show.
  hero->setCollidingDamage(10);
  for (int i = 0; i < 10; i++) hero->update(kFrame);
  EXPECT_NEAR(hero->health(), 95, 1e-4);
  for (int i = 0; i < 15; i++) hero->update(kFrame);
  EXPECT_NEAR(hero->health(), 90, 1e-4);  // 20 frames of 0.5, then nothing is left to drain
  EXPECT_EQ(bars.count(evt::kHudUpdateHealthBar), 0u);
  EXPECT_EQ(hero->currSpeed().y, 0);

  // A hit that takes him to exactly 0 kills; the notice comes once.
  EventRecorder deaths({evt::kVondrelDied});
  // From 90, a hit of 40 leaves 50 and one of 50 leaves exactly 0, which kills. The hit of 5 after
  // death still posts a health-bar notice, making three, but no second death notice.
  hero->applyDamage(40);
  hero->applyDamage(50);
  EXPECT_EQ(hero->currAction(), kStateDie);
  EXPECT_TRUE(hero->dead());
  hero->applyDamage(5);
  EXPECT_EQ(deaths.count(evt::kVondrelDied), 1u);
  ASSERT_EQ(bars.count(evt::kHudUpdateHealthBar), 3u);
  // The last bar notice carries the maximum health, 100.
  EXPECT_EQ(bars.last(evt::kHudUpdateHealthBar)->userInfo().floatForKey("max"), 100);
}

TEST_F(EntityTest, HeroStandsOffAgainstABossAndUsesTheBossVariants) {
  EventRecorder timers({evt::kHudStopTimeTimer});
  EntityTemplate* bearType = makeTemplate("Bear", kEntityBoss, {animation("idle")});
  Entity* bear = place(Entity::entityWithTemplate(bearType, "bear"), Point(300, 320));
  PlayerEntity* hero = makeHero(Point(100, 320));

  // Before any boss is set, stop time keeps its own state and starts no HUD timer.
  hero->setCurrAction(kStateFreezeTime);
  EXPECT_EQ(hero->currAction(), kStateFreezeTime);
  EXPECT_EQ(timers.count(evt::kHudStopTimeTimer), 0u);

  hero->setPosition(Point(100, 350));
  hero->stopForBoss(bear);
  // The position is set again after stopForBoss, so the snap to ground level must come from
  // setCurrAction. That call also turns the requested walk into idle with no x speed.
  hero->setPosition(Point(100, 350));
  hero->setCurrAction(kStateWalk);
  EXPECT_EQ(hero->currAction(), kStateIdle);
  EXPECT_EQ(hero->position().y, ScrollingWorld::kGroundLevel);
  EXPECT_EQ(hero->currSpeed().x, 0);  // though idle has a speed of its own
  // distToBoss is the hero's x less the boss's: 100 - 300 = -200.
  EXPECT_FLOAT_EQ(hero->distToBoss(), -200);

  struct Case {
    int asked, got;
  };
  // With a boss set, each of these requested states is swapped for its boss variant.
  for (Case c : {Case{kStateCrouch, kStateCrouchBoss}, Case{kStateInvincible, kStateInvincibleBoss},
                 Case{kStateFreezeTime, kStateFreezeTimeBoss}}) {
    SCOPED_TRACE(c.asked);
    hero->setCurrAction(c.asked);
    EXPECT_EQ(hero->currAction(), c.got);
  }
  // Of the three, only the boss variant of stop time posts the HUD timer notice, with 2.5 seconds,
  // and plays the stop-time sound.
  ASSERT_EQ(timers.count(evt::kHudStopTimeTimer), 1u);
  EXPECT_EQ(timers.last(evt::kHudStopTimeTimer)->userInfo().floatForKey("time"), 2.5f);
  EXPECT_EQ(sound_.calls.back(), "playEffect Sounds/Vondrel/freezetime.caf");
  // Shots hit only while he stays a collider: before a boss the shoot state keeps him one.
  hero->setCurrAction(kStateShoot);
  EXPECT_TRUE(hero->isCollider());

  hero->setPosition(Point(400, 320));
  // At x 400 the hero stands past the boss at 300. Turning to it makes his x scale negative and
  // sends his shot the other way at -300.
  hero->turnToBoss();
  EXPECT_LT(hero->scaleX(), 0);
  EXPECT_EQ(hero->projTemplate()->speed(), Point(-300, 0));
}

TEST_F(EntityTest, HeroResumesAfterHisBossExceptDevuzar) {
  EntityTemplate* bearType = makeTemplate("Bear", kEntityBoss, {animation("idle")});
  EntityTemplate* devuzarType = makeTemplate("Devuzar", kEntityBoss, {animation("idle")});
  Entity* bear = place(Entity::entityWithTemplate(bearType, "bear"), Point(300, 320));
  Entity* other = place(Entity::entityWithTemplate(bearType, "other"), Point(300, 320));
  Entity* devuzar = nullptr;
  {
    AutoreleasePool pool;  // the world's reference is the only one left
    devuzar = place(Entity::entityWithTemplate(devuzarType, "devuzar"), Point(300, 320));
  }
  PlayerEntity* hero = makeHero(Point(400, 320));

  hero->stopForBoss(bear);
  hero->turnToBoss();
  // Resuming after a boss other than his target changes nothing: the target stays and idle stays
  // the override.
  hero->resumeAfterBoss(other);
  EXPECT_EQ(hero->targetBoss(), bear);
  EXPECT_EQ(hero->actionOverride(), kStateIdle);
  // Resuming after his own target clears it and sets him walking. It also faces him forward,
  // returns his shot to +300 along x and resets the boss distance to FLT_MAX.
  hero->resumeAfterBoss(bear);
  EXPECT_EQ(hero->targetBoss(), nullptr);
  EXPECT_EQ(hero->currAction(), kStateWalk);
  EXPECT_GT(hero->scaleX(), 0);
  EXPECT_EQ(hero->projTemplate()->speed(), Point(300, 0));
  EXPECT_EQ(hero->distToBoss(), FLT_MAX);

  // A boss from the Devuzar template stays the target after resumeAfterBoss. Walk becomes the
  // override while the hero stays idle.
  hero->stopForBoss(devuzar);
  hero->resumeAfterBoss(devuzar);
  EXPECT_EQ(hero->targetBoss(), devuzar);  // held for the ending
  EXPECT_EQ(hero->actionOverride(), kStateWalk);
  EXPECT_EQ(hero->currAction(), kStateIdle);

  // A boss the world has let go of is no target any more.
  world_->addBoss(devuzar);
  world_->removeEntity(devuzar);
  EXPECT_EQ(hero->targetBoss(), nullptr);
  EXPECT_EQ(hero->distToBoss(), FLT_MAX);
}

TEST_F(EntityTest, EighthBounceWhileFallingUnlocksTheAchievement) {
  EventRecorder achievements({evt::kUnlockAchievement});
  PlayerEntity* hero = makeHero(Point(100, 400));
  hero->setBouncing(true);
  // Each round sets a downward speed before requesting flight while bouncing, so each round counts
  // one bounce. That makes nine in all, with two achievement unlock notices across them.
  for (int i = 0; i < 9; i++) {
    hero->setCurrSpeed(Point(60, -100));
    hero->setCurrAction(kStateFly);
  }
  EXPECT_EQ(hero->bounces(), 9);
  ASSERT_EQ(achievements.count(evt::kUnlockAchievement), 2u);
  EXPECT_EQ(achievements.last(evt::kUnlockAchievement)->userInfo().stringForKey("achievement"), "87383");
  EXPECT_EQ(hero->numberOfRunningActions(), 2);  // the spin beside the animation
  // Going up does not count; a change without bouncing starts the count again.
  hero->setCurrSpeed(Point(60, 100));
  hero->setCurrAction(kStateFly);
  EXPECT_EQ(hero->bounces(), 9);
  hero->setBouncing(false);
  // A walk request with bouncing off also puts the rotation back to 0.
  hero->setCurrAction(kStateWalk);
  EXPECT_EQ(hero->bounces(), 0);
  EXPECT_EQ(hero->rotation(), 0);
}

TEST_F(EntityTest, LockedHeroWaitsForTheUnlock) {
  PlayerEntity* hero = makeHero(Point(100, 320));
  hero->setCurrAction(kStateWalk);
  // While he is locked, damage still comes off his health, but the hurt request is held as the
  // locked state. Unlocking returns him to walk, the state he was in before the lock.
  hero->lockEntity();
  hero->applyDamage(10);
  hero->setCurrAction(kStateHurt);
  EXPECT_EQ(hero->currAction(), kStateLocked);
  EXPECT_FLOAT_EQ(hero->health(), 90);
  hero->unlockEntity();
  EXPECT_EQ(hero->currAction(), kStateWalk);
}

TEST_F(EntityTest, HerosShotTemplate) {
  PlayerEntity* hero = makeHero(Point(100, 320));
  ProjectileTemplate* shot = hero->projTemplate();
  // The hero's shot is an 18 by 18 rect moving right at 300. It hits enemies and bosses for 10,
  // lives 2 seconds, and has a 10 by 10 collision box and a one-frame animation.
  EXPECT_EQ(shot->rect(), Rect(0, 0, 18, 18));
  EXPECT_EQ(shot->speed(), Point(300, 0));
  EXPECT_EQ(shot->getCollidableTypes(), (std::vector<int>{kEntityEnemy, kEntityBoss}));
  EXPECT_EQ(shot->damage(), 10);
  EXPECT_EQ(shot->age(), 2.0f);
  EXPECT_EQ(shot->collisionEmitter(), "ShootExplosion");
  EXPECT_EQ(shot->emitterEffect(), "ShootTrail");
  EXPECT_EQ(shot->collisionSize(), Size(10, 10));
  ASSERT_NE(shot->anim(), nullptr);
  EXPECT_EQ(shot->anim()->frames().size(), 1u);
  // Shooting keeps him out of enemy collisions away from a boss.
  hero->setCurrAction(kStateShoot);
  EXPECT_FALSE(hero->isCollider());
  hero->setCurrAction(kStateWalk);
  EXPECT_TRUE(hero->isCollider());
}
