// The entity base: movement, timed transitions, missing states, damage, the lock, the end state,
// and the collision box and test.
#include <cmath>

#include "entities/EntityTestSupport.h"
#include "common/Events.h"
#include "support/EventRecorder.h"

namespace {
// Hurt passes to walk after half a second. Four kStep steps bring the timer to exactly 0.
const char* kHurtToWalk = R"(<transition to="walk" time="0.5"/>)";
// A step that binary floats hold exactly, so timers reach exactly 0.
constexpr float kStep = 0.125f;
}  // namespace

// Speed moves an entity only when its magnitude is above 1. Smaller speeds still mark it dirty.
TEST_F(EntityTest, SpeedMovesOnlyAboveMagnitudeOne) {
  struct Case {
    Point speed;
    float moved;
  };
  // (0.6, 0.8) has magnitude exactly 1 and stays put. 1.01 moves by 1.01 times the frame length.
  const Case cases[] = {{Point(1, 0), 0}, {Point(0, -1), 0}, {Point(0.6f, 0.8f), 0}, {Point(1.01f, 0), 1.01f * kFrame}};
  EntityTemplate* t = makeTemplate("Mover", kEntityEnemy, {animation("idle")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed.x);
    Entity* e = place(Entity::entityWithTemplate(t, "m"), Point(0, 320));
    e->setCurrSpeed(c.speed);
    e->update(kFrame);
    EXPECT_EQ(e->position().x, c.moved);
    EXPECT_TRUE(e->dirty());
  }
}

TEST_F(EntityTest, TimedTransitionTakesTheNextStateWithItsSpeedAndTimer) {
  EntityTemplate* t = makeTemplate("Walker", kEntityEnemy,
                                   {animation("idle"), animation("hurt", kHurtToWalk),
                                    animation("walk", R"(<movespeed x="-40" y="0"/><transition to="run" time="3"/>)")});
  Entity* e = place(Entity::entityWithTemplate(t, "w"), Point(100, 320), kStateHurt);
  // Four steps take the 0.5 timer to exactly 0. The transition fires only once the timer drops
  // below zero.
  for (int i = 0; i < 4; i++) e->update(kStep);
  EXPECT_EQ(e->currAction(), kStateHurt);  // at 0, not yet below
  e->update(kStep);
  EXPECT_EQ(e->currAction(), kStateWalk);
  EXPECT_EQ(e->currSpeed(), Point(-40, 0));
  // The timer comes from the walk state's own transition of 3 seconds.
  EXPECT_EQ(e->transitionTimer(), 3);
  // Its own copy of the state, not the template's.
  EXPECT_NE(e->currState(), t->getState(kStateWalk));
  // The copied state points back at the entity that owns it.
  EXPECT_EQ(e->currState()->myEntity(), e);
  // A state without a transition never changes by itself.
  e->setCurrAction(kStateIdle);
  // Ten seconds of frames with no transition in idle.
  for (int i = 0; i < 600; i++) e->update(kFrame);
  EXPECT_EQ(e->currAction(), kStateIdle);
}

TEST_F(EntityTest, MissingStatesFallBackToIdleOrKeepTheState) {
  EntityTemplate* withIdle = makeTemplate("WithIdle", kEntityEnemy, {animation("idle"), animation("walk")});
  EntityTemplate* noIdle = makeTemplate("NoIdle", kEntityEnemy, {animation("walk")});
  Entity* a = place(Entity::entityWithTemplate(withIdle, "a"), Point(0, 320), kStateWalk);
  // Jump is missing, so the entity takes idle instead. Asking a second time gives the same result.
  a->setCurrAction(kStateJump);
  EXPECT_EQ(a->currAction(), kStateIdle);
  a->setCurrAction(kStateJump);
  EXPECT_EQ(a->currAction(), kStateIdle);
  Entity* b = place(Entity::entityWithTemplate(noIdle, "b"), Point(0, 320), kStateWalk);
  Action* walking = b->currState()->action();
  // With neither jump nor idle, the entity keeps walk and does not restart its animation. The same
  // Action object stays running.
  b->setCurrAction(kStateJump);
  EXPECT_EQ(b->currAction(), kStateWalk);
  EXPECT_EQ(b->currState()->action(), walking);
  // Before its first state such an entity shows nothing and runs nothing.
  Entity* c = place(Entity::entityWithTemplate(noIdle, "c"), Point(0, 320), kStateJump);
  // -1 marks that no state has been taken yet. Updating in that state must not fail.
  EXPECT_EQ(c->currAction(), -1);
  EXPECT_EQ(c->numberOfRunningActions(), 0);
  c->update(kFrame);
}

