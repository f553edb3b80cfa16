// The engine's ready-made point-sprite effects: each only picks a capacity and its parameters.
// Made with `init` (their own capacity) or `initWithTotalParticles:` (rates that divide the
// capacity follow the one given).
#pragma once

#include "tessel2d/PointParticleSystem.h"

#define TL_PARTICLE_PRESET(Name)                                  \
  class Name : public PointParticleSystem {                       \
   public:                                                        \
    static Name* node() { return TesselNode::node<Name>(); }      \
    bool init() override;                                         \
    bool initWithTotalParticles(int n) override;                  \
  };

TL_PARTICLE_PRESET(ParticleFireworks)
TL_PARTICLE_PRESET(ParticleRain)
TL_PARTICLE_PRESET(ParticleSnow)
TL_PARTICLE_PRESET(ParticleSmoke)
TL_PARTICLE_PRESET(ParticleExplosion)
TL_PARTICLE_PRESET(ParticleSpiral)
TL_PARTICLE_PRESET(ParticleMeteor)
TL_PARTICLE_PRESET(ParticleFlower)
TL_PARTICLE_PRESET(ParticleGalaxy)
TL_PARTICLE_PRESET(ParticleSun)
TL_PARTICLE_PRESET(ParticleFire)

#undef TL_PARTICLE_PRESET
