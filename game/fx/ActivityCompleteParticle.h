/*
 * Declares a particle system created from a particle count and a texture file.
 */
#pragma once
// The sparkle burst of a won stage.
#include <string>

#include "eng/Engine.h"

class ActivityCompleteParticle : public eng::ParticleSystemQuad {
public:
    static eng::RefPtr<ActivityCompleteParticle> createWithTotalParticles(unsigned count,
                                                                          const std::string& textureFile);
    using eng::ParticleSystemQuad::initWithTotalParticles;
    // The using-declaration above keeps the base overloads visible, which this one would otherwise
    // hide.
    bool initWithTotalParticles(unsigned count, const std::string& textureFile);
};
