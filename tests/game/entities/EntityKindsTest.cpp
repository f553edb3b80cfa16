// Enemies, flyers, pickups and statics: their per-frame rules.
#include "entities/EntityTestSupport.h"
#include "effects/ParticleEffects.h"

namespace {
const char* kWalkLeft = R"(<movespeed x="-60" y="0"/>)";
}  // namespace

TEST_F(EntityTest, EnemyWalksOffLedgesLandsLowerAndDiesInPits) {
  // A ledge it walks off to the left, a lower one it lands on, then a gap before the ground.
  world_->clearLedges();
  world_->addLedge(400, 150, 300);
  world_->addLedge(350, 120, 150);
  world_->addLedge(ScrollingWorld::kGroundLevel, 0, 60);
  EntityTemplate* t = makeTemplate("Crab", kEntityEnemy,
                                   {animation("idle"), animation("walk", kWalkLeft), animation("fly", kWalkLeft),
                                    animation("die")});
  auto* lander = place(EnemyEntity::enemyWithTemplate(t, "lander"), Point(160, 400), kStateWalk);
  auto* faller = place(EnemyEntity::enemyWithTemplate(t, "faller"), Point(160, 400), kStateWalk);

  int frames = 0;
  while (lander->currAction() == kStateWalk && frames++ < 60) lander->update(kFrame);
  ASSERT_EQ(lander->currAction(), kStateFly);
  EXPECT_EQ(lander->currSpeed().y, 0);
  while (lander->currAction() == kStateFly && frames++ < 200) lander->update(kFrame);
  EXPECT_EQ(lander->currAction(), kStateWalk);
  EXPECT_EQ(lander->position().y, 350);

  // The other walks on past the lower ledge, over the gap, and drops below the ground: dead, but
  // it goes on falling until the world drops it.
  for (int i = 0; i < 120; i++) faller->update(kFrame);
  EXPECT_TRUE(faller->dead());
  EXPECT_EQ(faller->currAction(), kStateFly);
  EXPECT_LT(faller->position().y, ScrollingWorld::kGroundLevel);
  EXPECT_FALSE(faller->flagDeleted());

  // Dying, it no longer collides; ending, it goes with a puff of smoke.
  lander->setCurrAction(kStateDie);
  lander->update(kFrame);
  EXPECT_FALSE(lander->isCollider());
  size_t children = world_->children().size();
  lander->setCurrAction(kStateEnd);
  lander->update(kFrame);
  lander->update(kFrame);
  EXPECT_TRUE(lander->flagDeleted());
  ASSERT_EQ(world_->children().size(), children + 1);
  TesselNode* smoke = world_->children().back();
  EXPECT_NE(dynamic_cast<SmokeEffect*>(smoke), nullptr);
  EXPECT_EQ(smoke->zOrder(), 50);
  EXPECT_EQ(smoke->position(), lander->position());
}

TEST_F(EntityTest, FlyerSwoopsWithin166PointsOfTheHero) {
  PlayerEntity* hero = makeHero(Point(100, 320));
  EntityTemplate* t = makeTemplate("Bat", kEntityFlyer,
                                   {animation("idle"), animation("fly", R"(<movespeed x="-30" y="0"/>)"),
                                    animation("jump", R"(<movespeed x="-60" y="-200"/>)"),
                                    animation("walk", kWalkLeft), animation("die")});
  struct Case {
    float x;
    int state;
  };
  for (Case c : {Case{300, kStateFly}, Case{265, kStateJump}, Case{60, kStateJump}}) {
    SCOPED_TRACE(c.x);
    auto* bat = place(FlyingEntity::flyerWithTemplate(t, "bat"), Point(c.x, 420), kStateFly);
    bat->update(kFrame);
    EXPECT_EQ(bat->currAction(), c.state);
  }
  // The swoop pulls upwards while it dives, and it walks where it lands.
  auto* bat = place(FlyingEntity::flyerWithTemplate(t, "bat"), Point(200, 420), kStateJump);
  bat->update(kFrame);
  EXPECT_FLOAT_EQ(bat->currSpeed().y, -200 + 80 * kFrame);
  for (int i = 0; i < 200 && bat->currAction() == kStateJump; i++) bat->update(kFrame);
  EXPECT_EQ(bat->currAction(), kStateWalk);
  EXPECT_EQ(bat->position().y, ScrollingWorld::kGroundLevel);
  bat->setCurrAction(kStateDie);
  bat->update(kFrame);
  EXPECT_TRUE(bat->flagDeleted());
  (void)hero;
}

TEST_F(EntityTest, SteppedPickupReportsABounceAsIdleButKeepsItsAnimation) {
  EntityTemplate* t = makeTemplate("Power Orb", kEntityPickup, {animation("idle"), animation("bounce")});
  t->setValue(3);
  auto* orb = place(PickupEntity::pickupWithTemplate(t, "orb"), Point(100, 340), kStateBounce);
  EXPECT_FALSE(orb->pickedUp());
  Action* bounce = orb->currState()->action();
  orb->update(kFrame);
  EXPECT_EQ(orb->currAction(), kStateIdle);
  EXPECT_EQ(orb->currState(), orb->state(kStateBounce));
  EXPECT_EQ(orb->numberOfRunningActions(), 1);
  EXPECT_EQ(bounce->target(), orb);
}

TEST_F(EntityTest, StaticGoesAtItsEnd) {
  EntityTemplate* t = makeTemplate("Rock", kEntityStatic, {animation("idle", R"(<deleteme delay="0.25"/>)")});
  auto* rock = place(StaticEntity::staticWithTemplate(t, "ground"), Point(100, 320));
  world_->addStatic(rock);
  EXPECT_EQ(world_->getStaticByID("ground"), rock);
  EXPECT_EQ(world_->getStaticByID("Ground"), nullptr);
  rock->update(0.125f);
  rock->update(0.125f);
  EXPECT_FALSE(rock->flagDeleted());
  rock->update(0.125f);  // the state ends in this step; the next flags it
  EXPECT_EQ(rock->currAction(), kStateEnd);
  rock->update(0.125f);
  EXPECT_TRUE(rock->flagDeleted());
}
