// The hero's contacts (a bounce, a hurt, the damage of an enemy touched while hurt, statics,
// gnomes and power orbs) and what the entities' states spawn into the world.
#include "world/WorldTestSupport.h"

#include <algorithm>

#include "effects/ParticleEffects.h"
#include "entities/EnemyEntity.h"
#include "entities/FlyingEntity.h"
#include "entities/ProjectileTemplate.h"
#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "tessel2d/TextureAtlas.h"

namespace {

template <class T>
size_t childrenOf(const TesselNode* node) {
  return size_t(std::count_if(node->children().begin(), node->children().end(),
                              [](const Ref<TesselNode>& c) { return dynamic_cast<T*>(c.get()) != nullptr; }));
}

}  // namespace

TEST_F(WorldTest, EnemyContacts) {
  struct Case {
    const char* name;
    const char* type;
    Point heroAt;
    int heroState;
    int heroAfter;
    bool enemyDestroyed;
  };
  const Case cases[] = {
      {"landing on a beetle bounces", "Beetle", Point(300, 360), kStateWalk, kStateFly, false},
      {"walking into it hurts", "Beetle", Point(285, 320), kStateWalk, kStateHurt, true},
      {"a bat gives no bounce", "Bat", Point(300, 360), kStateWalk, kStateHurt, true},
      {"already hurt: only its damage", "Beetle", Point(285, 320), kStateHurt, kStateHurt, false},
      {"invincible: no contact", "Beetle", Point(285, 320), kStateInvincible, kStateInvincible, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollingWorld* w = walking(Format("<entity id=\"e\" type=\"%s\" x=\"384\"/>", c.type));
    Entity* e = enemy("e");
    e->setPosition(Point(300, 320));
    hero()->setCurrAction(c.heroState);
    hero()->setPosition(c.heroAt);
    const size_t stars = childrenOf<StarEffect>(w), ouches = childrenOf<OuchEffect>(w);
    w->processCollisions();
    EXPECT_EQ(hero()->currAction(), c.heroAfter);
    EXPECT_EQ(e->flagDeleted(), c.enemyDestroyed);
    EXPECT_EQ(childrenOf<StarEffect>(w), stars + (c.enemyDestroyed ? 1 : 0));
    EXPECT_EQ(childrenOf<OuchEffect>(w), ouches + (c.enemyDestroyed ? 1 : 0));
    if (c.heroAfter == kStateFly) {
      EXPECT_TRUE(hero()->bouncing());
      EXPECT_EQ(e->currAction(), kStateBounce);
      // Lifted clear of the beetle: its y plus half the two heights.
      EXPECT_FLOAT_EQ(hero()->position().y, 320 + (48 + 48) * 0.5f);
    }
    // The enemy touched hands the hero its damage, which drains him while he is hurt.
    EXPECT_FLOAT_EQ(hero()->collidingDamage(), c.heroState == kStateInvincible ? 0 : 10);
    // Flagged, it goes at the world's next step.
    if (c.enemyDestroyed) {
      EXPECT_TRUE(stepUntil([&] { return enemy("e") == nullptr; }, 0.1));
    }
  }
}

TEST_F(WorldTest, AHurtWithoutAnEnemyEndsInAWalkHalfASecondLater) {
  ScrollingWorld* w = walking("");
  hero()->setCurrAction(kStateHurt);
  w->processCollisions();
  EXPECT_TRUE(w->isScheduled(SEL(ScrollingWorld::transitionToWalking)));
  w->transitionToWalking(0);
  EXPECT_FALSE(w->isScheduled(SEL(ScrollingWorld::transitionToWalking)));
  EXPECT_EQ(hero()->currAction(), kStateWalk);
  // A dead hero stays where he fell.
  hero()->setCurrAction(kStateHurt);
  hero()->setDead(true);
  w->transitionToWalking(0);
  EXPECT_EQ(hero()->currAction(), kStateHurt);
}

TEST_F(WorldTest, StaticsBounceOrLetTheHeroFall) {
  ScrollingWorld* w = walking(R"(<entity id="stump" type="Stump" x="384"/><entity id="rock" type="Rock" x="768"/>)");
  Entity* stump = w->getStaticByID("stump");
  hero()->setPosition(Point(300, 360));
  w->processCollisions();
  EXPECT_EQ(hero()->currAction(), kStateFly);
  EXPECT_TRUE(hero()->bouncing());
  EXPECT_EQ(stump->currAction(), kStateBounce);

  hero()->setCurrAction(kStateWalk);
  hero()->setPosition(Point(590, 330));
  w->processCollisions();
  EXPECT_EQ(hero()->currAction(), kStateWalk);
  EXPECT_FALSE(hero()->bouncing());
  EXPECT_TRUE(hero()->falling());
}

TEST_F(WorldTest, GnomesAreCollectedAndOrbsWakeTheirPower) {
  ScrollingWorld* w = walking(R"(<entity id="g1" type="Golden Gnome" x="384"/><entity id="g2" type="Giant Gnome" x="390"/>)"
                              R"(<entity id="orb" type="Power Orb" x="768"/>)");
  AtlasSpriteManager* gnomes = pickup("g1")->eTemplate()->atlas();
  // Crouching, the hero takes nothing.
  hero()->setCurrAction(kStateCrouch);
  hero()->setPosition(Point(302, 320));
  w->processCollisions();
  EXPECT_EQ(w->pickups().size(), 3u);

  // Both gnomes in one pass: each taken once, the list shrinking under the pass.
  hero()->setCurrAction(kStateWalk);
  const size_t fireworks = childrenOf<Fireworks>(w);
  w->processCollisions();
  ASSERT_EQ(w->gnomesCollected().size(), 2u);
  EXPECT_EQ(w->gnomesCollected()[0]->ID(), "g1");
  EXPECT_EQ(w->gnomesCollected()[1]->value(), 5);
  EXPECT_EQ(w->pickups().size(), 1u);
  EXPECT_TRUE(gnomes->children().empty());
  EXPECT_EQ(childrenOf<Fireworks>(w), fireworks + 2);
  EXPECT_EQ(std::count(sound_.calls.begin(), sound_.calls.end(), "playEffect Sounds/PickupGnome.caf"), 2);
  // Booked only when the level is left.
  EXPECT_FALSE(profile()->hasGnomeWithID("g1"));

  // The orb's frame row is its power: y 84 of rows 42 high is the jump.
  Ref<PickupEntity> orb(pickup("orb"));  // the world lets go of it when it is taken
  hero()->setPosition(orb->position());
  w->processCollisions();
  ASSERT_EQ(events().count(evt::kPzlActivatePowerOrb), 1u);
  const Dictionary& info = events().last(evt::kPzlActivatePowerOrb)->userInfo();
  EXPECT_EQ(info.intForKey(key::kPower), kPowerJump);
  EXPECT_FLOAT_EQ(info.floatForKey(key::kX), orb->position().x - w->cameraFocalPoint().x);
  EXPECT_FLOAT_EQ(info.floatForKey(key::kY), orb->position().y);
  EXPECT_TRUE(orb->pickedUp());
  EXPECT_TRUE(w->pickups().empty());
}

TEST_F(WorldTest, AnOrbFrameThatNamesNoPowerWakesNothing) {
  struct Case {
    Rect frame;
    int power;  // -1: no event
  };
  const Case cases[] = {
      {Rect(0, 0, 53, 42), kPowerInvincibility}, {Rect(0, 168, 53, 42), kPowerStopTime},
      {Rect(0, 210, 53, 42), -1},  // a row past the five powers
      {Rect(0, 84, 53, 0), -1},    // no height to divide by
      {Rect(0, 41, 53, 42), kPowerInvincibility},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.origin.y << " / " << c.frame.size.height);
    ScrollingWorld* w = walking(R"(<entity id="orb" type="Power Orb" x="768"/>)");
    Ref<PickupEntity> orb(pickup("orb"));
    orb->stopAllActions();
    orb->setTextureRect(c.frame);
    // The hero's box centred on the orb's, so that even a frame of no height is touched.
    const Rect box = orb->getCollider();
    hero()->setPosition(Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2 - 24));
    events().clear();
    LogCapture log;
    w->processCollisions();
    ASSERT_EQ(events().count(evt::kPzlActivatePowerOrb), c.power < 0 ? 0u : 1u);
    if (c.power >= 0)
      EXPECT_EQ(events().last(evt::kPzlActivatePowerOrb)->userInfo().intForKey(key::kPower), c.power);
    else
      EXPECT_TRUE(log.contains("shows no power row"));
    EXPECT_TRUE(w->pickups().empty());
  }
}

