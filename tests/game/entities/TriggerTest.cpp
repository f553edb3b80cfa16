// Triggers (bands, sounds, power names) and spawn descriptors (copies).
#include "entities/EntityTestSupport.h"
#include "common/Events.h"
#include "entities/ObjectSpawnInfo.h"
#include "entities/Trigger.h"
#include "foundation/CappedLog.h"
#include "foundation/Log.h"
#include "support/EventRecorder.h"

TEST_F(EntityTest, TriggerPowerNamesInAnyCase) {
  struct Case {
    const char* name;
    int power;
  };
  // Names match in any case, by colour or by alias. "TIME", "STOP TIME" and the empty string are
  // unknown, so the jump set just before each of them remains.
  const Case cases[] = {
      {"duck", kPowerDuck},          {"Duck", kPowerDuck},          {"CROUCH", kPowerDuck},
      {"yellow", kPowerDuck},        {"red", kPowerStopTime},       {"StopTime", kPowerStopTime},
      {"freezetime", kPowerStopTime}, {"orange", kPowerInvincibility}, {"Invincible", kPowerInvincibility},
      {"green", kPowerJump},         {"jump", kPowerJump},          {"blue", kPowerShoot},
      {"shoot", kPowerShoot},        {"TIME", kPowerJump},          {"STOP TIME", kPowerJump},
      {"", kPowerJump},
  };
  // One tutorial trigger is reused for every case.
  Trigger* t = Trigger::triggerWithPos(100, Trigger::kTutorial, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t->setPowerFlash("jump");  // unknown names leave what was there
    t->setPowerFlash(c.name);
    EXPECT_EQ(t->powerFlash(), c.power);
  }
  // An alert trigger whose power flash was never set reports 0.
  EXPECT_EQ(Trigger::triggerWithPos(1, Trigger::kAlert, "")->powerFlash(), 0);
}

TEST_F(EntityTest, TriggerBandsAndSounds) {
  LogCapture log;
  Trigger* open = Trigger::triggerWithPos(50, Trigger::kActivate, "crabs");
  ASSERT_NE(open, nullptr);
  // Made without a band, a trigger spans y from -480 to 960.
  EXPECT_EQ(open->ymin(), -480);
  EXPECT_EQ(open->ymax(), 960);
  EXPECT_EQ(open->ID(), "crabs");
  EXPECT_EQ(open->soundFile(), "");
  EXPECT_FALSE(open->bgSound());
  {
    CappedLog refusals("Bands");
    // A band with ymin below ymax is kept. An empty band (10 to 10) or an inverted one (20 to 10)
    // gives nullptr, and each refusal logs one line, two in all.
    EXPECT_EQ(Trigger::triggerWithPos(50, 400, 480, Trigger::kBoss, "b", refusals)->ymin(), 400);
    EXPECT_EQ(Trigger::triggerWithPos(50, 10, 10, Trigger::kBoss, "b", refusals), nullptr);
    EXPECT_EQ(Trigger::triggerWithPos(50, 20, 10, Trigger::kBoss, "b", refusals), nullptr);
  }
  EXPECT_EQ(log.count("Attempting to create an invalid trigger"), 2u);

  sound_.calls.clear();  // the world's own preloads
  open->setSound("Sounds/Backgrounds/boss.caf", true);
  // An empty sound file is ignored: the file, the background flag and the single preload stay from
  // the call before.
  open->setSound("", false);
  EXPECT_EQ(open->soundFile(), "Sounds/Backgrounds/boss.caf");
  EXPECT_TRUE(open->bgSound());
  EXPECT_EQ(sound_.calls, (std::vector<std::string>{"preloadEffect Sounds/Backgrounds/boss.caf"}));
  open->setLevelWarp("Levels/Secret/secret.xml");
  open->setTutorialText("Tap the green gem");
  EXPECT_EQ(open->levelWarp(), "Levels/Secret/secret.xml");
  EXPECT_EQ(open->tutorialText(), "Tap the green gem");
}

TEST_F(EntityTest, SpawnDescriptorCopiesDescribeTheSameSpawn) {
  Ref<ObjectSpawnInfo> gnome(ObjectSpawnInfo::infoWithType(3, "Golden Gnome", "g1", Point(4, -2)));
  // adopt takes over the reference that copyWithZone hands back.
  Ref<ObjectSpawnInfo> copy = Ref<ObjectSpawnInfo>::adopt(gnome->copyWithZone());
  EXPECT_EQ(copy->spawnType(), 3);
  EXPECT_EQ(copy->spawnTemplate(), "Golden Gnome");
  EXPECT_EQ(copy->ID(), "g1");
  EXPECT_EQ(copy->relPoint(), Point(4, -2));
  // A type descriptor carries no particles.
  EXPECT_EQ(copy->particleCount(), 0);

  // A platform copy keeps its texture rect and has an empty template and ID.
  Ref<ObjectSpawnInfo> ledge(ObjectSpawnInfo::platformInfo(Point(0, 30), Rect(0, 128, 256, 64)));
  copy = Ref<ObjectSpawnInfo>::adopt(ledge->copyWithZone());
  EXPECT_EQ(copy->spawnType(), ObjectSpawnInfo::kPlatform);
  EXPECT_EQ(copy->spawnTemplate(), "");
  EXPECT_EQ(copy->ID(), "");
  EXPECT_EQ(copy->textureRect(), Rect(0, 128, 256, 64));

  Ref<ObjectSpawnInfo> smoke(ObjectSpawnInfo::particleInfoWithTemplate("Smoke", Point(1, 2), 30));
  // A particle copy keeps its count of 30 and has an empty ID.
  copy = Ref<ObjectSpawnInfo>::adopt(smoke->copyWithZone());
  EXPECT_EQ(copy->spawnType(), ObjectSpawnInfo::kParticle);
  EXPECT_EQ(copy->particleCount(), 30);
  EXPECT_EQ(copy->ID(), "");
}

TEST_F(EntityTest, EachEntityRunsItsOwnCopiesOfTheStates) {
  EventRecorder spawned({evt::kSpawnEntity});
  EntityTemplate* t = makeTemplate("Hive", kEntityStatic,
                                   {animation("idle", R"(<spawnentity template="Bee" id="b" x="0" y="10"/>)")});
  Entity* a = place(Entity::entityWithTemplate(t, "a"), Point(10, 320));
  Entity* b = place(Entity::entityWithTemplate(t, "b"), Point(50, 320));
  // Each entity runs its own copy of the state's action and spawn descriptors, while the animation
  // is shared.
  EXPECT_NE(a->currState()->action(), b->currState()->action());
  EXPECT_NE(a->currState()->spawnInfo()[0], b->currState()->spawnInfo()[0]);
  EXPECT_EQ(a->currState()->anim(), b->currState()->anim());
  EXPECT_EQ(a->numberOfRunningActions(), 1);
  EXPECT_EQ(b->numberOfRunningActions(), 1);
  // Each entity's idle state posts its spawn as it is created. The second notice is b's, with x 50
  // from b's position plus the spawn's x offset of 0.
  ASSERT_EQ(spawned.count(evt::kSpawnEntity), 2u);
  EXPECT_EQ(spawned.events()[1]->userInfo().floatForKey("x"), 50);
}
