// The game effects' tables, one row per effect. None pulls sideways (gravity x 0) or varies its
// colours; each emits its particle count over its duration (the trail over one life).
#include "effects/ParticleEffects.h"

#include <optional>

#include "foundation/Format.h"
#include "tessel2d/TextureMgr.h"

namespace {

// A base value and its variance.
struct Spread {
  // apply copies value and var into the emitter's matching pair of fields, such as angle_ and
  // angleVar_. kNone below sets both to zero.
  float value = 0, var = 0;
};

// One effect's parameters, every one named in each row. A field that is `kNotSet` is one the
// effect leaves alone: the emitter keeps the value its base gave it.
struct Preset {
  int particles = 0;
  // This is also the divisor of the emission rate in apply, so it must not be 0. Most rows use
  // 0.1, and only ShootTrail uses -1.
  float duration = 0;  // -1: emits until stopped
  float gravityY = 0;
  Spread angle, speed, radialAccel;
  // Unlike radialAccel, this is optional. ShootTrail is the only row that leaves it kNotSet, so it
  // keeps the base emitter's value.
  std::optional<Spread> tangentialAccel;
  // Ouch, Star, ShootTrail, CoinCollected and Coins leave both unset, so they keep the emitter's
  // current position and spread.
  std::optional<Point> position, posVar;
  Spread life;
  // apply hands this path to the shared texture manager on every init.
  const char* texture = nullptr;
  float startSize = 0;
  // Ouch, CoinCollected and Coins leave both size variances unset; ShootTrail sets only the start
  // one.
  std::optional<float> startSizeVar;
  float endSize = 0;  // -1: keeps the start size
  std::optional<float> endSizeVar;
  std::optional<float> startSpin, endSpin;
  // apply zeroes both colour variances, so every particle starts and ends on exactly these
  // colours.
  tlColor4F startColor, endColor;
  // Only Ouch and Star leave this unset, so they keep the base emitter's blend mode.
  std::optional<bool> additive;
};

constexpr tlColor4F kWhite{1, 1, 1, 1};
// This is white with zero alpha, so a fade from kWhite to kClear keeps the tint and lowers only
// the opacity.
constexpr tlColor4F kClear{1, 1, 1, 0};
constexpr tlColor4F kYellow{1, 1, 0, 1};
constexpr tlColor4F kShotBlue{0, 0.2f, 0.8f, 1};
constexpr tlColor4F kBlack{0, 0, 0, 1};
constexpr tlColor4F kGrey{0.5f, 0.5f, 0.5f, 1};
// Fireworks ends on this colour, so its particles darken and fall to one tenth opacity instead of
// vanishing.
constexpr tlColor4F kFadedGrey{0.2f, 0.2f, 0.2f, 0.1f};
// Rows that set a position put the emitter here; a caller can still move the emitter after init.
constexpr Point kCentre{160, 240};
constexpr Point kStill{0, 0};
constexpr Spread kNone{0, 0};
// Assigning this to an optional field leaves it empty, which apply reads as keep the base value.
constexpr std::nullopt_t kNotSet = std::nullopt;

// The rate is 30 / 3.5, about 8.6 particles a second, and each particle lives half a second.
constexpr Preset kFallingLemon{
    .particles = 30, .duration = 3.5f, .gravityY = -500, .angle = {270, 0}, .speed = {300, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kCentre, .posVar = Point{75, 10}, .life = {0.5f, 0},
    .texture = "Particles/lemon.bmp", .startSize = 22, .startSizeVar = 0, .endSize = 22, .endSizeVar = 0,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kClear, .additive = false};

// One still particle (speed 0) that lives 10 seconds; the rate is 1 / 0.1 = 10 a second.
constexpr Preset kPuzzleOrb{
    .particles = 1, .duration = 0.1f, .gravityY = 0, .angle = {90, 180}, .speed = {0, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kCentre, .posVar = kStill, .life = {10, 0},
    .texture = "Particles/particle.bmp", .startSize = 50, .startSizeVar = 0, .endSize = 50, .endSizeVar = 0,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kClear, .additive = true};

// It moves like kExplosion, but as one large additive particle placed with a 50 by 50 position
// spread.
constexpr Preset kLongExplosion{
    .particles = 1, .duration = 0.1f, .gravityY = -100, .angle = {90, 180}, .speed = {50, 40},
    .radialAccel = {30, 13}, .tangentialAccel = kNone, .position = kCentre, .posVar = Point{50, 50}, .life = {0.2f, 0},
    .texture = "Particles/explosion.bmp", .startSize = 100, .startSizeVar = 0, .endSize = 100, .endSizeVar = 0,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kClear, .additive = true};

// The rate is 20 / 0.1 = 200 a second, and 200 times 0.1 gives back the whole count of 20.
constexpr Preset kExplosion{
    .particles = 20, .duration = 0.1f, .gravityY = -100, .angle = {90, 180}, .speed = {50, 40},
    .radialAccel = {30, 13}, .tangentialAccel = kNone, .position = kCentre, .posVar = kStill, .life = {0.5f, 0},
    .texture = "Particles/explosion.bmp", .startSize = 64, .startSizeVar = 0, .endSize = 64, .endSizeVar = 0,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kClear, .additive = false};

// Start and end are both white, so these particles do not fade. Placement, size variance and blend
// mode come from the base emitter.
constexpr Preset kOuch{
    .particles = 10, .duration = 0.1f, .gravityY = 0, .angle = {90, 0}, .speed = {20, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kNotSet, .posVar = kNotSet, .life = {0.2f, 0},
    .texture = "Particles/ouch.bmp", .startSize = 80, .startSizeVar = kNotSet, .endSize = 80, .endSizeVar = kNotSet,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kWhite, .additive = kNotSet};

// An angle spread of 360 sends the stars out in every direction from the emitter.
constexpr Preset kStar{
    .particles = 10, .duration = 0.1f, .gravityY = 0, .angle = {0, 360}, .speed = {200, 50},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kNotSet, .posVar = kNotSet, .life = {0.15f, 0},
    .texture = "Particles/star.bmp", .startSize = 20, .startSizeVar = 10, .endSize = 20, .endSizeVar = 10,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kYellow, .endColor = kYellow, .additive = kNotSet};

// The only effect that spins: the turtle tumbles away, 2000 degrees over its life.
constexpr Preset kTurtleOffInDistance{
    .particles = 1, .duration = 0.1f, .gravityY = -100, .angle = {90, 0}, .speed = {200, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kCentre, .posVar = kStill, .life = {5, 0},
    .texture = "Particles/turtle.bmp", .startSize = 40, .startSizeVar = 0, .endSize = 40, .endSizeVar = 0,
    .startSpin = 0, .endSpin = 2000, .startColor = kWhite, .endColor = kWhite, .additive = false};

// The rate is 50 / 0.1 = 500 a second, and each particle shrinks from 45 to 25 while shifting from
// blue to black.
constexpr Preset kShootExplosion{
    .particles = 50, .duration = 0.1f, .gravityY = -30, .angle = {90, 180}, .speed = {160, 40},
    .radialAccel = {30, 13}, .tangentialAccel = kNone, .position = kCentre, .posVar = kStill, .life = {2, 0.25f},
    .texture = "Particles/splat.bmp", .startSize = 45, .startSizeVar = 0, .endSize = 25, .endSizeVar = 0,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kShotBlue, .endColor = kBlack, .additive = true};

// The duration is -1, so apply uses life 1 as the span: the rate is 250 / 1 = 250 a second, kept
// up until the emitter is stopped.
constexpr Preset kShootTrail{
    .particles = 250, .duration = -1, .gravityY = -20, .angle = {180, 45}, .speed = {60, 20},
    .radialAccel = kNone, .tangentialAccel = kNotSet, .position = kNotSet, .posVar = kNotSet, .life = {1, 0.25f},
    .texture = "Particles/splat.bmp", .startSize = 25, .startSizeVar = 5, .endSize = -1, .endSizeVar = kNotSet,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kShotBlue, .endColor = kBlack, .additive = true};

// One particle that lives 5 seconds, with the strongest pull of the single-particle rows: gravityY
// -700.
constexpr Preset kGoldenGnome{
    .particles = 1, .duration = 0.1f, .gravityY = -700, .angle = {90, 10}, .speed = {200, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kCentre, .posVar = kStill, .life = {5, 0},
    .texture = "Particles/gnome.bmp", .startSize = 64, .startSizeVar = 0, .endSize = 64, .endSizeVar = 0,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kWhite, .additive = false};

// It has the same rate as kExplosion, 20 / 0.1 = 200 a second, with lives of 1 and a spread of
// 0.5.
constexpr Preset kCoinCollected{
    .particles = 20, .duration = 0.1f, .gravityY = 0, .angle = {0, 360}, .speed = {200, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kNotSet, .posVar = kNotSet, .life = {1, 0.5f},
    .texture = "Particles/particle.bmp", .startSize = 60, .startSizeVar = kNotSet, .endSize = 60, .endSizeVar = kNotSet,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kYellow, .endColor = kYellow, .additive = true};

// This row differs from kSmoke only in gravityY (0 against 100) and life (2.5 against 1.5).
constexpr Preset kSmoke2{
    .particles = 20, .duration = 0.1f, .gravityY = 0, .angle = {90, 30}, .speed = {30, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kCentre, .posVar = Point{30, 30}, .life = {2.5f, 0.5f},
    .texture = "Particles/smoke.bmp", .startSize = 40, .startSizeVar = -5, .endSize = 40, .endSizeVar = -5,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kClear, .additive = false};

constexpr Preset kSmoke{
    .particles = 20, .duration = 0.1f, .gravityY = 100, .angle = {90, 30}, .speed = {30, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kCentre, .posVar = Point{30, 30}, .life = {1.5f, 0.5f},
    .texture = "Particles/smoke.bmp", .startSize = 40, .startSizeVar = -5, .endSize = 40, .endSizeVar = -5,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kClear, .additive = false};

// Lives of 8 seconds make this the longest-lived burst after the 10-second orb.
constexpr Preset kCoins{
    .particles = 20, .duration = 0.1f, .gravityY = -800, .angle = {90, 20}, .speed = {300, 0},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kNotSet, .posVar = kNotSet, .life = {8, 0.5f},
    .texture = "Particles/coin.bmp", .startSize = 40, .startSizeVar = kNotSet, .endSize = 40, .endSizeVar = kNotSet,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kWhite, .additive = false};

// Fireworks::resetRGBA replaces this row's start colour.
constexpr Preset kFireworks{
    .particles = 35, .duration = 0.1f, .gravityY = -40, .angle = {90, 180}, .speed = {80, 20},
    .radialAccel = {20, 4}, .tangentialAccel = kNone, .position = kCentre, .posVar = kStill, .life = {1, 0.25f},
    .texture = "Particles/splat.bmp", .startSize = 25, .startSizeVar = 0, .endSize = 25, .endSizeVar = 0,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kGrey, .endColor = kFadedGrey, .additive = true};

// Starts with the fragments of gem type 0; the board picks the type of each burst.
constexpr Preset kPuzzlePieceExplosion{
    .particles = 20, .duration = 0.1f, .gravityY = -350, .angle = {90, 30}, .speed = {80, 40},
    .radialAccel = kNone, .tangentialAccel = kNone, .position = kCentre, .posVar = kStill, .life = {1, 0.5f},
    .texture = "Particles/puzzle_0.bmp", .startSize = 10, .startSizeVar = 0, .endSize = 10, .endSizeVar = 0,
    .startSpin = kNotSet, .endSpin = kNotSet, .startColor = kWhite, .endColor = kClear, .additive = false};

// Writes the preset over the emitter's base values. Always true, so an initialiser can end with
// `base init && apply(...)`.
bool apply(QuadParticleSystem* e, const Preset& f) {
  // Every non-optional field is written outright, so the preset row alone decides duration,
  // gravity, angle, speed, radial acceleration, life, sizes and colours.
  e->duration_ = f.duration;
  e->gravity_ = Point{0, f.gravityY};
  e->angle_ = f.angle.value;
  e->angleVar_ = f.angle.var;
  e->speed_ = f.speed.value;
  e->speedVar_ = f.speed.var;
  e->radialAccel_ = f.radialAccel.value;
  e->radialAccelVar_ = f.radialAccel.var;
  // Each optional field is applied only when it is set; when it is empty, the value the base init
  // gave stays.
  if (f.tangentialAccel) {
    e->tangentialAccel_ = f.tangentialAccel->value;
    e->tangentialAccelVar_ = f.tangentialAccel->var;
  }
  if (f.position) e->setPosition(*f.position);
  if (f.posVar) e->posVar_ = *f.posVar;
  e->life_ = f.life.value;
  e->lifeVar_ = f.life.var;
  e->startSize_ = f.startSize;
  if (f.startSizeVar) e->startSizeVar_ = *f.startSizeVar;
  e->endSize_ = f.endSize;
  if (f.endSizeVar) e->endSizeVar_ = *f.endSizeVar;
  if (f.startSpin) e->startSpin_ = *f.startSpin;
  if (f.endSpin) e->endSpin_ = *f.endSpin;
  // An emitter that runs until stopped spreads its count over one life instead.
  const float span = f.duration == -1 ? f.life.value : f.duration;
  // The rate uses the emitter's totalParticles() rather than f.particles. With Explosion's own
  // count of 20 and a duration of 0.1, the rate is 200 a second.
  e->emissionRate_ = static_cast<float>(e->totalParticles()) / span;
  e->startColor_ = f.startColor;
  // Zero variance keeps every particle on the exact preset colours. resetRGBA later touches only
  // startColor_, so these variances stay zero.
  e->startColorVar_ = tlColor4F{0, 0, 0, 0};
  e->endColor_ = f.endColor;
  e->endColorVar_ = tlColor4F{0, 0, 0, 0};
  if (f.additive) e->blendAdditive_ = *f.additive;
  // The texture is set last and on every call, so it replaces any texture the emitter had before.
  e->setTexture(TextureMgr::sharedTextureMgr()->addImage(f.texture));
  // apply never fails itself, so the init's result depends only on the base call.
  return true;
}

}  // namespace

// init passes the row's own count, so init and initWithTotalParticles run the same preset and
// differ only in the count.
bool FallingLemonEffect::init() { return initWithTotalParticles(kFallingLemon.particles); }
bool FallingLemonEffect::initWithTotalParticles(int n) {
  // && stops at a failed base init, so apply never writes to an emitter that did not initialise.
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kFallingLemon);
}

bool PuzzleOrb::init() { return initWithTotalParticles(kPuzzleOrb.particles); }
bool PuzzleOrb::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kPuzzleOrb);
}

bool LongExplosion::init() { return initWithTotalParticles(kLongExplosion.particles); }
bool LongExplosion::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kLongExplosion);
}

bool ExplosionEffect::init() { return initWithTotalParticles(kExplosion.particles); }
bool ExplosionEffect::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kExplosion);
}

bool OuchEffect::init() { return initWithTotalParticles(kOuch.particles); }
bool OuchEffect::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kOuch);
}

