/*
 * Sets up a heavy, endless shower of drops, and can retune one into a trickle. Both kinds pass
 * through createWithTotalParticles() and initWithTotalParticles(), so a trickle starts with every
 * shower setting and createTrickle() then overrides some of them. Each factory returns null when
 * initialization fails.
 */
#include "fx/ParticleShower.h"

#include "layout/Utils.h"

eng::RefPtr<ParticleShower> ParticleShower::create() { return createWithTotalParticles(2000); }

eng::RefPtr<ParticleShower> ParticleShower::createWithTotalParticles(unsigned count) {
    eng::RefPtr<ParticleShower> shower(new ParticleShower());
    if (!shower->initWithTotalParticles(count)) return nullptr;
    return shower;
}

bool ParticleShower::initWithTotalParticles(unsigned count) {
    if (!eng::ParticleSystemQuad::initWithTotalParticles(count)) return false;
    setPositionType(eng::PositionType::Free);
    setPosVar({26, 0});
    setDuration(kDurationInfinity);
    setEmitterMode(eng::EmitterMode::Gravity);
    // Shower speeds and sizes are plain numbers, not scaled to the screen, unlike the trickle's
    // position and sizes.
    setGravity({0, -2000});
    setSpeed(900);
    setSpeedVar(375);
    setRadialAccel(1000);
    setRadialAccelVar(0);
    setTangentialAccel(-300);
    setTangentialAccelVar(0);
    setLifeVar(0);
    setAngle(240);
    setAngleVar(20);
    setLife(0.86f);
    setStartSize(15);
    setStartSizeVar(22);
    setEndSize(0);
    // Reads the life set above, so the order matters: 2000 particles living 0.86 seconds give
    // about 2326 a second.
    setEmissionRate(static_cast<float>(count) / getLife());
    setStartSpin(0);
    setStartSpinVar(30);
    setEndSpin(30);
    setEndSpinVar(30);
    setStartColor({1, 1, 1, 0.8f});
    setStartColorVar({0, 0, 0, 0});
    setEndColor({1, 1, 1, 0.5f});
    setEndColorVar({0, 0, 0, 0});
    // Without the picture the shower still initializes, just with no texture set here.
    if (auto texture = eng::TextureCache::instance().addImage("Drop.png")) setTexture(texture);
    setBlendAdditive(false);
    return true;
}

eng::RefPtr<ParticleShower> ParticleShower::createTrickle(unsigned count, const WaterTrickle& trickle) {
    auto shower = createWithTotalParticles(count);
    if (!shower) return nullptr;
    // These calls have to come after creation, since initialization would overwrite them. The
    // emission rate is not set again, so it still derives from the shower's life of 0.86: a count
    // of 86 gives 100 drops a second.
    shower->setPosition(Utils::makeMultiresolutionPoints(trickle.designPosition));
    shower->setPosVar({Utils::getWidth(trickle.designPositionVariance), 0});
    shower->setLife(0.25f);
    shower->setLifeVar(0.5f);
    shower->setStartSize(Utils::getHeight(20));
    shower->setStartSizeVar(Utils::getHeight(10));
    shower->setEndSize(Utils::getHeight(10));
    shower->setEndSizeVar(Utils::getHeight(0));
    shower->setAngle(20);
    shower->setAngleVar(100);
    shower->setSpeed(10);
    shower->setSpeedVar(10);
    shower->setGravity(trickle.gravity);
    shower->setRadialAccel(trickle.radialAccel);
    shower->setRadialAccelVar(trickle.radialAccelVar);
    shower->setTangentialAccel(0);
    shower->setTangentialAccelVar(0);
    return shower;
}
