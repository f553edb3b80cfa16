// The particle step without GL: the values a particle is born with under a scripted generator,
// motion under radial, tangential and gravity accelerations, removal of the dead, the limits of
// the pool, and an emitter that removes itself from inside its own step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Random.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/ParticleSystem.h"
#include "tessel2d/QuadParticleSystem.h"
#include "tessel2d/Scheduler.h"

namespace {

// Hands out the given raw values of `random()` in order, then 2^30 (a factor of 0).
class ScriptedRandom : public RandomGenerator {
 public:
  explicit ScriptedRandom(std::vector<int32_t> values) : values_(std::move(values)) {}
  void seed(uint32_t) override {}
  int32_t next() override {
    ++draws;
    return next_ < values_.size() ? values_[next_++] : (1 << 30);
  }
  int draws = 0;

 private:
  std::vector<int32_t> values_;
  size_t next_ = 0;
};

// Raw values giving the factors -1, -0.5, 0, 0.25, 0.5 and 1.
constexpr int32_t kM1 = 0, kMHalf = 1 << 29, kZero = 1 << 30, kQuarter = (1 << 30) + (1 << 28),
                  kHalf = (1 << 30) + (1 << 29), kOne = 2147483647;

// A renderer that records what it is handed instead of drawing.
struct RecordingEmitter : ParticleSystem {
  struct Written {
    Point drawn;
    sParticle particle;
  };
  std::vector<Written> written;
  bool* destroyed = nullptr;

  void step(float dt) override {
    written.clear();
    updateParticles(dt);
  }
  void writeParticle(sParticle& p, Point drawn, float) override { written.push_back({drawn, p}); }
  sParticle& at(int i) { return particles_[i]; }
  ~RecordingEmitter() override {
    if (destroyed) *destroyed = true;
  }
};

// Emitters made outside a running scene: their step timer holds them until they are cleaned up.
std::vector<Ref<ParticleSystem>> made;

RecordingEmitter* makeEmitter(int n) {
  RecordingEmitter* e = construct<RecordingEmitter>([n](RecordingEmitter* e) { return e->initWithTotalParticles(n); });
  made.push_back(e);
  return e;
}

class ParticleSystemTest : public EngineTest {
 protected:
  void TearDown() override {
    rnd::setRandomGenerator(nullptr);
    for (auto& e : made) e->cleanup();
    made.clear();
    EngineTest::TearDown();
  }
};

}  // namespace

TEST_F(ParticleSystemTest, ABornParticleTakesItsDrawsInTheFixedOrder) {
  ScriptedRandom random({kHalf, kMHalf,                 // position x, y
                         kZero, kOne,                   // angle, speed
                         kM1, kZero,                    // radial, tangential
                         kQuarter,                      // life
                         kHalf, kZero, kM1, kZero,      // start colour r g b a
                         kOne, kZero, kZero, kMHalf,    // end colour r g b a
                         kOne, kM1,                     // size, end size
                         kZero, kHalf,                  // spin, end spin
                         kM1});                         // the next particle's position x
  rnd::setRandomGenerator(&random);
  RecordingEmitter* e = makeEmitter(2);
  e->setPosition(Point{40, 50});
  e->centerOfGravity_ = Point{1, 2};
  e->posVar_ = Point{10.7f, 21};
  e->angle_ = 90;
  e->angleVar_ = 30;
  e->speed_ = 100;
  e->speedVar_ = 10;
  e->radialAccel_ = 5;
  e->radialAccelVar_ = 2;
  e->tangentialAccel_ = 7;
  e->tangentialAccelVar_ = 1;
  e->life_ = 2;
  e->lifeVar_ = 2;
  e->startColor_ = tlColor4F{0.5f, 0.5f, 0.5f, 1};
  e->startColorVar_ = tlColor4F{0.2f, 0.2f, 0.2f, 0.2f};
  e->endColor_ = tlColor4F{0, 0, 0, 0};
  e->endColorVar_ = tlColor4F{0.1f, 0.1f, 0.1f, 0.4f};
  e->startSize_ = 20;
  e->startSizeVar_ = 4;
  e->endSize_ = 10;
  e->endSizeVar_ = 2;
  e->startSpin_ = 0;
  e->startSpinVar_ = 10;
  e->endSpin_ = 90;
  e->endSpinVar_ = 20;

  ASSERT_TRUE(e->addParticle());
  EXPECT_EQ(random.draws, 19);
  const sParticle& p = e->at(0);
  EXPECT_EQ(p.pos, (Point{6, -8}));  // 1 + 5.35 and 2 - 10.5, truncated toward zero
  EXPECT_NEAR(p.velocity.x, 0, 1e-4);
  EXPECT_FLOAT_EQ(p.velocity.y, 110);
  EXPECT_FLOAT_EQ(p.radialAccel, 3);
  EXPECT_FLOAT_EQ(p.tangentialAccel, 7);
  EXPECT_FLOAT_EQ(p.life, 2.5f);
  EXPECT_FLOAT_EQ(p.color.r, 0.6f);
  EXPECT_FLOAT_EQ(p.color.g, 0.5f);
  EXPECT_FLOAT_EQ(p.color.b, 0.3f);
  EXPECT_FLOAT_EQ(p.color.a, 1);
  EXPECT_FLOAT_EQ(p.deltaColor.r, (0.1f - 0.6f) / 2.5f);
  EXPECT_FLOAT_EQ(p.deltaColor.a, (-0.2f - 1) / 2.5f);
  EXPECT_FLOAT_EQ(p.size, 24);
  EXPECT_FLOAT_EQ(p.deltaSize, (8 - 24) / 2.5f);
  EXPECT_FLOAT_EQ(p.rotation, 0);
  EXPECT_FLOAT_EQ(p.deltaRotation, 100 / 2.5f);
  EXPECT_EQ(p.startPos, (Point{40, 50}));  // the emitter's origin in the world (it has no parent)

  // An end size of -1 keeps the size and takes no draw for it.
  e->endSize_ = -1;
  ASSERT_TRUE(e->addParticle());
  EXPECT_EQ(random.draws, 19 + 18);
  EXPECT_EQ(e->at(1).pos.x, std::trunc(1 - 10.7f));
  EXPECT_FLOAT_EQ(e->at(1).deltaSize, 0);
  EXPECT_FALSE(e->addParticle());  // full
}

