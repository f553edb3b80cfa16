// ParticleSystem: the emitter node behind every particle effect. A fixed pool of particles, emitted
// at a rate for a duration, each moved by gravity and by radial and tangential accelerations.
#pragma once

#include <cstdint>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/Types.h"


// One particle. Positions are relative to the emitter's origin; angles and spins in degrees.
struct sParticle {
  Point pos;
  Point startPos;
  Point velocity;
  float radialAccel = 0;
  float tangentialAccel = 0;
  tlColor4F color;
  tlColor4F deltaColor;
  float size = 0;
  float deltaSize = 0;
  float rotation = 0;
  float deltaRotation = 0;
  float life = 0;
};

// Whether live particles stay put in the world when the emitter moves, or move with it.
enum class ParticlePositionType : int32_t {
  PositionWorld = 0,
  PositionEmitter = 1,
};

// Abstract: a renderer implements `step` (the particle step plus filling its vertices) and `draw`.
// Effects are subclasses of a renderer whose initialiser writes the parameter fields directly.
class ParticleSystem : public TesselNode, public TesselNodeTexture {
 public:
  static ParticleSystem* node() = delete;
  ParticleSystem() = default;

  // Raises "Particle.init": an emitter needs its capacity.
  bool init() override;
  // Allocates a pool of n particles and schedules the step for every frame.
  virtual bool initWithTotalParticles(int n);

  // The per-frame step, scheduled by the initialiser.
  virtual void step(float dt) = 0;

  bool addParticle();
  void initParticle(sParticle* particle);
  bool isFull() const;
  void stopSystem();
  void resetSystem();

  // --- properties ---
  bool active() const { return active_; }
  float duration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  Point centerOfGravity() const { return centerOfGravity_; }
  void setCenterOfGravity(Point p) { centerOfGravity_ = p; }
  Point posVar() const { return posVar_; }
  void setPosVar(Point p) { posVar_ = p; }
  int particleCount() const { return particleCount_; }
  float life() const { return life_; }
  void setLife(float v) { life_ = v; }
  float lifeVar() const { return lifeVar_; }
  void setLifeVar(float v) { lifeVar_ = v; }
  float angle() const { return angle_; }
  void setAngle(float v) { angle_ = v; }
  float angleVar() const { return angleVar_; }
  void setAngleVar(float v) { angleVar_ = v; }
  float speed() const { return speed_; }
  void setSpeed(float v) { speed_ = v; }
  float speedVar() const { return speedVar_; }
  void setSpeedVar(float v) { speedVar_ = v; }
  float tangentialAccel() const { return tangentialAccel_; }
  void setTangentialAccel(float v) { tangentialAccel_ = v; }
  float tangentialAccelVar() const { return tangentialAccelVar_; }
  void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
  float radialAccel() const { return radialAccel_; }
  void setRadialAccel(float v) { radialAccel_ = v; }
  float radialAccelVar() const { return radialAccelVar_; }
  void setRadialAccelVar(float v) { radialAccelVar_ = v; }
  tlColor4F startColor() const { return startColor_; }
  void setStartColor(tlColor4F c) { startColor_ = c; }
  tlColor4F startColorVar() const { return startColorVar_; }
  void setStartColorVar(tlColor4F c) { startColorVar_ = c; }
  tlColor4F endColor() const { return endColor_; }
  void setEndColor(tlColor4F c) { endColor_ = c; }
  tlColor4F endColorVar() const { return endColorVar_; }
  void setEndColorVar(tlColor4F c) { endColorVar_ = c; }
  float startSpin() const { return startSpin_; }
  virtual void setStartSpin(float v) { startSpin_ = v; }
  float startSpinVar() const { return startSpinVar_; }
  virtual void setStartSpinVar(float v) { startSpinVar_ = v; }
  float endSpin() const { return endSpin_; }
  virtual void setEndSpin(float v) { endSpin_ = v; }
  float endSpinVar() const { return endSpinVar_; }
  virtual void setEndSpinVar(float v) { endSpinVar_ = v; }
  float emissionRate() const { return emissionRate_; }
  void setEmissionRate(float v) { emissionRate_ = v; }
  int totalParticles() const { return totalParticles_; }
  // The emission limit. The pool never grows, so a value above the capacity it was made with
  // is clamped to that capacity (and a negative one to 0).
  void setTotalParticles(int n);
  float startSize() const { return startSize_; }
  virtual void setStartSize(float v) { startSize_ = v; }
  float startSizeVar() const { return startSizeVar_; }
  void setStartSizeVar(float v) { startSizeVar_ = v; }
  float endSize() const { return endSize_; }
  void setEndSize(float v) { endSize_ = v; }
  float endSizeVar() const { return endSizeVar_; }
  void setEndSizeVar(float v) { endSizeVar_ = v; }
  Point gravity() const { return gravity_; }
  void setGravity(Point g) { gravity_ = g; }
  tlBlendFunc blendFunc() const override { return blendFunc_; }
  void setBlendFunc(tlBlendFunc b) override { blendFunc_ = b; }
  bool blendAdditive() const { return blendAdditive_; }
  void setBlendAdditive(bool v) { blendAdditive_ = v; }
  ParticlePositionType positionType() const { return positionType_; }
  void setPositionType(ParticlePositionType t) { positionType_ = t; }
  bool autoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  void setAutoRemoveOnFinish(bool v) { autoRemoveOnFinish_ = v; }
  Texture2D* texture() const override { return texture_.get(); }
  // A texture without premultiplied alpha switches the blend to (source alpha, one minus source alpha).
  void setTexture(Texture2D* texture) override;