TEST_F(EntityTest, DamageHurtsThenKillsAtZero) {
  // Records every spawn-particle event raised during the test.
  EventRecorder spawns({evt::kSpawnParticle});
  EntityTemplate* t = makeTemplate("Victim", kEntityEnemy,
                                   {animation("idle"), animation("hurt", R"(<spawnparticle template="Ouch" count="1"/>)"),
                                    animation("die")});
  Entity* e = place(Entity::entityWithTemplate(t, "v"), Point(0, 320));
  // Health starts at 100, so 40 damage leaves 60 and sends the entity to hurt.
  e->applyDamage(40);
  EXPECT_EQ(e->currAction(), kStateHurt);
  EXPECT_FLOAT_EQ(e->health(), 60);
  EXPECT_FALSE(e->dead());
  e->applyDamage(40);  // hurt again: the state restarts
  // Two spawns show that the second hit re-entered the hurt state and ran its particle again.
  EXPECT_EQ(spawns.count(evt::kSpawnParticle), 2u);
  // 100 - 40 - 40 - 20 reaches exactly 0, and 0 already counts as dead.
  e->applyDamage(20);  // exactly 0
  EXPECT_EQ(e->currAction(), kStateDie);
  EXPECT_TRUE(e->dead());

  // Without a die state the entity never becomes dead; locked, it loses health only.
  EntityTemplate* noDie = makeTemplate("Tough", kEntityEnemy, {animation("idle"), animation("hurt")});
  Entity* f = place(Entity::entityWithTemplate(noDie, "t"), Point(0, 320));
  // 150 damage takes health to -50. With no die state the entity goes back to idle instead of
  // dying.
  f->applyDamage(150);
  EXPECT_FALSE(f->dead());
  EXPECT_EQ(f->currAction(), kStateIdle);
  f->lockEntity();
  // While locked, damage takes health from -50 to -60 and leaves the state at locked.
  f->applyDamage(10);
  EXPECT_EQ(f->currAction(), kStateLocked);
  EXPECT_FLOAT_EQ(f->health(), -60);
}

TEST_F(EntityTest, LockedEntityNeitherChangesNorMovesAndUnlocksStopped) {
  EntityTemplate* t = makeTemplate("Held", kEntityEnemy,
                                   {animation("idle"), animation("walk", R"(<movespeed x="50" y="0"/>)")});
  Entity* e = place(Entity::entityWithTemplate(t, "h"), Point(100, 320), kStateWalk);
  EXPECT_EQ(e->numberOfRunningActions(), 1);
  e->lockEntity();
  // This request is ignored while the entity is locked.
  e->setCurrAction(kStateIdle);
  e->update(kFrame);
  EXPECT_EQ(e->currAction(), kStateLocked);
  // The walk speed of 50 does not move a locked entity, and locking stopped its animation.
  EXPECT_EQ(e->position().x, 100);
  EXPECT_EQ(e->numberOfRunningActions(), 0);
  e->unlockEntity();
  // Unlocking returns the entity to the state it held before, walk, without restarting its
  // animation. The next setCurrAction starts one.
  EXPECT_EQ(e->currAction(), kStateWalk);
  EXPECT_EQ(e->numberOfRunningActions(), 0);
  e->setCurrAction(kStateIdle);
  EXPECT_EQ(e->numberOfRunningActions(), 1);
}

TEST_F(EntityTest, EndStateKeepsTheAnimationAndSpawnsNothing) {
  EventRecorder spawns({evt::kSpawnParticle});
  EntityTemplate* t = makeTemplate("Ender", kEntityStatic,
                                   {animation("idle", R"(<spawnparticle template="Smoke" count="1"/><deleteme delay="0.1"/>)")});
  Entity* e = place(Entity::entityWithTemplate(t, "e"), Point(0, 320));
  // Eight frames come to about 0.133 s, past the 0.1 s delay. tickActions also steps the
  // animation.
  for (int i = 0; i < 8; i++) {
    e->update(kFrame);
    tickActions();
  }
  EXPECT_EQ(e->currAction(), kStateEnd);
  // Entering the end state does not spawn the particle a second time.
  EXPECT_EQ(spawns.count(evt::kSpawnParticle), 1u);
  EXPECT_EQ(e->numberOfRunningActions(), 1);
  // At 0.1 s per frame the animation has moved to the frame drawn from x 32.
  EXPECT_EQ(e->textureRect(), Rect(32, 0, 32, 48));  // the animation went on to its second frame
}

