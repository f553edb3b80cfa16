// The game effects' tables. None pulls sideways (gravity x 0) or varies its colours; each emits
// its particle count over its duration (the trail over one life, for as long as it runs).
#include "effects/ParticleEffects.h"

#include <optional>

#include "foundation/Format.h"
#include "tessel2d/TextureMgr.h"

namespace {

constexpr tlColor4F kWhite{1, 1, 1, 1};
constexpr tlColor4F kClear{1, 1, 1, 0};
constexpr tlColor4F kYellow{1, 1, 0, 1};

struct Effect {
  float duration;
  float gravityY;
  float angle, angleVar, speed, speedVar;
  float radialAccel, radialAccelVar;
  std::optional<float> tangentialAccel;  // with its variance 0
  std::optional<Point> position;
  Point posVar;
  float life, lifeVar;
  float startSize, startSizeVar, endSize, endSizeVar;
  tlColor4F startColor, endColor;
  bool additive;
  const char* texture;
};

void apply(QuadParticleSystem* e, const Effect& f) {
  e->duration_ = f.duration;
  e->gravity_ = Point{0, f.gravityY};
  e->angle_ = f.angle;
  e->angleVar_ = f.angleVar;
  e->speed_ = f.speed;
  e->speedVar_ = f.speedVar;
  e->radialAccel_ = f.radialAccel;
  e->radialAccelVar_ = f.radialAccelVar;
  if (f.tangentialAccel) {
    e->tangentialAccel_ = *f.tangentialAccel;
    e->tangentialAccelVar_ = 0;
  }
  if (f.position) e->setPosition(*f.position);
  e->posVar_ = f.posVar;
  e->life_ = f.life;
  e->lifeVar_ = f.lifeVar;
  e->startSize_ = f.startSize;
  e->startSizeVar_ = f.startSizeVar;
  e->endSize_ = f.endSize;
  e->endSizeVar_ = f.endSizeVar;
  e->emissionRate_ = e->duration_ == -1 ? e->totalParticles() / e->life_ : e->totalParticles() / e->duration_;
  e->startColor_ = f.startColor;
  e->startColorVar_ = tlColor4F{0, 0, 0, 0};
  e->endColor_ = f.endColor;
  e->endColorVar_ = tlColor4F{0, 0, 0, 0};
  e->blendAdditive_ = f.additive;
  e->setTexture(TextureMgr::sharedTextureMgr()->addImage(f.texture));
}

constexpr Point kCentre{160, 240};

}  // namespace

#define VONDREL_EFFECT_BODY(Name, count, ...)                          \
  bool Name::init() { return initWithTotalParticles(count); }          \
  bool Name::initWithTotalParticles(int n) {                           \
    if (!QuadParticleSystem::initWithTotalParticles(n)) return false;  \
    apply(this, Effect __VA_ARGS__);                                   \
    return true;                                                       \
  }

// duration, gravity y, angle (var), speed (var), radial (var), tangential, position, posVar, life (var),
// sizes start (var) end (var), colours start and end, additive, texture
VONDREL_EFFECT_BODY(FallingLemonEffect, 30,
                    {3.5f, -500, 270, 0, 300, 0, 0, 0, 0.0f, kCentre, {75, 10}, 0.5f, 0, 22, 0, 22, 0, kWhite, kClear,
                     false, "Particles/lemon.bmp"})
VONDREL_EFFECT_BODY(PuzzleOrb, 1,
                    {0.1f, 0, 90, 180, 0, 0, 0, 0, 0.0f, kCentre, {0, 0}, 10, 0, 50, 0, 50, 0, kWhite, kClear, true,
                     "Particles/particle.bmp"})
VONDREL_EFFECT_BODY(LongExplosion, 1,
                    {0.1f, -100, 90, 180, 50, 40, 30, 13, 0.0f, kCentre, {50, 50}, 0.2f, 0, 100, 0, 100, 0, kWhite,
                     kClear, true, "Particles/explosion.bmp"})
VONDREL_EFFECT_BODY(ExplosionEffect, 20,
                    {0.1f, -100, 90, 180, 50, 40, 30, 13, 0.0f, kCentre, {0, 0}, 0.5f, 0, 64, 0, 64, 0, kWhite, kClear,
                     false, "Particles/explosion.bmp"})
VONDREL_EFFECT_BODY(OuchEffect, 10,
                    {0.1f, 0, 90, 0, 20, 0, 0, 0, 0.0f, std::nullopt, {0, 0}, 0.2f, 0, 80, 0, 80, 0, kWhite, kWhite,
                     false, "Particles/ouch.bmp"})
