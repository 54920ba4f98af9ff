#pragma once
// A point emitter of textured quads, simulated every frame while it is in the
// running scene. Gravity mode: each particle has a velocity from speed and
// angle, and is pulled by gravity plus radial and tangential acceleration.
// Every "...Var" setting is a variance: a particle gets value + var * r, with
// r drawn uniformly from [-1, 1] by the system's own generator (the C
// library's generators are the game's and stay untouched).
#include <cstdint>
#include <vector>

#include "eng/Node.h"
#include "eng/Texture.h"

namespace eng {

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4F&) const = default;
};

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha };
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha, dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
};
constexpr BlendFunc kBlendAlpha{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
constexpr BlendFunc kBlendAdditive{BlendFactor::SrcAlpha, BlendFactor::One};

// Free: particles stay where they were emitted in the world when the emitter
// moves. Relative: they move with the emitter's parent. Grouped: with the emitter.
enum class PositionType { Free, Relative, Grouped };
enum class EmitterMode { Gravity };  // the only mode simulated

// One particle as drawn: centre in the emitter's own space.
struct ParticleQuad {
    Vec2 position;
    float size;
    float rotation;  // clockwise degrees
    Color4F color;
};

class ParticleSystemQuad : public Node {
public:
    static constexpr float kDurationInfinity = -1;  // any negative duration emits forever
    static constexpr float kSizeSameAsStart = -1;   // as end size: keep the start size

    // Room for `count` particles (false for none); every setting starts at
    // zero (free position type, gravity mode, normal alpha blending, no texture).
    virtual bool initWithTotalParticles(unsigned count);

    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    Vec2 getPosVar() const { return posVar_; }
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setEmitterMode(EmitterMode m) { mode_ = m; }
    EmitterMode getEmitterMode() const { return mode_; }
    void setGravity(Vec2 g) { gravity_ = g; }
    Vec2 getGravity() const { return gravity_; }
    void setSpeed(float v) { speed_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    void setLife(float v) { life_ = v; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setAngle(float v) { angle_ = v; }
    float getAngle() const { return angle_; }
    void setAngleVar(float v) { angleVar_ = v; }
    float getAngleVar() const { return angleVar_; }
    void setStartSize(float v) { startSize_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float v) { endSize_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEmissionRate(float v) { emissionRate_ = v; }
    float getEmissionRate() const { return emissionRate_; }
    void setStartSpin(float v) { startSpin_ = v; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float v) { endSpin_ = v; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEndColor(Color4F c) { endColor_ = c; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    Color4F getEndColorVar() const { return endColorVar_; }
    void setTexture(RefPtr<Texture> t) { texture_ = std::move(t); }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc f) { blend_ = f; }
    BlendFunc getBlendFunc() const { return blend_; }
    // On: additive blending; off: normal alpha blending.
    void setBlendAdditive(bool additive) { blend_ = additive ? kBlendAdditive : kBlendAlpha; }
    bool isBlendAdditive() const { return blend_ == kBlendAdditive; }

    unsigned getTotalParticles() const { return total_; }
    unsigned getParticleCount() const;
    bool isActive() const { return active_; }  // false once the duration is over

    // One simulation step (scheduled every frame while running): the living
    // particles age and move, then new ones are emitted at the emitter.
    // emissionRate per second while fewer than the total are alive; the
    // fractions carry over from frame to frame.
    void update(float dt);
    // Replaces `out` with the live particles as quads in this node's space.
    void collectQuads(std::vector<ParticleQuad>& out) const;

    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) const override;

protected:
    ParticleSystemQuad();
    ~ParticleSystemQuad() override;

private:
    struct Particle;
    // Where particles live: the world (free), the parent (relative) or this node (grouped).
    AffineTransform nodeToFrame() const;
    void advanceParticles(float dt);
    void emitParticles(float dt);
    void emitOne(Vec2 origin);
    float random11();  // uniform in [-1, 1], from the engine's own generator

    PositionType positionType_ = PositionType::Free;
    EmitterMode mode_ = EmitterMode::Gravity;
    Vec2 posVar_, gravity_;
    float duration_ = 0, speed_ = 0, speedVar_ = 0, radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0, life_ = 0, lifeVar_ = 0, angle_ = 0;
    float angleVar_ = 0, startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float emissionRate_ = 0, startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    RefPtr<Texture> texture_;
    BlendFunc blend_ = kBlendAlpha;

    unsigned total_ = 0;
    std::vector<Particle> particles_;
    double emitCounter_ = 0;  // particles owed, fractions included
    float elapsed_ = 0;
    bool active_ = true;
    std::uint32_t rng_;
    mutable std::vector<ParticleQuad> quads_;  // reused by draw
};

// The systems made from now on draw the streams of a new process's first
// ones (the engine's reset: a later run in the process plays as the first).
void restartParticleStreams();

}  // namespace eng