// apply writes startColor_, so call this after init, or the preset colour overwrites it.
void StarEffect::resetRGBA(float r, float g, float b, float a) { startColor_ = tlColor4F{r, g, b, a}; }
bool StarEffect::init() { return initWithTotalParticles(kStar.particles); }
bool StarEffect::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kStar);
}

bool TurtleOffInDistance::init() { return initWithTotalParticles(kTurtleOffInDistance.particles); }
bool TurtleOffInDistance::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kTurtleOffInDistance);
}

// The same order holds as for StarEffect::resetRGBA: call it after init.
void ShootExplosion::resetRGBA(float r, float g, float b, float a) { startColor_ = tlColor4F{r, g, b, a}; }
bool ShootExplosion::init() { return initWithTotalParticles(kShootExplosion.particles); }
bool ShootExplosion::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kShootExplosion);
}

bool ShootTrail::init() { return initWithTotalParticles(kShootTrail.particles); }
bool ShootTrail::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kShootTrail);
}

bool GoldenGnome::init() { return initWithTotalParticles(kGoldenGnome.particles); }
bool GoldenGnome::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kGoldenGnome);
}

bool CoinCollectedEffect::init() { return initWithTotalParticles(kCoinCollected.particles); }
bool CoinCollectedEffect::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kCoinCollected);
}

