// A figure knows its world only as its host: stepped against a stand-in, it stands on the host's
// ledges, leaves its effects with the host, and without a host stands on nothing.
#include "effects/ParticleEffects.h"
#include "entities/EntityTestSupport.h"
#include "entities/FakeEntityHost.h"

TEST_F(EntityTest, AnEnemyStandsOnItsHostsLedgesAndEndsInItsHost) {
  FakeEntityHost host;
  host.ledges = {{400, 150, 300}, {350, 100, 150}};
  const char* walkLeft = R"(<movespeed x="-60" y="0"/>)";
  EntityTemplate* t = makeLooseTemplate("Crab", kEntityEnemy,
                                        {animation("idle"), animation("walk", walkLeft), animation("fly", walkLeft)});
  auto enemy = [&](const char* id, EntityHost* in) {
    EnemyEntity* e = EnemyEntity::enemyWithTemplate(t, id);
    e->setHost(in);
    e->setPosition(Point(160, 400));
    e->setCustomCenterFrames(true);
    e->setCurrAction(kStateWalk);
    return e;
  };
  EnemyEntity* hosted = enemy("hosted", &host);
  EnemyEntity* loose = enemy("loose", nullptr);

  // Off the end of the upper ledge, down onto the lower one.
  int frames = 0;
  while (hosted->currAction() == kStateWalk && frames++ < 60) hosted->update(kFrame);
  ASSERT_EQ(hosted->currAction(), kStateFly);
  while (hosted->currAction() == kStateFly && frames++ < 200) hosted->update(kFrame);
  EXPECT_EQ(hosted->currAction(), kStateWalk);
  EXPECT_EQ(hosted->position().y, 350);
  // Without a host nothing holds it up and nothing lets it fall: it walks on at its height.
  for (int i = 0; i < 120; i++) loose->update(kFrame);
  EXPECT_EQ(loose->currAction(), kStateWalk);
  EXPECT_EQ(loose->position().y, 400);

  // Its end leaves smoke in the host, in front of the figures.
  hosted->setCurrAction(kStateEnd);
  hosted->update(kFrame);
  EXPECT_TRUE(hosted->flagDeleted());
  ASSERT_EQ(host.stage->children().size(), 1u);
  TesselNode* smoke = host.stage->children().front().get();
  EXPECT_NE(dynamic_cast<SmokeEffect*>(smoke), nullptr);
  EXPECT_EQ(smoke->zOrder(), 50);
}
