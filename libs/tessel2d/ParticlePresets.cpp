// The engine presets' tables. Every one draws additively or not over the default blend, keeps
// its start size for life (end size -1) and emits from its own origin in world space.
#include "tessel2d/ParticlePresets.h"

#include <string>

#include "tessel2d/Director.h"
#include "tessel2d/TextureMgr.h"

namespace {

// The motion half of a preset. It is filled by positional aggregate initialisers below, so the
// field order is the order of every table's numbers, and reordering or inserting a field silently
// shifts each preset's values. A duration of -1 keeps the emitter running for good, because
// updateParticles stops it only when the duration is not -1.
struct Motion {
  float duration;
  Point position, posVar, gravity;
  float angle, angleVar, speed, speedVar;
  float radialAccel, radialAccelVar, tangentialAccel, tangentialAccelVar;
  float life, lifeVar;
};

// The appearance half of a preset, also filled by position. `texture` is a path handed to the
// texture manager, and `additive` is copied to blendAdditive_ unchanged.
struct Look {
  float startSize, startSizeVar;
  tlColor4F startColor, startColorVar, endColor, endColorVar;
  const char* texture;
  bool additive;
};

// Copies one preset onto an emitter whose pool already exists. It must run after
// PointParticleSystem::initWithTotalParticles succeeds, because that initialiser resets the blend
// fields this overwrites. The end size is forced to -1, so initParticle gives every particle a
// deltaSize of 0.
void apply(PointParticleSystem* e, const Motion& m, const Look& l, float emissionRate) {
  e->duration_ = m.duration;
  e->setPosition(m.position);
  e->posVar_ = m.posVar;
  e->gravity_ = m.gravity;
  e->angle_ = m.angle;
  e->angleVar_ = m.angleVar;
  e->speed_ = m.speed;
  e->speedVar_ = m.speedVar;
  e->radialAccel_ = m.radialAccel;
  e->radialAccelVar_ = m.radialAccelVar;
  e->tangentialAccel_ = m.tangentialAccel;
  e->tangentialAccelVar_ = m.tangentialAccelVar;
  e->life_ = m.life;
  e->lifeVar_ = m.lifeVar;
  e->emissionRate_ = emissionRate;
  e->startSize_ = l.startSize;
  e->startSizeVar_ = l.startSizeVar;
  e->endSize_ = -1;
  e->startColor_ = l.startColor;
  e->startColorVar_ = l.startColorVar;
  e->endColor_ = l.endColor;
  e->endColorVar_ = l.endColorVar;
  // If the image lacks premultiplied alpha, setTexture replaces the default blend function with
  // (source alpha, one minus source alpha).
  e->setTexture(TextureMgr::sharedTextureMgr()->addImage(l.texture));
  e->blendAdditive_ = l.additive;
}

// The window size read when the preset is made. Rain and Snow copy positions out of it, so a later
// change of window size does not move them.
Size winSize() { return Director::sharedDirector()->winSize(); }

}  // namespace

// Each preset's init only supplies its default capacity; initWithTotalParticles does the work.
bool ParticleFireworks::init() { return initWithTotalParticles(1500); }
bool ParticleFireworks::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  // The emission rate is the capacity over the mean life: 1500 / 3.5 gives about 428.6 births per
  // second, so one mean life's births match the pool.
  Motion m{-1, {160, 160}, {0, 0}, {0, -90}, 90, 20, 180, 50, 0, 0, 0, 0, 3.5f, 1};
  apply(this, m,
        {8, 2, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.2f},
         "fire.png", false},
        totalParticles_ / m.life);
  return true;
}

bool ParticleRain::init() { return initWithTotalParticles(1000); }
bool ParticleRain::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  const Size w = winSize();
  // The emitter sits at the middle of the top edge with a horizontal variance of half the width.
  // Because tlRandomMinus1_1 spans -1..1, a width of 320 puts births anywhere from x 0 to 320. The
  // rate of 20 stays fixed, whatever n is.
  Motion m{-1, {w.width / 2, w.height}, {w.width / 2, 0}, {10, -10}, -90, 5, 130, 30, 0, 1, 0, 1, 4.5f, 0};
  apply(this, m, {4, 2, {0.7f, 0.8f, 1, 1}, {0, 0, 0, 0}, {0.7f, 0.8f, 1, 0.5f}, {0, 0, 0, 0}, "fire.png", false}, 20);
  return true;
}

