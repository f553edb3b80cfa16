// The game's particle effects: textured quads with fixed parameters, created, placed and then
// started, stopped or restarted by the board, the world, the HUD and the front end.
#pragma once

#include "tessel2d/QuadParticleSystem.h"

// Each effect's `init` builds it with its own particle count; `initWithTotalParticles` lets a
// user ask for another count with the same look (the board's bursts, the power clears).

class FallingLemonEffect : public QuadParticleSystem {
 public:
  static FallingLemonEffect* node() { return TesselNode::node<FallingLemonEffect>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class PuzzleOrb : public QuadParticleSystem {
 public:
  static PuzzleOrb* node() { return TesselNode::node<PuzzleOrb>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class LongExplosion : public QuadParticleSystem {
 public:
  static LongExplosion* node() { return TesselNode::node<LongExplosion>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class ExplosionEffect : public QuadParticleSystem {
 public:
  static ExplosionEffect* node() { return TesselNode::node<ExplosionEffect>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class OuchEffect : public QuadParticleSystem {
 public:
  static OuchEffect* node() { return TesselNode::node<OuchEffect>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class StarEffect : public QuadParticleSystem {
 public:
  static StarEffect* node() { return TesselNode::node<StarEffect>(); }
  // Recolouring changes only the start colour; the end colour and the variances stay.
  void resetRGBA(float r, float g, float b, float a);
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class TurtleOffInDistance : public QuadParticleSystem {
 public:
  static TurtleOffInDistance* node() { return TesselNode::node<TurtleOffInDistance>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class ShootExplosion : public QuadParticleSystem {
 public:
  static ShootExplosion* node() { return TesselNode::node<ShootExplosion>(); }
  // Recolouring changes only the start colour; the end colour and the variances stay.
  void resetRGBA(float r, float g, float b, float a);
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class ShootTrail : public QuadParticleSystem {
 public:
  static ShootTrail* node() { return TesselNode::node<ShootTrail>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class GoldenGnome : public QuadParticleSystem {
 public:
  static GoldenGnome* node() { return TesselNode::node<GoldenGnome>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class CoinCollectedEffect : public QuadParticleSystem {
 public:
  static CoinCollectedEffect* node() { return TesselNode::node<CoinCollectedEffect>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class SmokeEffect2 : public QuadParticleSystem {
 public:
  static SmokeEffect2* node() { return TesselNode::node<SmokeEffect2>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class SmokeEffect : public QuadParticleSystem {
 public:
  static SmokeEffect* node() { return TesselNode::node<SmokeEffect>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class Coins : public QuadParticleSystem {
 public:
  static Coins* node() { return TesselNode::node<Coins>(); }
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class Fireworks : public QuadParticleSystem {
 public:
  static Fireworks* node() { return TesselNode::node<Fireworks>(); }
  // Recolouring changes only the start colour; the end colour and the variances stay.
  void resetRGBA(float r, float g, float b, float a);
  bool initWithTotalParticles(int n) override;
  bool init() override;
};

class PuzzlePieceExplosion : public QuadParticleSystem {
 public:
  static PuzzlePieceExplosion* node() { return TesselNode::node<PuzzlePieceExplosion>(); }
  // Shows the fragments of gem type 0..4 ("Particles/puzzle_%d.bmp").
  void setTextureFromPieceType(int type);
  bool initWithTotalParticles(int n) override;
  bool init() override;
};