TEST_F(ParticleSystemTest, RadialTangentialAndGravityAccelerationsMoveAsTheFormulasSay) {
  const struct {
    float radial, tangential;
    Point gravity;
  } cases[] = {{100, 0, {0, 0}}, {0, 50, {0, 0}}, {0, 0, {3, -10}}, {-40, 25, {0, -10}}};
  for (const auto& c : cases) {
    RecordingEmitter* e = makeEmitter(1);
    e->centerOfGravity_ = Point{10, 0};
    e->life_ = 5;
    e->radialAccel_ = c.radial;
    e->tangentialAccel_ = c.tangential;
    e->gravity_ = c.gravity;
    ASSERT_TRUE(e->addParticle());

    double px = 10, py = 0, vx = 0, vy = 0;
    const float dt = 0.1f;
    for (int i = 0; i < 3; ++i) {
      double len = std::hypot(px, py);
      double rx = px / len, ry = py / len;
      double ax = rx * c.radial - ry * c.tangential + c.gravity.x;
      double ay = ry * c.radial + rx * c.tangential + c.gravity.y;
      vx += ax * dt;
      vy += ay * dt;
      px += vx * dt;
      py += vy * dt;
      e->step(dt);
      ASSERT_EQ(e->written.size(), 1u);
      EXPECT_NEAR(e->at(0).pos.x, px, 1e-3) << "radial " << c.radial << " tangential " << c.tangential << " step " << i;
      EXPECT_NEAR(e->at(0).pos.y, py, 1e-3) << "radial " << c.radial << " tangential " << c.tangential << " step " << i;
    }
  }
}

TEST_F(ParticleSystemTest, ParticlesBornAtTheOriginFeelNoRadialPullAndTheWorldTypeKeepsThemInPlace) {
  RecordingEmitter* e = makeEmitter(1);
  e->life_ = 5;
  e->radialAccel_ = 100;
  e->tangentialAccel_ = 100;
  e->setPosition(Point{100, 100});
  ASSERT_TRUE(e->addParticle());
  e->step(0.1f);
  EXPECT_EQ(e->at(0).pos, (Point{0, 0}));
  ASSERT_EQ(e->written.size(), 1u);
  EXPECT_EQ(e->written[0].drawn, (Point{0, 0}));

  // World: the emitter moves right, its particle is drawn as far left in the emitter's space.
  e->setPosition(Point{110, 100});
  e->step(0.1f);
  EXPECT_EQ(e->written[0].drawn, (Point{-10, 0}));
  // Emitter: it moves along.
  e->positionType_ = ParticlePositionType::PositionEmitter;
  e->step(0.1f);
  EXPECT_EQ(e->written[0].drawn, (Point{0, 0}));
}