TEST_F(EntityTest, StopTimeStatesUnfreezeTheWorldWhenTheyRunOut) {
  EventRecorder events({evt::kUnfreezeWorld});
  EntityTemplate* t = makeTemplate("Hero", kEntityPlayer,
                                   {animation("idle"), animation("freezetime", R"(<transition to="freezetimeidle" time="0.25"/>)"),
                                    animation("freezetimeidle", R"(<transition to="walk" time="0.25"/>)"), animation("walk")});
  Entity* e = place(Entity::entityWithTemplate(t, "player"), Point(0, 320), kStateFreezeTime);
  // Three kStep steps take freezetime's 0.25 timer below zero, and freezetimeidle starts with its
  // own 0.25.
  for (int i = 0; i < 3; i++) e->update(kStep);
  EXPECT_EQ(e->currAction(), kStateFreezeTimeIdle);
  // Leaving freezetime raises no unfreeze; only leaving freezetimeidle does.
  EXPECT_EQ(events.count(evt::kUnfreezeWorld), 0u);
  for (int i = 0; i < 3; i++) e->update(kStep);
  EXPECT_EQ(e->currAction(), kStateWalk);
  ASSERT_EQ(events.count(evt::kUnfreezeWorld), 1u);
  // The event carries the entity whose state ran out.
  EXPECT_EQ(events.events()[0]->object(), e);
}

TEST_F(EntityTest, ColliderIsTheScaledFramePlacedOnItsCentre) {
  EntityTemplate* t = makeTemplate("Box", kEntityEnemy, {animation("idle")});
  t->setScale(0.5f);  // 0.6 on screen
  Entity* e = place(Entity::entityWithTemplate(t, "b"), Point(100.9f, 320.5f));
  tickActions();  // shows the first frame: 32 x 48, centre (16, 0)
  // The origin is trunc(100.9 - 9.6) = 91 and y truncates to 320. The size is 19.2 by 28.8, the
  // frame at scale 0.6.
  EXPECT_EQ(e->getCollider(), Rect(std::trunc(100.9f - 0.6f * 16), 320, 0.6f * 32, 0.6f * 48));
  e->setScaleX(-0.6f);
  Rect mirrored = e->getCollider();
  // Mirrored, the anchor lies on the other side: trunc(100.9 + 9.6) = 110. The width turns
  // negative, -19.2.
  EXPECT_EQ(mirrored.origin.x, std::trunc(100.9f + 0.6f * 16));
  EXPECT_FLOAT_EQ(mirrored.size.width, -0.6f * 32);
}

TEST_F(EntityTest, CollisionTestUsesTheInscribedEllipses) {
  EntityTemplate* t = makeTemplate("Wall", kEntityEnemy, {animation("idle"), animation("bounce")});
  t->setBounce(true);
  // This scale shows the frame at its own size, so the collider is the bare 32 x 48 frame.
  t->setScale(1 / EntityTemplate::kScaleFactor);
  Entity* e = place(Entity::entityWithTemplate(t, "w"), Point(100, 300));
  tickActions();
  ASSERT_EQ(e->getCollider(), Rect(84, 300, 32, 48));  // centre (100, 324)
  struct Case {
    const char* name;
    Rect other;
    bool collided;
    int side;
  };
  // Against the box's radii of 16 and 24, a 20 x 20 rect adds 10. At an x gap of 25.5 the shapes
  // overlap, and at 26 (16 + 10) they merely touch, which does not count. The side is still
  // reported when the boxes meet without a collision; only boxes fully apart give kNone.
  const Case cases[] = {
      {"same centre y, just inside", Rect(115.5f, 314, 20, 20), true, COLL_INFO::kRight},
      {"same centre y, touching", Rect(116, 314, 20, 20), false, COLL_INFO::kRight},
      {"apart", Rect(117, 314, 20, 20), false, COLL_INFO::kNone},
      {"corner overlap of the boxes only", Rect(112, 344, 20, 20), false, COLL_INFO::kAbove},
      {"from above", Rect(90, 340, 20, 20), true, COLL_INFO::kAbove},
      {"from below, left of centre", Rect(85, 285, 20, 20), true, COLL_INFO::kBelow},
      {"to the left", Rect(70, 310, 20, 20), true, COLL_INFO::kLeft},
      {"coincident centres, any size", Rect(100, 324, 0, 0), true, COLL_INFO::kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COLL_INFO info = e->collidesWithRect(c.other);
    EXPECT_EQ(info.collided, c.collided);
    EXPECT_EQ(info.side, c.side);
    // Every result carries bounce, because the template was made with setBounce(true).
    EXPECT_TRUE(info.bounce);
  }
  // While bouncing, everything that touches lies above.
  e->setCurrAction(kStateBounce);
  // The same rect that lies to the left while idle reports above once the entity is in bounce.
  EXPECT_EQ(e->collidesWithRect(Rect(70, 310, 20, 20)).side, COLL_INFO::kAbove);
}
