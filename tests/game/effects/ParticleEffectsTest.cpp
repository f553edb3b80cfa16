// The game's particle effects: each made from the bundle with its particle count, rate, look and
// image; recolouring; gem fragments by type; the turtle's tumble; and all of them run and drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/ParticleEffects.h"
#include "foundation/Bundle.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TextureMgr.h"
#include "ui/GLES.h"
#include "ui/Window.h"

namespace {

// Effects made outside a running scene: their step timer holds them until they are cleaned up.
std::vector<Ref<ParticleSystem>> made;

class ParticleEffectsTest : public EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    // The resource root and main bundle are reset before each test so the image names in the cases
    // resolve against the same bundle every time.
    Bundle::setResourceRoot("");
    Bundle::resetMainBundle();
  }
  void TearDown() override {
    // Each effect made outside a running scene is held by its step timer, so it is cleaned up
    // here, before the engine goes down; clearing the vector also drops the test's references, and
    // no effect reaches the next test.
    for (auto& e : made) e->cleanup();
    made.clear();
    EngineGLTest::TearDown();
  }
};

// Builds an effect through its own node() and records it in made so TearDown cleans it up; the
// typed result lets a test call the subclass's own methods, such as resetRGBA or
// setTextureFromPieceType.
template <class T>
T* make() {
  T* e = T::node();
  made.push_back(e);
  return e;
}

// Same as make but returning the base class, so one instantiation per type fits the single
// function-pointer type of the case table below.
template <class T>
ParticleSystem* makeAny() {
  return make<T>();
}

}  // namespace

// Each effect's table values and image are checked one by one, then all of them run and draw
// together in one scene, so a fault in any of their GL drawing shows as an error.
TEST_F(ParticleEffectsTest, EveryEffectTakesItsTableAndItsImage) {
  const struct {
    const char* name;
    ParticleSystem* (*make)();
    int count;
    // Rate is particles per second and is compared with EXPECT_FLOAT_EQ, so the lemon's 30 / 3.5
    // (about 8.57) need not match to the last bit; the trail's end size of -1 keeps each particle
    // at its start size, as the last loop checks.
    float rate, startSize, endSize;
    bool additive;
    const char* image;
  } cases[] = {
      {"FallingLemonEffect", makeAny<FallingLemonEffect>, 30, 30 / 3.5f, 22, 22, false, "Particles/lemon.bmp"},
      {"PuzzleOrb", makeAny<PuzzleOrb>, 1, 10, 50, 50, true, "Particles/particle.bmp"},
      {"LongExplosion", makeAny<LongExplosion>, 1, 10, 100, 100, true, "Particles/explosion.bmp"},
      {"ExplosionEffect", makeAny<ExplosionEffect>, 20, 200, 64, 64, false, "Particles/explosion.bmp"},
      {"OuchEffect", makeAny<OuchEffect>, 10, 100, 80, 80, false, "Particles/ouch.bmp"},
      {"StarEffect", makeAny<StarEffect>, 10, 100, 20, 20, false, "Particles/star.bmp"},
      {"TurtleOffInDistance", makeAny<TurtleOffInDistance>, 1, 10, 40, 40, false, "Particles/turtle.bmp"},
      {"ShootExplosion", makeAny<ShootExplosion>, 50, 500, 45, 25, true, "Particles/splat.bmp"},
      {"ShootTrail", makeAny<ShootTrail>, 250, 250, 25, -1, true, "Particles/splat.bmp"},
      {"GoldenGnome", makeAny<GoldenGnome>, 1, 10, 64, 64, false, "Particles/gnome.bmp"},
      {"CoinCollectedEffect", makeAny<CoinCollectedEffect>, 20, 200, 60, 60, true, "Particles/particle.bmp"},
      {"SmokeEffect2", makeAny<SmokeEffect2>, 20, 200, 40, 40, false, "Particles/smoke.bmp"},
      {"SmokeEffect", makeAny<SmokeEffect>, 20, 200, 40, 40, false, "Particles/smoke.bmp"},
      {"Coins", makeAny<Coins>, 20, 200, 40, 40, false, "Particles/coin.bmp"},
      {"Fireworks", makeAny<Fireworks>, 35, 350, 25, 25, true, "Particles/splat.bmp"},
      {"PuzzlePieceExplosion", makeAny<PuzzlePieceExplosion>, 20, 200, 10, 10, false, "Particles/puzzle_0.bmp"},
  };
  // Every effect is added to this scene in case order, which the index used for the trail below
  // depends on.
  Scene* scene = Scene::node();
  for (const auto& c : cases) {
    ParticleSystem* e = c.make();
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->totalParticles(), c.count) << c.name;
    EXPECT_FLOAT_EQ(e->emissionRate(), c.rate) << c.name;
    EXPECT_EQ(e->startSize(), c.startSize) << c.name;
    EXPECT_EQ(e->endSize(), c.endSize) << c.name;
    EXPECT_EQ(e->blendAdditive(), c.additive) << c.name;
    EXPECT_EQ(e->gravity().x, 0) << c.name;
    ASSERT_NE(e->texture(), nullptr) << c.name;
    // addImage hands back the cached texture for a path, so equality shows the effect loaded
    // exactly that image file.
    EXPECT_EQ(e->texture(), TextureMgr::sharedTextureMgr()->addImage(c.image)) << c.name;
    scene->addChild(e);
  }
  Director::sharedDirector()->runWithScene(scene);
  // Running the scene starts every effect's emission; 0.1 s of frames updates and draws all of
  // them before the GL error flag is read.
  stepper_.advance(0.1);
  EXPECT_EQ(gles::takeError(), 0u);
  // The trail emits 250 a second for as long as it runs, each particle at its start size.
  auto* trail = static_cast<ParticleSystem*>(scene->children()[8].get());
  // Child 8 is the ShootTrail because children were added in case order; reordering the table
  // breaks this cast.
  EXPECT_TRUE(trail->active());
  // At 250 a second, 0.1 s gives about 25 particles; more than 10 leaves room for frame timing.
  EXPECT_GT(trail->particleCount(), 10);
  for (int i = 0; i < trail->particleCount(); ++i) {
    // The start size is 25; the 20 to 30 bounds leave room for a size variance.
    EXPECT_GE(trail->particles()[i].size, 20);
    EXPECT_LE(trail->particles()[i].size, 30);
  }
}

