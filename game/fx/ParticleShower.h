#pragma once
// Falling water drops: the menu's fountain and the hand-washing tap.
#include "eng/Engine.h"

// Where a trickle of water runs and how it falls; sizes and speeds are the
// same for every trickle in the game.
struct WaterTrickle {
    eng::Vec2 designPosition;
    float designPositionVariance;  // across, in design units
    eng::Vec2 gravity;
    float radialAccel;
    float radialAccelVar;
};

class ParticleShower : public eng::ParticleSystemQuad {
public:
    static eng::RefPtr<ParticleShower> create();  // 2000 particles
    static eng::RefPtr<ParticleShower> createWithTotalParticles(unsigned count);
    bool init() override { return initWithTotalParticles(2000); }
    bool initWithTotalParticles(unsigned count) override;
    // A shower of `count` particles turned into a gentle trickle of water.
    static eng::RefPtr<ParticleShower> createTrickle(unsigned count, const WaterTrickle& trickle);
};