TEST_F(WorldTest, SpawnedEntitiesLedgesAndEffects) {
  ScrollingWorld* w = walking("");
  NotificationCenter* center = NotificationCenter::defaultCenter();
  auto spawn = [&](const char* name, const char* id, float x, float y, int action) {
    center->postNotification(evt::kSpawnEntity, nullptr,
                             {{key::kName, name}, {key::kId, id}, {key::kX, x}, {key::kY, y}, {key::kAction, action}});
  };
  spawn("Beetle", "b", 400, 330, kStateWalk);
  spawn("Bat", "bat", 500, 400, 0);
  spawn("Stump", "s", 600, 320, 0);
  spawn("Golden Gnome", "g", 700, 320, 0);
  spawn("Nobody", "n", 700, 320, 0);
  // Heroes and bosses come from the level file only: a spawn asking for one makes nothing.
  LogCapture log;
  const size_t heroes = w->getPlayer()->eTemplate()->atlas()->children().size();
  spawn("Player", "second", 700, 320, 0);
  EXPECT_TRUE(log.contains("Entity type not found."));
  EXPECT_EQ(w->getPlayer()->eTemplate()->atlas()->children().size(), heroes);
  ASSERT_NE(enemy("b"), nullptr);
  EXPECT_EQ(enemy("b")->position(), Point(400, 330));
  EXPECT_EQ(enemy("b")->currAction(), kStateWalk);
  EXPECT_TRUE(enemy("b")->customCenterFrames());
  // A spawned flyer walks: only the level file makes flying enemies.
  EXPECT_EQ(dynamic_cast<FlyingEntity*>(enemy("bat")), nullptr);
  EXPECT_NE(dynamic_cast<EnemyEntity*>(enemy("bat")), nullptr);
  EXPECT_NE(w->getStaticByID("s"), nullptr);
  ASSERT_NE(pickup("g"), nullptr);
  EXPECT_EQ(pickup("g")->value(), 2);
  EXPECT_EQ(w->enemies().size() + w->statics().size() + w->pickups().size(), 4u);

  // A ledge: it holds at once and grows from nothing to its size in half a second.
  center->postNotification(evt::kSpawnPlatform, nullptr,
                           {{key::kX, 800.0f}, {key::kY, 400.0f}, {key::kRectX, 0.0f}, {key::kRectY, 64.0f},
                            {key::kRectWidth, 256.0f}, {key::kRectHeight, 64.0f}});
  Platform* ledge = w->platforms().back();
  EXPECT_EQ(ledge->y(), 400);
  EXPECT_EQ(ledge->left(), 700);
  EXPECT_EQ(ledge->right(), 900);
  EXPECT_EQ(ledge->parent(), w->platformAtlas());
  EXPECT_EQ(ledge->textureRect(), Rect(0, 64, 256, 64));
  EXPECT_EQ(ledge->position(), Point(800, 375));
  EXPECT_EQ(ledge->scaleX(), 0);
  EXPECT_EQ(w->platformLevelAtPos(Point(800, 450)), 400);
  seconds(0.55);
  EXPECT_FLOAT_EQ(ledge->scaleX(), 0.78125f);

  struct Effect {
    const char* type;
    int count;
    int z;  // -1: refused
  };
  const Effect effects[] = {
      {"fireworks", 30, 5}, {"SMOKE", 10, 5},          {"TurtleOffInDistance", 5, 1}, {"explosion", 20, 10},
      {"FallingLemons", 8, 10}, {"Confetti", 10, -1},  {"SMOKE", 16385, -1},          {"SMOKE", -1, -1},
  };
  for (const Effect& e : effects) {
    SCOPED_TRACE(testing::Message() << e.type << " " << e.count);
    const size_t before = w->children().size();
    LogCapture log;
    center->postNotification(evt::kSpawnParticle, nullptr,
                             {{key::kType, e.type}, {key::kCount, e.count}, {key::kX, 12.0f}, {key::kY, 34.0f}});
    if (e.z < 0) {
      EXPECT_EQ(w->children().size(), before);
      continue;
    }
    ASSERT_EQ(w->children().size(), before + 1);
    TesselNode* added = nullptr;
    for (const auto& child : w->children())
      if (child->position() == Point(12, 34)) added = child.get();
    ASSERT_NE(dynamic_cast<ParticleSystem*>(added), nullptr);
    EXPECT_EQ(added->zOrder(), e.z);
    EXPECT_EQ(static_cast<ParticleSystem*>(added)->totalParticles(), e.count);
    added->setPosition(Point(-1, -1));
  }
}