TEST_F(ParticleEffectsTest, RecolouringChangesOnlyTheStartColourAndGemFragmentsFollowTheirType) {
  Fireworks* fireworks = make<Fireworks>();
  fireworks->resetRGBA(1, 0.5f, 0, 1);
  EXPECT_EQ(fireworks->startColor(), (tlColor4F{1, 0.5f, 0, 1}));
  // Only the start colour changes: the end colour stays at the firework's own value and the start
  // variance stays zero.
  EXPECT_EQ(fireworks->endColor(), (tlColor4F{0.2f, 0.2f, 0.2f, 0.1f}));
  EXPECT_EQ(fireworks->startColorVar(), (tlColor4F{0, 0, 0, 0}));

  PuzzlePieceExplosion* burst = make<PuzzlePieceExplosion>();
  Texture2D* first = burst->texture();
  // The burst starts on the puzzle_0 image; piece type 3 switches it to the puzzle_3 image that
  // the check below asks the cache for.
  burst->setTextureFromPieceType(3);
  ASSERT_NE(burst->texture(), nullptr);
  EXPECT_NE(burst->texture(), first);
  // Loaded once: asking the cache again hands back the same texture without loading anything.
  const size_t cached = TextureMgr::sharedTextureMgr()->count();
  EXPECT_EQ(burst->texture(), TextureMgr::sharedTextureMgr()->addImage("Particles/puzzle_3.bmp"));
  // The cache holds as many textures as before, so the lookup found the texture already loaded and
  // loaded nothing.
  EXPECT_EQ(TextureMgr::sharedTextureMgr()->count(), cached);
}

TEST_F(ParticleEffectsTest, TheTurtleTumblesOverItsLife) {
  TurtleOffInDistance* turtle = make<TurtleOffInDistance>();
  EXPECT_EQ(turtle->startSpin(), 0);
  EXPECT_EQ(turtle->endSpin(), 2000);
  Scene* scene = Scene::node();
  scene->addChild(turtle);
  Director::sharedDirector()->runWithScene(scene);
  // Half a second of frames; with a total of one particle, exactly one is alive.
  stepper_.advance(0.5);
  ASSERT_EQ(turtle->particleCount(), 1);
  // 2000 degrees over a life of 5 s, and the quad drawn turned by what it has spun so far.
  const sParticle& p = turtle->particles()[0];
  // The spin per second is (2000 - 0) / 5 = 400, so about 0.5 s in the rotation is near 200, and
  // more than 100 leaves room for when the particle was emitted.
  EXPECT_FLOAT_EQ(p.deltaRotation, 400);
  EXPECT_GT(p.rotation, 100);
  const tlV2F_C4F_T2F_Quad& quad = turtle->quads()[0];
  // Bottom corners at different heights show the quad is turned, while its bottom edge keeps the
  // particle's size of 40.
  EXPECT_NE(quad.bl.vertices.y, quad.br.vertices.y);
  EXPECT_NEAR(std::hypot(quad.br.vertices.x - quad.bl.vertices.x, quad.br.vertices.y - quad.bl.vertices.y), 40, 0.01);
}
