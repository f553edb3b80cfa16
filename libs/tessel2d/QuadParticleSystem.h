// QuadParticleSystem: draws each particle as a textured, spinning quad of one colour, from one
// dynamic vertex buffer refilled every step and one fixed triangle list.
#pragma once

#include <GLES/gl.h>

#include "tessel2d/ParticleSystem.h"

class QuadParticleSystem : public ParticleSystem {
 public:
  // 16-bit indices reach 65536 vertices, four per quad.
  static constexpr int kMaxParticles = 16384;

  static QuadParticleSystem* node() = delete;
  // Fails an assertion above kMaxParticles.
  bool initWithTotalParticles(int n) override;
  void step(float dt) override;
  void draw() override;

  void initTexCoords();
  void initIndices();

  const tlV2F_C4F_T2F_Quad* quads() const { return quads_; }
  const GLushort* indices() const { return indices_; }
  GLuint quadsID() const { return quadsID_; }

 protected:
  ~QuadParticleSystem() override;
  void writeParticle(sParticle& p, Point drawnPos, float dt) override;

  tlV2F_C4F_T2F_Quad* quads_ = nullptr;
  GLushort* indices_ = nullptr;
  GLuint quadsID_ = 0;
};