bool ParticleSnow::init() { return initWithTotalParticles(700); }
bool ParticleSnow::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  const Size w = winSize();
  // Births start 10 above the window's top. The rate of 10 is fixed and does not follow n.
  Motion m{-1, {w.width / 2, w.height + 10}, {w.width / 2, 0}, {0, -1}, -90, 5, 5, 1, 0, 1, 0, 1, 45, 15};
  apply(this, m, {10, 5, {1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, "fire.png", false}, 10);
  return true;
}

bool ParticleSmoke::init() { return initWithTotalParticles(200); }
bool ParticleSmoke::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  Motion m{-1, {160, 0}, {20, 0}, {0, 0}, 90, 5, 25, 10, 0, 0, 0, 0, 4, 1};
  apply(this, m,
        {60, 10, {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, "fire.png", false},
        totalParticles_ / m.life);
  return true;
}

bool ParticleExplosion::init() { return initWithTotalParticles(700); }
bool ParticleExplosion::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  // Unlike the others, the rate divides by the duration: 700 / 0.1 gives 7000 per second. At 60
  // frames that is about 116 births a frame, so the pool fills within the tenth of a second before
  // stopSystem runs.
  Motion m{0.1f, {160, 240}, {0, 0}, {0, -100}, 90, 360, 70, 40, 0, 0, 0, 0, 5, 2};
  apply(this, m,
        {15, 10, {0.7f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0},
         "fire.png", false},
        totalParticles_ / m.duration);
  return true;
}

bool ParticleSpiral::init() { return initWithTotalParticles(500); }
bool ParticleSpiral::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  // The negative radial acceleration pulls each particle toward the emitter's origin, since the
  // radial direction is its normalised position. The tangential acceleration turns it at the same
  // time, and no variance is drawn for either.
  Motion m{-1, {160, 240}, {0, 0}, {0, 0}, 90, 0, 150, 0, -380, 0, 45, 0, 12, 0};
  apply(this, m,
        {20, 0, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0},
         "fire.png", false},
        totalParticles_ / m.life);
  return true;
}

bool ParticleMeteor::init() { return initWithTotalParticles(150); }
bool ParticleMeteor::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  Motion m{-1, {160, 240}, {0, 0}, {-200, 200}, 90, 360, 15, 5, 0, 0, 0, 0, 2, 1};
  apply(this, m,
        {60, 10, {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, {0, 0, 0, 1}, {0, 0, 0, 0}, "fire.png", true},
        totalParticles_ / m.life);
  return true;
}

bool ParticleFlower::init() { return initWithTotalParticles(250); }
bool ParticleFlower::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  Motion m{-1, {160, 240}, {0, 0}, {0, 0}, 90, 360, 80, 10, -60, 0, 15, 0, 4, 1};
  apply(this, m,
        {30, 10, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 1}, {0, 0, 0, 0}, "fire.png", true},
        totalParticles_ / m.life);
  return true;
}

bool ParticleGalaxy::init() { return initWithTotalParticles(200); }
bool ParticleGalaxy::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  Motion m{-1, {160, 240}, {0, 0}, {0, 0}, 90, 360, 60, 10, -80, 0, 80, 0, 4, 1};
  apply(this, m,
        {37, 10, {0.12f, 0.25f, 0.76f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, "Particles/particle.bmp", false},
        totalParticles_ / m.life);
  return true;
}

bool ParticleSun::init() { return initWithTotalParticles(350); }
bool ParticleSun::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  Motion m{-1, {160, 240}, {0, 0}, {0, 0}, 90, 360, 20, 5, 0, 0, 0, 0, 1, 0.5f};
  apply(this, m,
        {30, 10, {0.76f, 0.25f, 0.12f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, "fire.png", true},
        totalParticles_ / m.life);
  return true;
}

bool ParticleFire::init() { return initWithTotalParticles(250); }
bool ParticleFire::initWithTotalParticles(int n) {
  if (!PointParticleSystem::initWithTotalParticles(n)) return false;
  Motion m{-1, {160, 60}, {40, 20}, {0, 0}, 90, 10, 60, 20, 0, 0, 0, 0, 3, 0.25f};
  apply(this, m,
        {54, 10, {0.76f, 0.25f, 0.12f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, "fire.png", true},
        totalParticles_ / m.life);
  return true;
}