  // The live records (tests and renderers).
  const sParticle* particles() const { return particles_; }
  // Particles written to the vertex buffer by the last step: what `draw` draws.
  int particleIdx() const { return particleIdx_; }
  float elapsed() const { return elapsed_; }
  float emitCounter() const { return emitCounter_; }

  // Parameter fields, written directly by the effects' initialisers.
  bool active_ = false;
  float duration_ = 0;
  float elapsed_ = 0;
  Point gravity_;
  Point centerOfGravity_;
  Point posVar_;
  float angle_ = 0, angleVar_ = 0;
  float speed_ = 0, speedVar_ = 0;
  float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float radialAccel_ = 0, radialAccelVar_ = 0;
  float startSize_ = 0, startSizeVar_ = 0;
  float endSize_ = 0, endSizeVar_ = 0;
  float life_ = 0, lifeVar_ = 0;
  tlColor4F startColor_, startColorVar_, endColor_, endColorVar_;
  float startSpin_ = 0, startSpinVar_ = 0;
  float endSpin_ = 0, endSpinVar_ = 0;
  bool blendAdditive_ = false;
  float emissionRate_ = 0;
  float emitCounter_ = 0;
  Ref<Texture2D> texture_;
  tlBlendFunc blendFunc_;
  ParticlePositionType positionType_ = ParticlePositionType::PositionWorld;
  bool autoRemoveOnFinish_ = false;

 protected:
  ~ParticleSystem() override;

  // The shared particle step: emission, motion, removal of the dead. Each live particle goes to
  // `writeParticle` at slot `particleIdx_` with the position it is drawn at.
  void updateParticles(float dt);
  virtual void writeParticle(sParticle& p, Point drawnPos, float dt) = 0;
  // The pool's size, fixed at creation: the bound of every vertex array.
  int capacity() const { return capacity_; }

  sParticle* particles_ = nullptr;
  int totalParticles_ = 0;
  int particleCount_ = 0;
  int particleIdx_ = 0;

 private:
  int capacity_ = 0;
};

// A signed random factor in -1..1 from the `random` generator, one draw per call.
float tlRandomMinus1_1();
