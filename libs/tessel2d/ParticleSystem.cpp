// The emitter's pool, the birth of a particle with its random draws in a fixed order, and the
// per-frame particle step shared by both renderers.
#include "tessel2d/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "tessel2d/Support/PointHelpers.h"
#include "tessel2d/Support/Texture2D.h"

float tlRandomMinus1_1() {
  // random() x 2^-30 - 1 in single precision: the top value rounds up to exactly 1.
  return static_cast<float>(tl_random()) * (1.0f / 1073741824.0f) - 1.0f;
}

bool ParticleSystem::init() {
  raiseException("Particle.init", "Particle.init shall not be called. Use initWithTotalParticles instead.");
}

bool ParticleSystem::initWithTotalParticles(int n) {
  if (!TesselNode::init()) return false;
  // calloc of zero may answer nullptr; one spare record keeps the empty pool a valid pointer.
  if (n >= 0) particles_ = static_cast<sParticle*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(sParticle)));
  if (!particles_) {
    LogFault("Particle system: not enough memory");
    return false;
  }
  totalParticles_ = n;
  capacity_ = n;
  active_ = true;
  blendAdditive_ = false;
  blendFunc_ = tlBlendFunc{TL_BLEND_SRC, TL_BLEND_DST};
  positionType_ = ParticlePositionType::PositionWorld;
  autoRemoveOnFinish_ = false;
  schedule(SEL(ParticleSystem::step));
  return true;
}

ParticleSystem::~ParticleSystem() { std::free(particles_); }

void ParticleSystem::setTotalParticles(int n) { totalParticles_ = std::clamp(n, 0, capacity_); }

bool ParticleSystem::isFull() const {
  // At or past the limit: a limit lowered below the live count must not let a record past the pool.
  return particleCount_ >= totalParticles_;
}

bool ParticleSystem::addParticle() {
  if (isFull()) return false;
  initParticle(&particles_[particleCount_]);
  particleCount_++;
  return true;
}

void ParticleSystem::initParticle(sParticle* p) {
  // The order of the draws below is part of the behaviour: a seeded generator replays an effect.
  float px = std::trunc(centerOfGravity_.x + posVar_.x * tlRandomMinus1_1());
  float py = std::trunc(centerOfGravity_.y + posVar_.y * tlRandomMinus1_1());
  p->pos = Point{px, py};

  float a = (angle_ + angleVar_ * tlRandomMinus1_1()) / 180.0f * kPi;
  float s = speed_ + speedVar_ * tlRandomMinus1_1();
  p->velocity = Point{std::cos(a) * s, std::sin(a) * s};

  p->radialAccel = radialAccel_ + radialAccelVar_ * tlRandomMinus1_1();
  p->tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * tlRandomMinus1_1();

  p->life = std::max(0.0f, life_ + lifeVar_ * tlRandomMinus1_1());
  // A particle born dead is removed before it is ever drawn: its steps stay 0 rather than
  // dividing by a zero life.
  const float life = p->life;
  auto perSecond = [life](float change) { return life > 0 ? change / life : 0.0f; };

  tlColor4F start{startColor_.r + startColorVar_.r * tlRandomMinus1_1(),
                  startColor_.g + startColorVar_.g * tlRandomMinus1_1(),
                  startColor_.b + startColorVar_.b * tlRandomMinus1_1(),
                  startColor_.a + startColorVar_.a * tlRandomMinus1_1()};
  tlColor4F end{endColor_.r + endColorVar_.r * tlRandomMinus1_1(), endColor_.g + endColorVar_.g * tlRandomMinus1_1(),
                endColor_.b + endColorVar_.b * tlRandomMinus1_1(), endColor_.a + endColorVar_.a * tlRandomMinus1_1()};
  p->color = start;
  p->deltaColor = tlColor4F{perSecond(end.r - start.r), perSecond(end.g - start.g), perSecond(end.b - start.b),
                            perSecond(end.a - start.a)};

  p->size = std::max(0.0f, startSize_ + startSizeVar_ * tlRandomMinus1_1());
  if (endSize_ == -1) {
    p->deltaSize = 0;
  } else {
    float endSize = endSize_ + endSizeVar_ * tlRandomMinus1_1();
    p->deltaSize = perSecond(endSize - p->size);
  }

  p->rotation = startSpin_ + startSpinVar_ * tlRandomMinus1_1();
  float endSpin = endSpin_ + endSpinVar_ * tlRandomMinus1_1();
  p->deltaRotation = perSecond(endSpin - p->rotation);

  p->startPos = positionType_ == ParticlePositionType::PositionWorld ? convertToWorldSpace(Point{0, 0}) : position_;
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  for (int i = 0; i < particleCount_; ++i) particles_[i].life = 0;
}

void ParticleSystem::setTexture(Texture2D* texture) {
  texture_ = texture;
  if (texture && !texture->hasPremultipliedAlpha()) blendFunc_ = tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void ParticleSystem::updateParticles(float dt) {
  if (active_ && emissionRate_ != 0) {
    const float rate = 1.0f / emissionRate_;
    emitCounter_ += dt;
    while (particleCount_ < totalParticles_ && emitCounter_ > rate) {
      addParticle();
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    if (duration_ != -1 && duration_ < elapsed_) stopSystem();
  }

  particleIdx_ = 0;
  Point current;
  if (positionType_ == ParticlePositionType::PositionWorld) current = convertToWorldSpace(Point{0, 0});

  while (particleIdx_ < particleCount_) {
    sParticle& p = particles_[particleIdx_];
    if (p.life > 0) {
      Point radial;
      if (p.pos.x != 0 || p.pos.y != 0) radial = tlpNormalize(p.pos);
      Point tangential{-radial.y, radial.x};
      Point accel = tlpAdd(tlpAdd(tlpMult(radial, p.radialAccel), tlpMult(tangential, p.tangentialAccel)), gravity_);
      p.velocity = tlpAdd(p.velocity, tlpMult(accel, dt));
      p.pos = tlpAdd(p.pos, tlpMult(p.velocity, dt));

      p.color.r += p.deltaColor.r * dt;
      p.color.g += p.deltaColor.g * dt;
      p.color.b += p.deltaColor.b * dt;
      p.color.a += p.deltaColor.a * dt;

      p.size = std::max(0.0f, p.size + p.deltaSize * dt);
      p.life -= dt;

      Point drawn = positionType_ == ParticlePositionType::PositionWorld ? tlpSub(p.pos, tlpSub(current, p.startPos))
                                                                         : p.pos;
      writeParticle(p, drawn, dt);
      particleIdx_++;
    } else {
      if (particleIdx_ != particleCount_ - 1) p = particles_[particleCount_ - 1];
      particleCount_--;
      if (particleCount_ == 0 && autoRemoveOnFinish_) {
        // The scheduler holds this emitter through its timer until the step returns.
        unschedule(SEL(ParticleSystem::step));
        if (TesselNode* parent = parent_) parent->removeChild(this, true);
      }
    }
  }
}
