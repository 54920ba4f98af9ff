// A session's frames drawn into a renderer: each frame it steps, and none
// while the game is stopped in the background; and the clock it sets up.
#include <gtest/gtest.h>

#include <chrono>

#include "Scenario.h"
#include "Session.h"
#include "eng/Engine.h"

namespace {

// Counts the whole frames drawn and the pictures of the last one.
class FrameCounter : public eng::Renderer {
public:
    int frames = 0, pictures = 0;
    void beginFrame(eng::Size) override { pictures = 0; }
    void drawTexture(const eng::Texture&, const eng::AffineTransform&, eng::Size, std::uint8_t) override { ++pictures; }
    void drawText(const std::string&, const std::string&, float, eng::Color3B, const eng::AffineTransform&, eng::Size,
                  std::uint8_t) override {}
    void drawParticles(const eng::Texture*, const std::vector<eng::ParticleQuad>&, const eng::AffineTransform&,
                       eng::BlendFunc) override {}
    void endFrame() override { ++frames; }
};

double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A window's frames stop in the background, so without --clock its seconds
// come from the system clock; --clock, and every headless run, keep game time.
TEST(SessionTest, OnlyAWindowWithoutClockFollowsTheSystemClock) {
    struct Case {
        const char* what;
        bool headless;
        std::optional<double> clock;
        bool followsSystem;
    };
    const Case cases[] = {
        {"window", false, std::nullopt, true},
        {"window with --clock", false, 1700000000, false},
        {"headless", true, std::nullopt, false},
        {"headless with --clock", true, 1700000000, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Options options;
        options.headless = c.headless;
        options.mute = true;
        options.clock = c.clock;
        options.dataDir = dir.path();
        Session session(options);
        session.start();
        const double before = eng::Clock::instance().now();
        eng::Director::instance().step(3600);  // an hour of game time in one step
        const double moved = eng::Clock::instance().now() - before;
        if (c.followsSystem) {
            EXPECT_NEAR(eng::Clock::instance().now(), systemSeconds(), 60) << c.what;
        } else {
            EXPECT_NEAR(moved, 3600, 1e-3) << c.what;
        }
        if (c.clock) {
            EXPECT_NEAR(before, *c.clock, 1e-6) << c.what;
        }
    }
    eng::Clock::instance().reset();
}

}  // namespace

TEST(SessionTest, DrawsEachSteppedFrameAndNoneWhileInTheBackground) {
    TempDir folder;
    Options options;
    options.headless = true;
    options.dataDir = folder.file("data");
    options.clock = 1700000000;
    Session session(options);
    session.start();
    const eng::Director& director = eng::Director::instance();
    FrameCounter renderer;

    for (int i = 0; i < 3; ++i) session.frame(renderer);
    EXPECT_EQ(renderer.frames, 3);
    EXPECT_GT(renderer.pictures, 0);  // the main menu

    session.background();
    const std::uint64_t stopped = director.frameNumber();
    for (int i = 0; i < 3; ++i) session.frame(renderer);
    EXPECT_EQ(director.frameNumber(), stopped);
    EXPECT_EQ(renderer.frames, 3);

    session.foreground();
    session.frame(renderer);
    EXPECT_EQ(renderer.frames, 4);
}
