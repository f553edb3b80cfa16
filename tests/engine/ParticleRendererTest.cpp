// Both particle renderers through the director's real GL view: additive particles adding up on
// screen, the blend state restored after them, spinning quads, the point renderer's limits, and
// the engine's presets made and run headless.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/Bundle.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/ParticlePresets.h"
#include "tessel2d/PointParticleSystem.h"
#include "tessel2d/QuadParticleSystem.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TextureMgr.h"
#include "ui/GLES.h"
#include "ui/Window.h"

namespace {

struct BlendProbe : TesselNode {
  static BlendProbe* node() { return TesselNode::node<BlendProbe>(); }
  GLint src = 0, dst = 0;
  void draw() override {
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
  }
};

Texture2D* whiteTexture() {
  static const uint8_t white[4 * 4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  return construct<Texture2D>(
      [](Texture2D* t) { return t->initWithData(white, TexturePixelFormat::RGBA8888, 4, 4, Size{4, 4}); });
}

// Emitters made outside a running scene: their step timer holds them until they are cleaned up.
std::vector<Ref<ParticleSystem>> made;

template <class T>
T* keep(T* e) {
  made.push_back(e);
  return e;
}

// A still emitter: every particle at its origin, one colour, a long life.
template <class T>
T* stillEmitter(int n, Point at, tlColor4F colour, float size) {
  T* e = keep(construct<T>([n](T* t) { return t->initWithTotalParticles(n); }));
  e->setPosition(at);
  e->life_ = 100;
  e->duration_ = -1;
  e->emissionRate_ = 1000;
  e->startColor_ = colour;
  e->endColor_ = colour;
  e->startSize_ = size;
  e->endSize_ = -1;
  e->setTexture(whiteTexture());
  e->blendAdditive_ = true;
  return e;
}

class ParticleRendererTest : public EngineGLTest {
 protected:
  void TearDown() override {
    for (auto& e : made) e->cleanup();
    made.clear();
    EngineGLTest::TearDown();
  }
};

}  // namespace

TEST_F(ParticleRendererTest, AdditiveParticlesAddUpOnScreenAndTheBlendIsRestored) {
  Scene* scene = Scene::node();
  scene->addChild(stillEmitter<QuadParticleSystem>(3, Point{80, 100}, {0.3f, 0.1f, 0, 1}, 20));
  scene->addChild(stillEmitter<PointParticleSystem>(2, Point{240, 100}, {0.4f, 0, 0.4f, 1}, 16));
  // Not additive and on the default blend: draws over what lies beneath.
  QuadParticleSystem* plain = stillEmitter<QuadParticleSystem>(2, Point{160, 300}, {0, 0.5f, 0, 1}, 20);
  plain->blendAdditive_ = false;
  // Raw pixels carry straight alpha: taking them on switched the blend to match.
  EXPECT_EQ(plain->blendFunc(), (tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
  plain->blendFunc_ = tlBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  scene->addChild(plain);
  BlendProbe* probe = TesselNode::node<BlendProbe>();
  scene->addChild(probe, 1);
  Director::sharedDirector()->runWithScene(scene);
  stepper_.frame();
  stepper_.frame();
  stepper_.frame();
  readPixels();

  EXPECT_TRUE(pixelNear(80, 100, tlc3(230, 77, 0)));
  EXPECT_TRUE(pixelNear(80 + 15, 100, tlc3(0, 0, 0)));  // outside the quad
  EXPECT_TRUE(pixelNear(240, 100, tlc3(204, 0, 204)));
  EXPECT_TRUE(pixelNear(240 + 12, 100, tlc3(0, 0, 0)));  // outside the point
  EXPECT_TRUE(pixelNear(160, 300, tlc3(0, 128, 0)));
  EXPECT_EQ(probe->src, GL_ONE);
  EXPECT_EQ(probe->dst, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(gles::takeError(), 0u);
}

TEST_F(ParticleRendererTest, SpinningQuadsTurnClockwiseAndStartUnrotated) {
  QuadParticleSystem* e = stillEmitter<QuadParticleSystem>(2, Point{0, 0}, {1, 1, 1, 1}, 10);
  e->positionType_ = ParticlePositionType::PositionEmitter;
  e->emissionRate_ = 0;
  e->startSpin_ = 0;
  e->endSpin_ = 9000;  // 90 degrees a second over the 100 s life
  ASSERT_TRUE(e->addParticle());
  e->step(0);
  const tlV2F_C4F_T2F_Quad& q = e->quads()[0];
  EXPECT_EQ(q.bl.vertices, (tlVertex2F{-5, -5}));
  EXPECT_EQ(q.tr.vertices, (tlVertex2F{5, 5}));
  EXPECT_EQ(q.tl.texCoords, (tlTex2F{0, 0}));
  EXPECT_EQ(q.br.texCoords, (tlTex2F{1, 1}));
  e->step(1);  // a quarter turn clockwise: the top-left corner goes to the top-right
  EXPECT_NEAR(q.tl.vertices.x, 5, 1e-4);
  EXPECT_NEAR(q.tl.vertices.y, 5, 1e-4);
  EXPECT_NEAR(q.bl.vertices.x, -5, 1e-4);
  EXPECT_NEAR(q.bl.vertices.y, 5, 1e-4);
  const GLushort* i = e->indices();
  EXPECT_EQ(std::vector<GLushort>(i, i + 12), (std::vector<GLushort>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
}

TEST_F(ParticleRendererTest, ThePointRendererRefusesLargeSizesAndSpinsThroughItsSetters) {
  PointParticleSystem* e =
      keep(construct<PointParticleSystem>([](PointParticleSystem* p) { return p->initWithTotalParticles(4); }));
  ASSERT_NE(e, nullptr);
  e->setStartSize(64);
  EXPECT_EQ(e->startSize(), 64);
  EXPECT_THROW(e->setStartSize(64.5f), AssertionFailure);
  e->setEndSpin(0);
  EXPECT_THROW(e->setStartSpin(1), AssertionFailure);
  EXPECT_THROW(e->setStartSpinVar(-1), AssertionFailure);
  EXPECT_THROW(e->setEndSpin(2000), AssertionFailure);
  EXPECT_THROW(e->setEndSpinVar(0.5f), AssertionFailure);
  // No live particle: nothing is drawn and nothing fails.
  e->step(0);
  e->draw();
  EXPECT_EQ(gles::takeError(), 0u);
}

TEST_F(ParticleRendererTest, TheEnginePresetsRunHeadlessWithTheirCapacitiesAndRates) {
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  struct Case {
    const char* name;
    ParticleSystem* (*make)(int n);
    int capacity;
    float rateFor100;  // the emission rate when made with a capacity of 100
  };
  auto with = []<class T>(T*) {
    return +[](int n) -> ParticleSystem* {
      if (n == 0) return keep(TesselNode::node<T>());
      return keep(construct<T>([n](T* t) { return t->initWithTotalParticles(n); }));
    };
  };
  const Case cases[] = {
      {"fireworks", with((ParticleFireworks*)nullptr), 1500, 100 / 3.5f},
      {"rain", with((ParticleRain*)nullptr), 1000, 20},
      {"snow", with((ParticleSnow*)nullptr), 700, 10},
      {"smoke", with((ParticleSmoke*)nullptr), 200, 25},
      {"explosion", with((ParticleExplosion*)nullptr), 700, 1000},
      {"spiral", with((ParticleSpiral*)nullptr), 500, 100 / 12.0f},
      {"meteor", with((ParticleMeteor*)nullptr), 150, 50},
      {"flower", with((ParticleFlower*)nullptr), 250, 25},
      {"galaxy", with((ParticleGalaxy*)nullptr), 200, 25},
      {"sun", with((ParticleSun*)nullptr), 350, 100},
      {"fire", with((ParticleFire*)nullptr), 250, 100 / 3.0f},
  };
  Scene* scene = Scene::node();
  for (const Case& c : cases) {
    ParticleSystem* preset = c.make(0);
    ASSERT_NE(preset, nullptr) << c.name;
    EXPECT_EQ(preset->totalParticles(), c.capacity) << c.name;
    EXPECT_NE(preset->texture(), nullptr) << c.name;
    EXPECT_EQ(preset->endSize(), -1) << c.name;
    ParticleSystem* small = c.make(100);
    EXPECT_FLOAT_EQ(small->emissionRate(), c.rateFor100) << c.name;
    scene->addChild(preset);
  }
  EXPECT_EQ(static_cast<ParticleSystem*>(scene->children()[1].get())->position(), (Point{160, 480}));  // rain at the top
  Director::sharedDirector()->runWithScene(scene);
  stepper_.advance(0.15);
  // The explosion emitted its whole capacity within its tenth of a second, then stopped.
  auto* explosion = static_cast<ParticleSystem*>(scene->children()[4].get());
  EXPECT_EQ(explosion->particleCount(), 700);
  EXPECT_FALSE(explosion->active());
  EXPECT_EQ(gles::takeError(), 0u);
}
