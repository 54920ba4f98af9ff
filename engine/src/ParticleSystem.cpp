/*
 * Simulates and draws a burst or stream of particles. Once the node enters the running tree, a
 * timer calls update, which ages and moves the living particles and then emits new ones. Particles
 * live in a frame chosen by the position type, and collectQuads maps them back to node space just
 * before drawing, so that under Free they do not follow the node when it moves. The random numbers
 * come from a stream of the system's own, seeded from the count of systems made.
 */
#include "eng/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/Renderer.h"

namespace eng {

struct ParticleSystemQuad::Particle {
    Vec2 position, origin, velocity;  // in the frame of the position type
    float radialAccel, tangentialAccel;
    float startSize, endSize, startSpin, endSpin;
    Color4F startColor, endColor;
    float life, age;
};

namespace {

// Each system gets its own stream, so that five bursts side by side differ,
// while a run is still the same every time.
std::uint32_t systemsMade = 0;

std::uint32_t nextSeed() {
    std::uint32_t z = ++systemsMade * 0x9e3779b9u;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    z ^= z >> 16;
    // Zero would keep the xorshift in random11 at zero for ever.
    return z != 0 ? z : 1;
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void restartParticleStreams() { systemsMade = 0; }

ParticleSystemQuad::ParticleSystemQuad() : rng_(nextSeed()) {}
ParticleSystemQuad::~ParticleSystemQuad() = default;

bool ParticleSystemQuad::initWithTotalParticles(unsigned count) {
    if (count == 0) return false;
    total_ = count;
    particles_.clear();
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
    return true;
}

unsigned ParticleSystemQuad::getParticleCount() const { return unsigned(particles_.size()); }

float ParticleSystemQuad::random11() {
    // xorshift32: small, fast and the same on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits, which a float holds exactly, map 0 to -1 and 16777215 to 1.
    return float(rng_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

AffineTransform ParticleSystemQuad::nodeToFrame() const {
    switch (positionType_) {
        case PositionType::Free: return nodeToWorldTransform();
        case PositionType::Relative: return nodeToParentTransform();
        case PositionType::Grouped: break;
    }
    return AffineTransform::identity();
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    // A node that left without cleanup still has its timer, and scheduling anew would restart it.
    if (!isScheduled(&ParticleSystemQuad::update)) schedule(&ParticleSystemQuad::update);
}

void ParticleSystemQuad::update(float dt) {
    advanceParticles(dt);
    if (active_) emitParticles(dt);
}

void ParticleSystemQuad::advanceParticles(float dt) {
    for (Particle& p : particles_) p.age += dt;
    // Leaves only ages below life, which keeps the t of collectQuads under 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    for (Particle& p : particles_) {
        Vec2 offset = p.position - p.origin;
        float length = std::hypot(offset.x, offset.y);
        // A particle at its origin has no direction away from it, so only gravity accelerates it.
        Vec2 radial = length > 0 ? offset * (1 / length) : Vec2();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        p.velocity = p.velocity + accel * dt;
        p.position = p.position + p.velocity * dt;
    }
}

void ParticleSystemQuad::emitParticles(float dt) {
    // A negative duration emits without end. Once the time is up only emission stops; living
    // particles play out.
    if (duration_ >= 0 && elapsed_ >= duration_) {
        active_ = false;
        return;
    }
    elapsed_ += dt;
    if (particles_.size() >= total_) return;  // a full system owes nothing for later
    // The fraction carries over: at 100 a second and 1/60 s a frame, 1.67 gives one particle and
    // leaves 0.67, then 2.33 gives two.
    emitCounter_ += double(dt) * emissionRate_;
    Vec2 origin = nodeToFrame().apply({0, 0});
    while (emitCounter_ >= 1 && particles_.size() < total_) {
        emitOne(origin);
        emitCounter_ -= 1;
    }
}

void ParticleSystemQuad::emitOne(Vec2 origin) {
    float life = life_ + lifeVar_ * random11();
    // A particle dropped here still uses up its share of the counter; those kept have a life above
    // zero, by which collectQuads divides.
    if (life <= 0) return;
    Particle p{};
    p.life = life;
    p.origin = origin;
    p.position = origin + Vec2(posVar_.x * random11(), posVar_.y * random11());
    float radians = (angle_ + angleVar_ * random11()) * std::numbers::pi_v<float> / 180;
    float speed = speed_ + speedVar_ * random11();
    p.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    p.startSize = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    // Taken from the start size after its variation, so the particle keeps one size for life.
    p.endSize = endSize_ == kSizeSameAsStart ? p.startSize : std::max(0.0f, endSize_ + endSizeVar_ * random11());
    p.startSpin = startSpin_ + startSpinVar_ * random11();
    p.endSpin = endSpin_ + endSpinVar_ * random11();
    auto vary = [this](Color4F c, Color4F var) {
        // Braced initialisers are evaluated left to right, so the four draws keep their order.
        return Color4F{clamp01(c.r + var.r * random11()), clamp01(c.g + var.g * random11()),
                       clamp01(c.b + var.b * random11()), clamp01(c.a + var.a * random11())};
    };
    p.startColor = vary(startColor_, startColorVar_);
    p.endColor = vary(endColor_, endColorVar_);
    particles_.push_back(p);
}

void ParticleSystemQuad::collectQuads(std::vector<ParticleQuad>& out) const {
    out.clear();
    out.reserve(particles_.size());
    AffineTransform frameToNode = nodeToFrame().inverse();
    for (const Particle& p : particles_) {
        // At age 0.5 of a life of 2, t is 0.25, and a size going from 40 to 0 is 30.
        float t = p.age / p.life;
        Color4F c{lerp(p.startColor.r, p.endColor.r, t), lerp(p.startColor.g, p.endColor.g, t),
                  lerp(p.startColor.b, p.endColor.b, t), lerp(p.startColor.a, p.endColor.a, t)};
        out.push_back(
            {frameToNode.apply(p.position), lerp(p.startSize, p.endSize, t), lerp(p.startSpin, p.endSpin, t), c});
    }
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld) const {
    if (particles_.empty()) return;
    collectQuads(quads_);
    renderer.drawParticles(texture_.get(), quads_, nodeToWorld, blend_);
}

}  // namespace eng
