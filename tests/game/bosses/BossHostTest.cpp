// A boss knows its world only as its host: stepped against a stand-in, Dozuv's shots, its flashes
// and its removal after death all go through the host.
#include "bosses/BossFactory.h"
#include "bosses/Dozuv.h"
#include "effects/ParticleEffects.h"
#include "entities/EntityTestSupport.h"
#include "entities/FakeEntityHost.h"
#include "foundation/Random.h"

namespace {

// Every draw 0: each fire draw succeeds, and each shot goes low.
struct ZeroDraws : RandomGenerator {
  ZeroDraws() { rnd::setRandomGenerator(this); }
  ~ZeroDraws() override { rnd::setRandomGenerator(nullptr); }
  void seed(uint32_t) override {}
  int32_t next() override { return 0; }
};

template <class T>
size_t effects(const FakeEntityHost& host, int z) {
  size_t n = 0;
  for (const Ref<TesselNode>& c : host.stage->children())
    if (dynamic_cast<T*>(c.get()) && c->zOrder() == z) n++;
  return n;
}

}  // namespace

TEST_F(EntityTest, DozuvFiresAndLeavesThroughItsHost) {
  ZeroDraws draws;
  BossFactory::addBossTemplate(
      makeLooseTemplate("Dozuv", kEntityBoss, {animation("idle"), animation("shoot"), animation("die")}));
  FakeEntityHost host;
  host.stage->onEnter();
  Dozuv* dozuv = Dozuv::dozuvWithID("d");
  ASSERT_NE(dozuv, nullptr);
  dozuv->setHost(&host);
  dozuv->setPosition(Point(300, 320));
  dozuv->setCurrAction(kStateIdle);

  // Its first shot once the opening countdown has run out, low, fired by Dozuv, with its flash.
  for (int i = 0; i < 210; i++) dozuv->update(kFrame);
  ASSERT_EQ(host.shots.size(), 1u);
  EXPECT_EQ(host.shots[0].pTemplate, dozuv->projTemplate());
  EXPECT_EQ(host.shots[0].owner, dozuv);
  EXPECT_EQ(host.shots[0].at, Point(250, 295));
  EXPECT_EQ(effects<ExplosionEffect>(host, 6), 1u);

  // Dead, it explodes in the host and is flagged for removal on the host's clock, 2 s later.
  dozuv->setCurrAction(kStateDie);
  dozuv->update(kFrame);
  EXPECT_EQ(effects<LongExplosion>(host, 6), 1u);
  for (int i = 0; i < 114; i++) tickActions();
  EXPECT_FALSE(dozuv->flagDeleted());
  for (int i = 0; i < 12; i++) tickActions();
  EXPECT_TRUE(dozuv->flagDeleted());
}
