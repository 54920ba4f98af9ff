// A session's frames drawn into a renderer: each frame it steps, and none
// while the game is stopped in the background.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "Session.h"
#include "eng/Renderer.h"

namespace {

// Counts the whole frames drawn and the pictures of the last one.
class FrameCounter : public eng::Renderer {
public:
    int frames = 0, pictures = 0;
    void beginFrame(eng::Size) override { pictures = 0; }
    void drawTexture(const eng::Texture&, const eng::AffineTransform&, eng::Size, std::uint8_t) override {
        ++pictures;
    }
    void drawText(const std::string&, const std::string&, float, eng::Color3B, const eng::AffineTransform&, eng::Size,
                  std::uint8_t) override {}
    void drawParticles(const eng::Texture*, const std::vector<eng::ParticleQuad>&, const eng::AffineTransform&,
                       eng::BlendFunc) override {}
    void endFrame() override { ++frames; }
};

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
