// Projectiles and the world's pass over them: flight and bounces, the owner block, hits, targets
// passed through, owners that are gone, and a list that changes while it is walked.
#include <algorithm>

#include "entities/EntityTestSupport.h"
#include "common/Events.h"
#include "effects/ParticleEffects.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/NotificationCenter.h"

namespace {

// Builds a shot template with an 18 by 18 rect, a 10 by 10 collision box and 25 damage. targets
// lists the entity types it may hit, and age is its lifetime, 10 unless given.
ProjectileTemplate* shotTemplate(Point speed, std::vector<int> targets, float age = 10) {
  ProjectileTemplate* t = ProjectileTemplate::projectileTemplate();
  t->setRect(Rect(0, 0, 18, 18));
  t->setSpeed(speed);
  t->setCollidableTypes(std::move(targets));
  t->setCollisionSize(Size(10, 10));
  t->setDamage(25);
  t->setAge(age);
  return t;
}

// Tells whether p is still in the world's projectile list, by a linear search.
bool inWorld(ScrollingWorld* w, Projectile* p) {
  return std::find(w->projectiles().begin(), w->projectiles().end(), p) != w->projectiles().end();
}

// Fires a shot whenever an entity spawn is asked for, standing in for a boss whose state start
// fires while the world walks its projectiles.
class FireOnSpawn : public Object {
 public:
  // Registers with the default notification centre for entity spawn notices, so fire runs inside
  // whatever call posted one.
  FireOnSpawn(ScrollingWorld* w, ProjectileTemplate* t) : world(w), shot(t) {
    NotificationCenter::defaultCenter()->addObserver(this, SEL(FireOnSpawn::fire), evt::kSpawnEntity);
  }
  // Removing the observer here keeps the centre from calling fire on an object that has gone out
  // of scope.
  ~FireOnSpawn() override { NotificationCenter::defaultCenter()->removeObserver(this); }
  // The shot has no owner and is fired at (1000, 400), away from the other shots. fired keeps the
  // last projectile made.
  void fire(Notification*) { fired = world->spawnProjectile(shot, Point(1000, 400), nullptr); }
  ScrollingWorld* world;
  ProjectileTemplate* shot;
  Projectile* fired = nullptr;
};

}  // namespace

TEST_F(EntityTest, BallisticProjectileBouncesOnTheGroundAndTurnsAtTheWorldsEnd) {
  ProjectileTemplate* t = shotTemplate(Point(100, -50), {});
  t->setBallistic(true);
  // Spawned at y 310, below the ground level of 320 that the world reports, and moving down at 50.
  Projectile* low = world_->spawnProjectile(t, Point(50, 310), nullptr);
  low->update(kFrame);
  EXPECT_FLOAT_EQ(low->mySpeed().y, 45 - 600 * kFrame);  // thrown back up with 90 % of its speed
  // The step moves the shot by the speed after the bounce and gravity, not by the speed it had
  // before.
  EXPECT_FLOAT_EQ(low->position().y, 310 + kFrame * (45 - 600 * kFrame));
  // The collider is the 10 by 10 collision size centred on the position.
  EXPECT_EQ(low->getCollider(), Rect(low->position().x - 5, low->position().y - 5, 10, 10));

  Projectile* far = world_->spawnProjectile(t, Point(2001, 400), nullptr);
  far->update(kFrame);
  EXPECT_EQ(far->mySpeed().x, -100);
  far->update(kFrame);
  EXPECT_EQ(far->mySpeed().x, -100);  // turned once, and it stays turned

  // Not ballistic: straight on, even below the ground and past the end.
  ProjectileTemplate* straight = shotTemplate(Point(100, -50), {});
  Projectile* flat = world_->spawnProjectile(straight, Point(2001, 310), nullptr);
  flat->update(kFrame);
  EXPECT_EQ(flat->mySpeed(), Point(100, -50));
}