TEST_F(ParticleSystemTest, EmissionOwesTimeAndStopsAfterItsDuration) {
  RecordingEmitter* e = makeEmitter(10);
  e->life_ = 5;
  e->emissionRate_ = 100;
  e->duration_ = 0.04f;
  e->step(1.0f / 60);
  EXPECT_EQ(e->particleCount(), 1);  // 0.0167 > 0.01 once
  EXPECT_NEAR(e->emitCounter(), 1.0f / 60 - 0.01f, 1e-6);
  e->step(1.0f / 60);
  EXPECT_TRUE(e->active());
  e->step(1.0f / 60);
  EXPECT_FALSE(e->active());
  EXPECT_EQ(e->emitCounter(), 0);
  const int emitted = e->particleCount();
  e->step(1.0f);
  EXPECT_EQ(e->particleCount(), emitted);

  // A rate of 0 emits nothing and never runs out its duration.
  RecordingEmitter* idle = makeEmitter(10);
  idle->duration_ = 0.01f;
  idle->step(1);
  EXPECT_EQ(idle->particleCount(), 0);
  EXPECT_EQ(idle->elapsed(), 0);
  EXPECT_TRUE(idle->active());
}

TEST_F(ParticleSystemTest, ADeadParticleIsReplacedByTheLastLiveOne) {
  RecordingEmitter* e = makeEmitter(4);
  e->life_ = 1;
  for (int i = 0; i < 3; ++i) {
    e->centerOfGravity_ = Point{float(i), 0};
    ASSERT_TRUE(e->addParticle());
  }
  e->at(0).life = 0;
  e->step(0);
  EXPECT_EQ(e->particleCount(), 2);
  ASSERT_EQ(e->written.size(), 2u);
  EXPECT_EQ(e->written[0].particle.pos.x, 2);  // the last record took the dead one's place
  EXPECT_EQ(e->written[1].particle.pos.x, 1);
  EXPECT_EQ(e->particleIdx(), 2);

  // A particle born with no life is removed at its first step, never drawn, with finite steps.
  e->life_ = 0;
  e->lifeVar_ = 0;
  ASSERT_TRUE(e->addParticle());
  EXPECT_TRUE(std::isfinite(e->at(2).deltaColor.a));
  e->step(0.1f);
  EXPECT_EQ(e->particleCount(), 2);
  EXPECT_EQ(e->written.size(), 2u);

  // Reset kills everything at the next step.
  e->resetSystem();
  e->step(0);
  EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheLimitNeverPassesThePoolAndInitNeedsACapacity) {
  RecordingEmitter* e = makeEmitter(3);
  e->setTotalParticles(1000);
  EXPECT_EQ(e->totalParticles(), 3);
  e->life_ = 1;
  e->emissionRate_ = 1000;
  e->step(1);
  EXPECT_EQ(e->particleCount(), 3);
  // Lowered below the live count: full, no further record is written.
  e->setTotalParticles(1);
  EXPECT_TRUE(e->isFull());
  EXPECT_FALSE(e->addParticle());
  e->setTotalParticles(-5);
  EXPECT_EQ(e->totalParticles(), 0);

  try {
    RecordingEmitter* bad = new RecordingEmitter;
    Ref<RecordingEmitter> hold = Ref<RecordingEmitter>::adopt(bad);
    bad->init();
    FAIL() << "init must raise";
  } catch (const NamedException& ex) {
    EXPECT_EQ(ex.name(), "Particle.init");
    EXPECT_EQ(ex.reason(), "Particle.init shall not be called. Use initWithTotalParticles instead.");
  }

  // 16-bit indices reach 16384 quads; one more is refused before anything is made.
  Ref<QuadParticleSystem> quads = Ref<QuadParticleSystem>::adopt(new QuadParticleSystem);
  EXPECT_THROW(quads->initWithTotalParticles(16385), AssertionFailure);
}

TEST_F(ParticleSystemTest, AFinishedEmitterLeavesItsParentInsideItsOwnStep) {
  bool destroyed = false;
  Ref<TesselNode> parent = TesselNode::node();
  parent->onEnter();
  RecordingEmitter* e = construct<RecordingEmitter>([](RecordingEmitter* r) { return r->initWithTotalParticles(1); });
  e->destroyed = &destroyed;
  e->autoRemoveOnFinish_ = true;
  e->life_ = 0.05f;
  ASSERT_TRUE(e->addParticle());
  parent->addChild(e);
  // Only the parent and the scheduler's timer hold the emitter from here on.
  AutoreleasePool::current()->drain();

  Scheduler* scheduler = Scheduler::sharedScheduler();
  for (int i = 0; i < 4 && !parent->children().empty(); ++i) scheduler->tick(0.1f);
  EXPECT_TRUE(parent->children().empty());
  EXPECT_FALSE(destroyed);  // still held by its timer until the next tick
  scheduler->tick(0.1f);
  EXPECT_TRUE(destroyed);
  parent->onExit();
}
