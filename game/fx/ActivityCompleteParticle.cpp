/*
 * Builds an endless gravity-mode emitter: the factory allocates it, and the initializer sizes the
 * base system, sets the look and loads the texture. A failed base initialization makes the factory
 * return null.
 */
#include "fx/ActivityCompleteParticle.h"

#include "layout/Utils.h"

eng::RefPtr<ActivityCompleteParticle> ActivityCompleteParticle::createWithTotalParticles(
    unsigned count, const std::string& textureFile) {
    eng::RefPtr<ActivityCompleteParticle> burst(new ActivityCompleteParticle());
    if (!burst->initWithTotalParticles(count, textureFile)) return nullptr;
    return burst;
}

// Settings the table leaves alone keep the particle system's zero defaults.
bool ActivityCompleteParticle::initWithTotalParticles(unsigned count, const std::string& textureFile) {
    if (!eng::ParticleSystemQuad::initWithTotalParticles(count)) return false;
    setPosVar({10, 30});
    setDuration(kDurationInfinity);
    setEmitterMode(eng::EmitterMode::Gravity);
    setGravity({0, 0});
    setSpeed(Utils::getWidth(140));
    setSpeedVar(60);
    setRadialAccel(10);
    setLifeVar(0.42f);
    setAngle(0);
    setAngleVar(360);
    setLife(0.5f);
    setStartSize(5);
    setStartSizeVar(20);
    setEndSize(20);
    // Has to follow setLife(): a rate of count / life keeps about count particles alive, so 100
    // particles living 0.5 seconds need 200 a second.
    setEmissionRate(static_cast<float>(count) / getLife());
    setStartSpinVar(45);
    setEndSpin(180);
    setStartColor({1, 1, 1, 1});
    setStartColorVar({0.4f, 0.5f, 0.5f, 0.3f});
    setEndColor({1, 1, 1, 0.8f});
    setEndColorVar({0.4f, 0.46f, 0.4f, 1});
    // A texture that doesn't load is not a failure; the burst is still returned without it being
    // set.
    if (auto texture = eng::TextureCache::instance().addImage(textureFile)) setTexture(texture);
    setBlendFunc({eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha});
    return true;
}