TEST_F(WorldTest, SpawnedLedgesAndShotsPastWhatALevelHoldsAreRefusedAndSaidOnce) {
  ScrollingWorld* w = walking("");
  LogCapture log;
  for (size_t i = 0; i < ScrollingWorld::kMaxLedges + 3; i++)
    NotificationCenter::defaultCenter()->postNotification(
        evt::kSpawnPlatform, nullptr,
        {{key::kX, 800.0f}, {key::kY, 400.0f}, {key::kRectWidth, 256.0f}, {key::kRectHeight, 64.0f}});
  EXPECT_EQ(w->platforms().size(), ScrollingWorld::kMaxLedges);
  EXPECT_EQ(log.count("More ledges than a level holds (256); no more are made"), 1u);

  // Shots are one batch's sprites: one past them is not fired, and the game goes on.
  ProjectileTemplate* shot = ProjectileTemplate::projectileTemplate();
  shot->setRect(Rect(0, 0, 18, 18));
  shot->setAge(10);
  for (uint32_t i = 0; i <= TextureAtlas::kMaxQuads; i++) w->spawnProjectile(shot, Point(100, 400), nullptr);
  EXPECT_EQ(w->projectiles().size(), size_t(TextureAtlas::kMaxQuads));
  EXPECT_EQ(w->spawnProjectile(shot, Point(100, 400), nullptr), nullptr);
  EXPECT_EQ(log.count("More shots than one batch draws (16384)"), 1u);
  frame();
}

TEST_F(WorldTest, ASpawnDuringTheEnemiesStepLandsSafely) {
  ScrollingWorld* w = walking(R"(<entity id="h1" type="Hatcher" x="600"/><entity id="h2" type="Hatcher" x="700"/>)"
                              R"(<entity id="h3" type="Hatcher" x="800"/>)");
  seconds(0.5);
  // Each hatcher hatched once: its start posted a spawn into the list being stepped.
  size_t hatched = 0;
  for (const auto& e : w->enemies()) hatched += e->ID() == "hatched" ? 1 : 0;
  EXPECT_EQ(hatched, 3u);
  EXPECT_EQ(w->enemies().size(), 6u);
  for (const char* id : {"h1", "h2", "h3"}) EXPECT_EQ(enemy(id)->currAction(), kStateWalk) << id;
}