VONDREL_EFFECT_BODY(StarEffect, 10,
                    {0.1f, 0, 0, 360, 200, 50, 0, 0, 0.0f, std::nullopt, {0, 0}, 0.15f, 0, 20, 10, 20, 10, kYellow,
                     kYellow, false, "Particles/star.bmp"})
VONDREL_EFFECT_BODY(TurtleOffInDistance, 1,
                    {0.1f, -100, 90, 0, 200, 0, 0, 0, 0.0f, kCentre, {0, 0}, 5, 0, 40, 0, 40, 0, kWhite, kWhite, false,
                     "Particles/turtle.bmp"})
VONDREL_EFFECT_BODY(ShootExplosion, 50,
                    {0.1f, -30, 90, 180, 160, 40, 30, 13, 0.0f, kCentre, {0, 0}, 2, 0.25f, 45, 0, 25, 0,
                     tlColor4F{0, 0.2f, 0.8f, 1}, tlColor4F{0, 0, 0, 1}, true, "Particles/splat.bmp"})
VONDREL_EFFECT_BODY(ShootTrail, 250,
                    {-1, -20, 180, 45, 60, 20, 0, 0, std::nullopt, std::nullopt, {0, 0}, 1, 0.25f, 25, 5, -1, 0,
                     tlColor4F{0, 0.2f, 0.8f, 1}, tlColor4F{0, 0, 0, 1}, true, "Particles/splat.bmp"})
VONDREL_EFFECT_BODY(GoldenGnome, 1,
                    {0.1f, -700, 90, 10, 200, 0, 0, 0, 0.0f, kCentre, {0, 0}, 5, 0, 64, 0, 64, 0, kWhite, kWhite, false,
                     "Particles/gnome.bmp"})
VONDREL_EFFECT_BODY(CoinCollectedEffect, 20,
                    {0.1f, 0, 0, 360, 200, 0, 0, 0, 0.0f, std::nullopt, {0, 0}, 1, 0.5f, 60, 0, 60, 0, kYellow, kYellow,
                     true, "Particles/particle.bmp"})
VONDREL_EFFECT_BODY(SmokeEffect2, 20,
                    {0.1f, 0, 90, 30, 30, 0, 0, 0, 0.0f, kCentre, {30, 30}, 2.5f, 0.5f, 40, -5, 40, -5, kWhite, kClear,
                     false, "Particles/smoke.bmp"})
VONDREL_EFFECT_BODY(SmokeEffect, 20,
                    {0.1f, 100, 90, 30, 30, 0, 0, 0, 0.0f, kCentre, {30, 30}, 1.5f, 0.5f, 40, -5, 40, -5, kWhite, kClear,
                     false, "Particles/smoke.bmp"})
VONDREL_EFFECT_BODY(Coins, 20,
                    {0.1f, -800, 90, 20, 300, 0, 0, 0, 0.0f, std::nullopt, {0, 0}, 8, 0.5f, 40, 0, 40, 0, kWhite, kWhite,
                     false, "Particles/coin.bmp"})
VONDREL_EFFECT_BODY(Fireworks, 35,
                    {0.1f, -40, 90, 180, 80, 20, 20, 4, 0.0f, kCentre, {0, 0}, 1, 0.25f, 25, 0, 25, 0,
                     tlColor4F{0.5f, 0.5f, 0.5f, 1}, tlColor4F{0.2f, 0.2f, 0.2f, 0.1f}, true, "Particles/splat.bmp"})
VONDREL_EFFECT_BODY(PuzzlePieceExplosion, 20,
                    {0.1f, -350, 90, 30, 80, 40, 0, 0, 0.0f, kCentre, {0, 0}, 1, 0.5f, 10, 0, 10, 0, kWhite, kClear,
                     false, "Particles/puzzle_0.bmp"})

#undef VONDREL_EFFECT_BODY

void StarEffect::resetRGBA(float r, float g, float b, float a) { startColor_ = tlColor4F{r, g, b, a}; }
void ShootExplosion::resetRGBA(float r, float g, float b, float a) { startColor_ = tlColor4F{r, g, b, a}; }
void Fireworks::resetRGBA(float r, float g, float b, float a) { startColor_ = tlColor4F{r, g, b, a}; }

void PuzzlePieceExplosion::setTextureFromPieceType(int type) {
  setTexture(TextureMgr::sharedTextureMgr()->addImage(Format("Particles/puzzle_%d.bmp", type)));
}