bool SmokeEffect2::init() { return initWithTotalParticles(kSmoke2.particles); }
bool SmokeEffect2::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kSmoke2);
}

bool SmokeEffect::init() { return initWithTotalParticles(kSmoke.particles); }
bool SmokeEffect::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kSmoke);
}

bool Coins::init() { return initWithTotalParticles(kCoins.particles); }
bool Coins::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kCoins);
}

void Fireworks::resetRGBA(float r, float g, float b, float a) { startColor_ = tlColor4F{r, g, b, a}; }
bool Fireworks::init() { return initWithTotalParticles(kFireworks.particles); }
bool Fireworks::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kFireworks);
}

void PuzzlePieceExplosion::setTextureFromPieceType(int type) {
  // Call this after init, since apply sets the puzzle_0 texture. For example, type 3 loads
  // "Particles/puzzle_3.bmp".
  setTexture(TextureMgr::sharedTextureMgr()->addImage(Format("Particles/puzzle_%d.bmp", type)));
}
bool PuzzlePieceExplosion::init() { return initWithTotalParticles(kPuzzlePieceExplosion.particles); }
bool PuzzlePieceExplosion::initWithTotalParticles(int n) {
  return QuadParticleSystem::initWithTotalParticles(n) && apply(this, kPuzzlePieceExplosion);
}
