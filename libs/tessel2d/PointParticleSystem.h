// PointParticleSystem: draws each particle as a GL point sprite with its own size (point-size
// array), from one dynamic vertex buffer refilled every step. No spin; sizes up to 64 points.
#pragma once

#include <GLES/gl.h>

#include "tessel2d/ParticleSystem.h"

class PointParticleSystem : public ParticleSystem {
 public:
  static PointParticleSystem* node() = delete;
  bool initWithTotalParticles(int n) override;
  void step(float dt) override;
  void draw() override;

  // These setters refuse what point sprites cannot draw; fields written directly are not checked.
  void setStartSize(float size) override;
  void setStartSpin(float v) override;
  void setStartSpinVar(float v) override;
  void setEndSpin(float v) override;
  void setEndSpinVar(float v) override;

  const tlPointSprite* vertices() const { return vertices_; }
  GLuint verticesID() const { return verticesID_; }

 protected:
  ~PointParticleSystem() override;
  void writeParticle(sParticle& p, Point drawnPos, float dt) override;

  tlPointSprite* vertices_ = nullptr;
  GLuint verticesID_ = 0;
};
