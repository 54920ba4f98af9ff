// Particles drawn on a software canvas (screenshots): each pixel takes the
// texel that the quad's turn brings there, and the system's blend function.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "eng/Engine.h"
#include "eng_sdl/Capture.h"
#include "eng_sdl/RgbaImage.h"

namespace {

using eng::sdl::Rgba;
using eng::sdl::RgbaImage;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

bool near(Rgba a, Rgba b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// One particle that stays at the emitter, of a fixed size, turn and colour.
class OneParticle : public eng::ParticleSystemQuad {
public:
    static eng::RefPtr<OneParticle> create(float turn, eng::Color4F colour, eng::BlendFunc blend) {
        eng::RefPtr<OneParticle> p(new OneParticle());
        p->initWithTotalParticles(1);
        p->setPositionType(eng::PositionType::Grouped);
        p->setDuration(kDurationInfinity);
        p->setLife(10);
        p->setEmissionRate(600);
        p->setStartSize(20);
        p->setEndSize(20);
        p->setStartSpin(turn);
        p->setEndSpin(turn);
        p->setStartColor(colour);
        p->setEndColor(colour);
        p->setBlendFunc(blend);
        return p;
    }
};

// A 40 x 40 view: a blue backdrop and one particle at its centre.
class PictureCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetEngine();
        auto& director = eng::Director::instance();
        eng::View::shared()->setFrameSize(40, 40);
        director.setOpenGLView(eng::View::shared());
        eng::TextureCache::instance().setSearchPath(dir.path());
        scene = eng::Scene::create();
        director.runWithScene(scene);
        ASSERT_TRUE(eng::sdl::writePng(dir.file("blue.png"), RgbaImage(40, 40, kBlue)));
        auto backdrop = eng::Sprite::create("blue.png");
        backdrop->setPosition(20, 20);
        scene->addChild(backdrop);
    }
    void TearDown() override {
        scene.reset();
        eng::resetEngine();
    }

    // Draws the particle with the picture and returns the frame.
    RgbaImage drawn(const RgbaImage& picture, float turn, eng::Color4F colour, eng::BlendFunc blend) {
        EXPECT_TRUE(eng::sdl::writePng(dir.file("particle.png"), picture));
        auto particle = OneParticle::create(turn, colour, blend);
        particle->setTexture(eng::TextureCache::instance().addImage("particle.png"));
        particle->setPosition(20, 20);
        scene->addChild(particle, 1);
        eng::Director::instance().step(eng::kStepSeconds);
        EXPECT_EQ(particle->getParticleCount(), 1u);
        const std::string path = dir.file("shot.png");
        EXPECT_TRUE(eng::sdl::capturePng(path));
        auto image = eng::sdl::readImage(path);
        return image ? *image : RgbaImage(40, 40);
    }
    // (x, y) counted upwards from the bottom left, as the engine counts.
    static Rgba up(const RgbaImage& image, int x, int y) { return image.at(x, image.height - 1 - y); }

    TempDir dir;
    eng::RefPtr<eng::Scene> scene;
};

// Top half red, bottom half green, as the file's rows run.
RgbaImage redOverGreen() {
    RgbaImage image(8, 8, kGreen);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) image.at(x, y) = kRed;
    return image;
}

TEST_F(PictureCanvasTest, TurnCarriesThePictureRoundClockwise) {
    struct Case {
        float turn;
        eng::Vec2 red, green;  // points 6 pixels from the centre
    };
    const Case cases[] = {{0, {20, 26}, {20, 14}},
                          {90, {26, 20}, {14, 20}},
                          {180, {20, 14}, {20, 26}},
                          {270, {14, 20}, {26, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        RgbaImage frame = drawn(redOverGreen(), c.turn, {1, 1, 1, 1}, eng::kBlendAlpha);
        EXPECT_TRUE(near(up(frame, int(c.red.x), int(c.red.y)), kRed));
        EXPECT_TRUE(near(up(frame, int(c.green.x), int(c.green.y)), kGreen));
        EXPECT_TRUE(near(up(frame, 20, 33), kBlue));  // beyond the 20-pixel quad
        while (scene->getChildren().size() > 1) scene->removeChild(scene->getChildren().back().get());
    }
}

TEST_F(PictureCanvasTest, BlendFunctionsMixHalfTransparentWhiteWithTheBackdrop) {
    struct Case {
        const char* name;
        eng::BlendFunc blend;
        Rgba expected;
    };
    const Case cases[] = {
        {"alpha", eng::kBlendAlpha, {128, 128, 255, 255}},
        {"additive", eng::kBlendAdditive, {128, 128, 255, 255}},
        {"premultiplied", {eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha}, {255, 255, 255, 255}},
        {"source only", {eng::BlendFactor::One, eng::BlendFactor::Zero}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaImage frame = drawn(RgbaImage(8, 8, {255, 255, 255, 128}), 0, {1, 1, 1, 1}, c.blend);
        EXPECT_TRUE(near(up(frame, 20, 20), c.expected));
        while (scene->getChildren().size() > 1) scene->removeChild(scene->getChildren().back().get());
    }
}

TEST_F(PictureCanvasTest, ColourTintsThePictureAndClearTexelsLeaveTheBackdrop) {
    // A white square in the middle of a clear picture, tinted red.
    RgbaImage picture(8, 8);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) picture.at(x, y) = kWhite;
    RgbaImage frame = drawn(picture, 45, {1, 0, 0, 1}, {eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha});
    EXPECT_TRUE(near(up(frame, 20, 20), kRed));
    EXPECT_TRUE(near(up(frame, 20, 28), kBlue));  // a clear corner of the turned quad
    EXPECT_TRUE(near(up(frame, 11, 20), kBlue));
}

}  // namespace
