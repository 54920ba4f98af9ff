#pragma once
// Falling water drops: the menu's fountain and the hand-washing tap.
#include "eng/Engine.h"

class ParticleShower : public eng::ParticleSystemQuad {
public:
    static eng::RefPtr<ParticleShower> create();  // 2000 particles
    static eng::RefPtr<ParticleShower> createWithTotalParticles(unsigned count);
    bool init() override { return initWithTotalParticles(2000); }
    bool initWithTotalParticles(unsigned count) override;
};
