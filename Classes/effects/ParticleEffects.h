// The game's particle effects: textured quads with fixed parameters, created, placed and then
// started, stopped or restarted by the board, the world, the HUD and the front end.
#pragma once

#include "tessel2d/QuadParticleSystem.h"

#define VONDREL_PARTICLE_EFFECT(Name, Extra)     \
  class Name : public QuadParticleSystem {       \
   public:                                       \
    Extra bool init() override;                  \
    bool initWithTotalParticles(int n) override; \
  };

// Recolouring changes only the start colour; the end colour and the variances stay.
#define VONDREL_RECOLOURABLE void resetRGBA(float r, float g, float b, float a);
// Shows the fragments of gem type 0..4 ("Particles/puzzle_%d.bmp").
#define VONDREL_PIECE_TEXTURE void setTextureFromPieceType(int type);

VONDREL_PARTICLE_EFFECT(FallingLemonEffect, )
VONDREL_PARTICLE_EFFECT(PuzzleOrb, )
VONDREL_PARTICLE_EFFECT(LongExplosion, )
VONDREL_PARTICLE_EFFECT(ExplosionEffect, )
VONDREL_PARTICLE_EFFECT(OuchEffect, )
VONDREL_PARTICLE_EFFECT(StarEffect, VONDREL_RECOLOURABLE)
VONDREL_PARTICLE_EFFECT(TurtleOffInDistance, )
VONDREL_PARTICLE_EFFECT(ShootExplosion, VONDREL_RECOLOURABLE)
VONDREL_PARTICLE_EFFECT(ShootTrail, )
VONDREL_PARTICLE_EFFECT(GoldenGnome, )
VONDREL_PARTICLE_EFFECT(CoinCollectedEffect, )
VONDREL_PARTICLE_EFFECT(SmokeEffect2, )
VONDREL_PARTICLE_EFFECT(SmokeEffect, )
VONDREL_PARTICLE_EFFECT(Coins, )
VONDREL_PARTICLE_EFFECT(Fireworks, VONDREL_RECOLOURABLE)
VONDREL_PARTICLE_EFFECT(PuzzlePieceExplosion, VONDREL_PIECE_TEXTURE)

#undef VONDREL_PARTICLE_EFFECT
#undef VONDREL_RECOLOURABLE
#undef VONDREL_PIECE_TEXTURE