TEST_F(EntityTest, ProjectileIgnoresItsOwnerUntilItHasLeftIt) {
  EntityTemplate* t = makeTemplate("Turret", kEntityEnemy, {animation("idle"), animation("hurt")});
  t->setScale(1 / EntityTemplate::kScaleFactor);
  Entity* turret = place(Entity::entityWithTemplate(t, "turret"), Point(100, 300));
  world_->addEnemy(turret);
  tickActions();
  // The shot starts inside its owner's box and may hit enemies, which the turret is. The first
  // pass keeps it alive because the owner block is on.
  Projectile* p = world_->spawnProjectile(shotTemplate(Point(300, 0), {kEntityEnemy}), Point(100, 324), turret);
  world_->updateProjectiles(kFrame);
  EXPECT_TRUE(inWorld(world_, p));
  EXPECT_TRUE(p->blockSelfCollision());
  for (int i = 0; i < 6; i++) world_->updateProjectiles(kFrame);
  EXPECT_FALSE(p->blockSelfCollision());  // 30 points away: clear of the 32-point box
  EXPECT_FLOAT_EQ(turret->health(), 100);

  // Moved back inside the turret once the block has lifted, the shot hits. 100 - 25 leaves 75, the
  // turret is hurt and the shot leaves the world.
  p->setPosition(Point(100, 324));
  world_->updateProjectiles(kFrame);
  EXPECT_FALSE(inWorld(world_, p));
  EXPECT_FLOAT_EQ(turret->health(), 75);
  EXPECT_EQ(turret->currAction(), kStateHurt);
}

