/*
 * Runs particle emitters for a counted number of frames and checks how many particles live, where
 * they are, how they look and how they are drawn. The expected numbers rest on 60 frames to the
 * second: a rate of 600 gives 10 particles a frame. A particle is born during a frame and first
 * ages on the next, so the tests run one frame more than the age they want to see. Results are
 * read through the particle count, through collectQuads, or through a renderer that records its
 * calls.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "eng/Renderer.h"

using eng::RefPtr;
using eng::Vec2;

namespace {

class Emitter : public eng::ParticleSystemQuad {};

// An emitter of motionless particles that live `life` seconds.
RefPtr<Emitter> makeEmitter(unsigned total, float rate, float life = 10) {
    RefPtr<Emitter> e(new Emitter());
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function that returns one.
    EXPECT_TRUE(e->initWithTotalParticles(total));
    e->setDuration(eng::ParticleSystemQuad::kDurationInfinity);
    e->setEmissionRate(rate);
    e->setLife(life);
    return e;
}

// Gives a snapshot, one quad for each living particle, with positions as seen from the emitter.
// Later frames do not change it, so a test can compare two moments.
std::vector<eng::ParticleQuad> quadsOf(const eng::ParticleSystemQuad& e) {
    std::vector<eng::ParticleQuad> quads;
    e.collectQuads(quads);
    return quads;
}

class ParticlesTest : public EngineTest {
protected:
    // The returned reference keeps the emitter alive after it leaves the scene, so its count can
    // still be read then.
    RefPtr<Emitter> addEmitter(unsigned total, float rate, float life = 10) {
        auto e = makeEmitter(total, rate, life);
        scene->addChild(e);
        return e;
    }
};

}  // namespace

TEST_F(ParticlesTest, EmissionCarriesFractionsFromFrameToFrame) {
    // 1163 / 60 is about 19.38, so a frame emits 19 or 20. Dropping the fraction each frame would
    // give 60 * 19 = 1140 after a second instead of 1163. With a life of 10 s and room for 5000
    // nothing dies or is refused here, so the growth of the count is exactly what was emitted.
    auto e = addEmitter(5000, 1163);
    std::set<unsigned> perFrame;
    unsigned before = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        perFrame.insert(e->getParticleCount() - before);
        before = e->getParticleCount();
    }
    EXPECT_EQ(perFrame, (std::set<unsigned>{19, 20}));
    EXPECT_EQ(e->getParticleCount(), 1163u);
    frames(60);
    EXPECT_EQ(e->getParticleCount(), 2326u);
}

TEST_F(ParticlesTest, LivingParticlesAreRateTimesLifeAndNeverMoreThanTheTotal) {
    struct Case {
        unsigned total;
        float rate, life;
        unsigned alive;
    };
    // 600 per second is 10 a frame; a life of 0.49 s lasts 30 frames.
    for (Case c :
         {Case{5000, 600, 0.49f, 300}, Case{120, 600, 0.49f, 120}, Case{5000, 600, 0, 0}, Case{5000, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.rate << "/s " << c.life << " s");
        auto e = addEmitter(c.total, c.rate, c.life);
        // Three lifetimes of 30 frames, long enough for births and deaths to balance at 30 * 10 =
        // 300. The second case would reach 300 too, but its total stops it at 120.
        frames(90);
        EXPECT_EQ(e->getParticleCount(), c.alive);
        e->removeFromParentAndCleanup();
    }
}

TEST_F(ParticlesTest, DurationEndsEmissionAndInfinityNever) {
    auto timed = addEmitter(5000, 600);
    timed->setDuration(0.49f);  // 30 frames
    auto endless = addEmitter(100000, 60);
    frames(30);
    EXPECT_EQ(timed->getParticleCount(), 300u);
    // At frame 600 the oldest particles, born on frame 1, have aged 599 frames of a 600-frame
    // life, so none has died yet. That is why both counts still equal the number emitted; a longer
    // run would lose particles.
    frames(570);  // ten seconds in all
    EXPECT_FALSE(timed->isActive());
    EXPECT_EQ(timed->getParticleCount(), 300u);  // the living ones live on
    EXPECT_TRUE(endless->isActive());
    EXPECT_EQ(endless->getParticleCount(), 600u);
}

TEST_F(ParticlesTest, SimulatesOnlyWhileInTheRunningScene) {
    auto e = makeEmitter(100, 600);
    frames(5);
    EXPECT_EQ(e->getParticleCount(), 0u);
    scene->addChild(e);
    frames(2);
    // Two frames of 10. The five frames spent outside the scene are not made up, or the count
    // would be higher.
    EXPECT_EQ(e->getParticleCount(), 20u);
    e->removeFromParentAndCleanup();
    frames(5);
    EXPECT_EQ(e->getParticleCount(), 20u);
}

TEST(Particles, NoRoomIsAFailedInit) {
    class Probe : public eng::ParticleSystemQuad {};
    RefPtr<Probe> p(new Probe());
    EXPECT_FALSE(p->initWithTotalParticles(0));
    // A failed init leaves the object usable: the same one can be initialised again with a valid
    // total.
    EXPECT_TRUE(p->initWithTotalParticles(1));
    EXPECT_EQ(p->getTotalParticles(), 1u);
}

// One motionless particle is emitted at the emitter, then the emitter or its
// parent moves by (200, 50): where the particle is seen from the emitter.
TEST_F(ParticlesTest, PositionTypeDecidesWhatParticlesFollow) {
    struct Case {
        eng::PositionType type;
        bool moveParent;
        Vec2 seen;
    };
    // A Free particle stays where it was born in the world, so moving either node by (200, 50)
    // leaves it at (-200, -50) from the emitter. A Relative one stays put in the parent's space:
    // it travels with the parent but is left behind by the emitter. A Grouped one goes with both.
    const Case cases[] = {
        {eng::PositionType::Free, false, {-200, -50}},     {eng::PositionType::Free, true, {-200, -50}},
        {eng::PositionType::Relative, false, {-200, -50}}, {eng::PositionType::Relative, true, {0, 0}},
        {eng::PositionType::Grouped, false, {0, 0}},       {eng::PositionType::Grouped, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << (c.moveParent ? " parent" : " emitter"));
        auto parent = eng::Node::create();
        parent->setPosition(10, 20);
        scene->addChild(parent);
        // The rate asks for 10 particles a frame, but a total of 1 leaves just the one born on the
        // first frame, before the move.
        auto e = makeEmitter(1, 600);
        e->setPositionType(c.type);
        e->setPosition(100, 100);
        parent->addChild(e);
        frames(1);
        eng::Node* moved = c.moveParent ? parent.get() : e.get();
        moved->setPosition(moved->getPosition() + Vec2(200, 50));
        frames(1);
        auto quads = quadsOf(*e);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].position.x, c.seen.x, 1e-3);
        EXPECT_NEAR(quads[0].position.y, c.seen.y, 1e-3);
        parent->removeFromParentAndCleanup();
    }
}

TEST_F(ParticlesTest, AngleSpeedAndAccelerationsSteerEachParticle) {
    struct Case {
        const char* name;
        float angle, radial, tangential;
        Vec2 gravity;
        Vec2 after;  // where the particle is about a second later
        float tolerance;
    };
    // Speed 100 points per second; angles in degrees counter-clockwise from +x.
    const Case cases[] = {
        {"right", 0, 0, 0, {}, {100, 0}, 2},
        {"up", 90, 0, 0, {}, {0, 100}, 2},
        {"down-left", 225, 0, 0, {}, {-70.7f, -70.7f}, 2},
        {"falling", 0, 0, 0, {0, -600}, {100, -300}, 8},
        {"pushed outwards", 0, 200, 0, {}, {200, 0}, 8},
        {"pulled inwards", 0, -100, 0, {}, {50, 0}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = addEmitter(1, 600);
        e->setPositionType(eng::PositionType::Grouped);
        e->setSpeed(100);
        e->setAngle(c.angle);
        e->setRadialAccel(c.radial);
        e->setTangentialAccel(c.tangential);
        e->setGravity(c.gravity);
        // One frame to be born and 60 to move, so one second of travel. Falling gives 600 / 2 =
        // 300 points down, and an outward push of 200 adds 200 / 2 = 100 to the 100 from speed.
        // Adding up acceleration frame by frame differs from these formulas by a few points, hence
        // the wider tolerance of 8 for those cases.
        frames(61);
        auto quads = quadsOf(*e);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].position.x, c.after.x, c.tolerance);
        EXPECT_NEAR(quads[0].position.y, c.after.y, c.tolerance);
        e->removeFromParentAndCleanup();
    }
}

TEST_F(ParticlesTest, TangentialAccelerationTurnsCounterClockwise) {
    auto e = addEmitter(1, 600);
    e->setSpeed(100);
    e->setTangentialAccel(100);
    frames(31);
    auto quads = quadsOf(*e);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_GT(quads[0].position.x, 0);
    // Half a second of tangential push gives about 100 * 0.5 * 0.5 / 2 = 12.5 points. The particle
    // is to the right of the emitter, so counter-clockwise means up, and a limit of 1 rules out
    // rounding noise.
    EXPECT_GT(quads[0].position.y, 1);
}

TEST_F(ParticlesTest, SizeSpinAndColourGoLinearlyOverTheLife) {
    auto e = addEmitter(1, 600, 1);
    e->setStartSize(10);
    e->setEndSize(30);
    e->setStartSpin(0);
    e->setEndSpin(90);
    e->setStartColor({1, 0, 0, 1});
    e->setEndColor({0, 0, 1, 0});
    frames(31);  // born on the first frame, half its life later
    auto quads = quadsOf(*e);
    ASSERT_EQ(quads.size(), 1u);
    // Halfway through, each value is the mean of its start and end: size (10 + 30) / 2 = 20 and
    // spin 90 / 2 = 45.
    EXPECT_NEAR(quads[0].size, 20, 1e-3);
    EXPECT_NEAR(quads[0].rotation, 45, 1e-3);
    EXPECT_NEAR(quads[0].color.r, 0.5, 1e-4);
    EXPECT_NEAR(quads[0].color.g, 0, 1e-4);
    EXPECT_NEAR(quads[0].color.b, 0.5, 1e-4);
    EXPECT_NEAR(quads[0].color.a, 0.5, 1e-4);
}

TEST_F(ParticlesTest, EndSizeMinusOneKeepsTheStartSize) {
    auto e = addEmitter(50, 600, 1);
    e->setStartSize(10);
    e->setStartSizeVar(8);
    e->setEndSize(eng::ParticleSystemQuad::kSizeSameAsStart);
    // 5 frames of 10 fill the total of 50. After 40 more the oldest have aged 44 of their 60
    // frames, so none has died and index i still means the same particle in both lists.
    frames(5);
    std::vector<float> born;
    for (const auto& q : quadsOf(*e)) born.push_back(q.size);
    frames(40);
    auto later = quadsOf(*e);
    ASSERT_EQ(later.size(), born.size());
    for (std::size_t i = 0; i < born.size(); ++i) EXPECT_FLOAT_EQ(later[i].size, born[i]);
    // Without differing start sizes the comparison above would also pass if all particles shared
    // one fixed size.
    EXPECT_GT(*std::max_element(born.begin(), born.end()), *std::min_element(born.begin(), born.end()));
}

TEST_F(ParticlesTest, VariancesSpreadValuesAndColoursStayInRange) {
    auto e = addEmitter(2000, 60000, 1);
    e->setPosVar({10, 30});
    e->setStartSize(5);
    e->setStartSizeVar(20);
    e->setStartColor({1, 1, 1, 1});
    e->setStartColorVar({0.4f, 0.5f, 0.5f, 0.3f});
    // A single frame at 60000 per second makes 1000 particles, within the total of 2000. The
    // variances reach past the valid ranges on purpose: size 5 - 20 would be -15 and red 1 + 0.4
    // would be 1.4, so the checks below need both to be clamped.
    frames(1);
    auto quads = quadsOf(*e);
    ASSERT_EQ(quads.size(), 1000u);
    float minX = 0, maxX = 0, maxY = 0, minR = 1;
    for (const auto& q : quads) {
        minX = std::min(minX, q.position.x);
        maxX = std::max(maxX, q.position.x);
        maxY = std::max(maxY, std::abs(q.position.y));
        minR = std::min(minR, q.color.r);
        EXPECT_GE(q.size, 0);
        for (float c : {q.color.r, q.color.g, q.color.b, q.color.a}) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 1);
        }
    }
    EXPECT_LE(maxX, 10);
    EXPECT_GE(minX, -10);
    EXPECT_LT(minX, -9);  // the whole range is used
    EXPECT_GT(maxX, 9);
    EXPECT_GT(maxY, 27);
    EXPECT_LE(maxY, 30);
    EXPECT_LT(minR, 0.7f);
}

namespace {
// Records the particle draws and ignores all other drawing. The list is emptied at beginFrame, so
// it describes the last frame drawn.
class ParticleRenderer : public eng::Renderer {
public:
    struct Call {
        const eng::Texture* texture;
        std::size_t quads;
        eng::BlendFunc blend;
    };
    std::vector<Call> calls;
    void beginFrame(eng::Size) override { calls.clear(); }
    void drawTexture(const eng::Texture&, const eng::AffineTransform&, eng::Size, std::uint8_t) override {}
    void drawText(const std::string&, const std::string&, float, eng::Color3B, const eng::AffineTransform&, eng::Size,
                  std::uint8_t) override {}
    void drawParticles(const eng::Texture* texture, const std::vector<eng::ParticleQuad>& quads,
                       const eng::AffineTransform&, eng::BlendFunc blend) override {
        // Keeps the quad count and the texture's address, which is null for a system without a
        // texture.
        calls.push_back({texture, quads.size(), blend});
    }
    void endFrame() override {}
};
}  // namespace

TEST_F(ParticlesTest, EachSystemIsOneDrawOfAllItsParticles) {
    ParticleRenderer renderer;
    auto texture = eng::makeRef<eng::Texture>("particle_spark.png", "particle_spark.png", 8, 8);
    auto sparks = addEmitter(500, 600);
    sparks->setTexture(texture);
    sparks->setBlendFunc({eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha});
    auto drops = addEmitter(500, 1200);
    drops->setBlendAdditive(true);
    auto idle = addEmitter(500, 0);
    // Three frames give 3 * 10 = 30 sparks and 3 * 20 = 60 drops. The calls are expected in the
    // order in which the emitters were added.
    frames(3);
    eng::Director::instance().draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 2u);  // nothing to draw for the idle one
    EXPECT_EQ(renderer.calls[0].texture, texture.get());
    EXPECT_EQ(renderer.calls[0].quads, 30u);
    EXPECT_EQ(renderer.calls[0].blend, (eng::BlendFunc{eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha}));
    EXPECT_EQ(renderer.calls[1].texture, nullptr);
    EXPECT_EQ(renderer.calls[1].quads, 60u);
    EXPECT_EQ(renderer.calls[1].blend, eng::kBlendAdditive);
}