TEST_F(EntityTest, ProjectileHitsOnlyOnStrictOverlapAndPassesDyingAndInvincibleTargets) {
  EntityTemplate* t = makeTemplate("Target", kEntityEnemy,
                                   {animation("idle"), animation("hurt"), animation("die"), animation("invincible"),
                                    animation("invincible_boss"), animation("invinciblewalk")});
  t->setScale(1 / EntityTemplate::kScaleFactor);
  Entity* target = place(Entity::entityWithTemplate(t, "t"), Point(100, 300));
  tickActions();  // collider (84, 300, 32, 48)
  // The shot is still, so each case is judged exactly where it is spawned.
  ProjectileTemplate* shot = shotTemplate(PointZero, {kEntityEnemy});
  struct Case {
    const char* name;
    Point at;
    int state;
    bool hits;
  };
  // The collider's right edge is 84 + 32 = 116 and its top is 300 + 48 = 348, and the shot's box
  // reaches 5 either side of its centre. At x 121 its left edge only touches 116, while at 120.5
  // it overlaps by half a point. At y 353 its bottom touches 348, while at 352.5 it is inside.
  const Case cases[] = {
      {"touching the right edge", Point(121, 324), kStateIdle, false},
      {"just inside it", Point(120.5f, 324), kStateIdle, true},
      {"touching the top", Point(100, 353), kStateIdle, false},
      {"just below the top", Point(100, 352.5f), kStateIdle, true},
      {"dying", Point(100, 324), kStateDie, false},
      {"invincible", Point(100, 324), kStateInvincible, false},
      {"invincible before a boss", Point(100, 324), kStateInvincibleBoss, false},
      {"walking invincible", Point(100, 324), kStateInvincibleWalk, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->setCurrAction(c.state);
    Projectile* p = world_->spawnProjectile(shot, c.at, nullptr);
    EXPECT_EQ(p->processCollision(target), c.hits);
    // A hit takes the shot out of the world; a miss leaves it in.
    EXPECT_EQ(inWorld(world_, p), !c.hits);
  }
  // A template that is not collidable never hits.
  Projectile* p = world_->spawnProjectile(shot, Point(100, 324), nullptr);
  // The flag is turned off on the shared template after p was spawned, and p still refuses the
  // hit.
  shot->setCollidable(false);
  target->setCurrAction(kStateIdle);
  EXPECT_FALSE(p->processCollision(target));
}

TEST_F(EntityTest, ProjectileForgetsAnOwnerTheWorldHasRemoved) {
  EntityTemplate* t = makeTemplate("Golem", kEntityBoss, {animation("idle")});
  Entity* golem = nullptr;
  {
    AutoreleasePool pool;  // the world's reference is the only one left
    golem = place(Entity::entityWithTemplate(t, "golem"), Point(100, 300));
  }
  world_->addBoss(golem);
  tickActions();
  // A slow root that can hit its own boss, still overlapping it when the boss goes.
  Projectile* root = world_->spawnProjectile(shotTemplate(Point(10, 0), {kEntityBoss}), Point(100, 324), golem);
  world_->updateProjectiles(kFrame);
  EXPECT_TRUE(root->blockSelfCollision());
  // Removing the boss makes the next pass drop the owner, which lifts the block. The shot stays in
  // the world because it has nothing left to hit.
  world_->removeEntity(golem);
  world_->updateProjectiles(kFrame);
  EXPECT_FALSE(root->blockSelfCollision());
  EXPECT_EQ(root->owner(), nullptr);
  EXPECT_TRUE(inWorld(world_, root));
}

TEST_F(EntityTest, ProjectilePassVisitsEachShotOnceWhileTheListChanges) {
  EntityTemplate* t = makeTemplate(
      "Boss", kEntityBoss,
      {animation("idle"), animation("hurt", R"(<spawnentity template="Minion" x="0" y="0"/>)")});
  t->setScale(1 / EntityTemplate::kScaleFactor);
  Entity* boss = place(Entity::entityWithTemplate(t, "boss"), Point(100, 300));
  world_->addBoss(boss);
  tickActions();
  ProjectileTemplate* shot = shotTemplate(PointZero, {kEntityBoss});
  // A lowercase emitter name still yields a ShootExplosion, as the cast below checks.
  shot->setCollisionEmitter("shootexplosion");
  shot->setEmitterEffect("ShootTrail");
  // Its lifetime is 0.01, and its current age is set to 0.01 below, so the pass ends it.
  ProjectileTemplate* old = shotTemplate(PointZero, {}, 0.01f);
  old->setEmitterEffect("ShootTrail");
  FireOnSpawn spawner(world_, shotTemplate(PointZero, {}));

  Projectile* aged = world_->spawnProjectile(old, Point(500, 400), nullptr);
  Projectile* hit = world_->spawnProjectile(shot, Point(100, 324), nullptr);
  // This shot is spawned last. Its age growing by exactly one frame shows the pass still reached
  // it, once, after the list changed.
  Projectile* after = world_->spawnProjectile(shotTemplate(PointZero, {}), Point(700, 400), nullptr);
  aged->setCurrentAge(0.01f);
  ParticleSystem* trail = hit->emitterEffect();
  ParticleSystem* effect = hit->collisionEffect();
  ASSERT_NE(trail, nullptr);
  ASSERT_NE(dynamic_cast<ShootExplosion*>(effect), nullptr);
  EXPECT_EQ(trail->position(), Point(100, 324));
  // The child count is taken before the pass to measure which effect nodes leave with their shots.
  size_t children = world_->children().size();

  world_->updateProjectiles(kFrame);
  EXPECT_FALSE(inWorld(world_, aged));
  EXPECT_FALSE(inWorld(world_, hit));
  // The hit takes its 25 damage from the boss's 100.
  EXPECT_FLOAT_EQ(boss->health(), 75);
  ASSERT_NE(spawner.fired, nullptr);
  EXPECT_TRUE(inWorld(world_, spawner.fired));
  EXPECT_EQ(spawner.fired->currentAge(), 0);  // fired during the pass: its first step is next frame
  EXPECT_FLOAT_EQ(after->currentAge(), kFrame);
  // Both trails went with their shots; the hit effect stays to play where it hit.
  EXPECT_EQ(world_->children().size(), children - 2);
  EXPECT_NE(std::find(world_->children().begin(), world_->children().end(), effect), world_->children().end());
  // The hit effect is placed at the boss's position, not at the shot's.
  EXPECT_EQ(effect->position(), boss->position());
}

TEST_F(EntityTest, WorldAnswersLedgeHeightsAndReordersBatches) {
  world_->clearLedges();
  world_->addLedge(320, 0, 100);
  world_->addLedge(400, 50, 150);
  struct Case {
    Point at;
    float height;
  };
  // The ledges are at 320 over x 0 to 100 and at 400 over x 50 to 150, and the highest ledge not
  // above the point wins. A point 0.05 below a ledge still counts as on it, while 0.2 below does
  // not. The end points x 0 and x 150 do not count as spanned. A point beneath the only ledge
  // spanning it gets kNoLedge.
  const Case cases[] = {
      {Point(60, 500), 400},     {Point(60, 399.95f), 400}, {Point(60, 399.8f), 320},
      {Point(100, 500), 400},    {Point(120, 350), ScrollingWorld::kNoLedge}, {Point(150, 500), ScrollingWorld::kNoLedge},
      {Point(0, 500), ScrollingWorld::kNoLedge}, {Point(20, 320), 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_EQ(world_->platformLevelAtPos(c.at), c.height);
  }
  EntityTemplate* t = makeTemplate("Plant", kEntityBoss, {animation("idle")});
  Entity* plant = place(Entity::entityWithTemplate(t, "plant"), Point(0, 320));
  // A z of 7.9 sets the template's atlas to z order 7, the whole part, while the projectile atlas
  // sits at 20.
  world_->reorderEntity(plant, 7.9f);
  EXPECT_EQ(t->atlas()->zOrder(), 7);
  EXPECT_EQ(world_->projectileAtlas()->zOrder(), 20);
  EXPECT_EQ(world_->groundLevel(), 320);
}
