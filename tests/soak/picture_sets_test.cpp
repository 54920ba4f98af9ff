// The double-size pictures change only the pixels: the perfect bot plays the
// same games with either set, and every frame draws the same pictures,
// texts and particles at the same places, sizes, turns and opacities.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Bot.h"
#include "eng/EngineReset.h"
#include "eng/Renderer.h"

namespace {

// Each frame's draws, less the files the pictures come from, as one hash a
// frame; and how many pictures came from each set.
class DrawRecorder final : public eng::Renderer {
public:
    void beginFrame(eng::Size size) override {
        frame_.str("");
        frame_ << "frame " << size.width << ' ' << size.height << '\n';
    }
    void drawTexture(const eng::Texture& texture, const eng::AffineTransform& nodeToWorld, eng::Size size,
                     std::uint8_t opacity) override {
        frame_ << "picture " << texture.name() << ' ' << texture.size().width << ' ' << texture.size().height << ' '
               << size.width << ' ' << size.height << ' ' << int(opacity);
        transform(nodeToWorld);
        ++(texture.path().find("/2x/") != std::string::npos ? doubleSize : singleSize);
    }
    void drawText(const std::string& text, const std::string& font, float fontSize, eng::Color3B color,
                  const eng::AffineTransform& nodeToWorld, eng::Size size, std::uint8_t opacity) override {
        frame_ << "text " << text << ' ' << font << ' ' << fontSize << ' ' << int(color.r) << ' ' << int(color.g) << ' '
               << int(color.b) << ' ' << size.width << ' ' << size.height << ' ' << int(opacity);
        transform(nodeToWorld);
    }
    void drawParticles(const eng::Texture* texture, const std::vector<eng::ParticleQuad>& quads,
                       const eng::AffineTransform& nodeToWorld, eng::BlendFunc blend) override {
        frame_ << "particles " << (texture ? texture->name() : "-") << ' ' << int(blend.src) << ' ' << int(blend.dst);
        transform(nodeToWorld);
        for (const auto& q : quads)
            frame_ << q.position.x << ' ' << q.position.y << ' ' << q.size << ' ' << q.rotation << ' ' << q.color.r
                   << ' ' << q.color.g << ' ' << q.color.b << ' ' << q.color.a << '\n';
    }
    void endFrame() override { frames.push_back(std::hash<std::string>()(frame_.str())); }

    std::vector<std::size_t> frames;
    long singleSize = 0, doubleSize = 0;

private:
    void transform(const eng::AffineTransform& t) {
        frame_ << ' ' << t.a << ' ' << t.b << ' ' << t.c << ' ' << t.d << ' ' << t.tx << ' ' << t.ty << '\n';
    }
    std::ostringstream frame_;
};

struct Played {
    int exitCode;
    std::string table;
    DrawRecorder draws;
};

Played play(eng::PictureSet pictures) {
    BotOptions options;
    options.stages = 12;
    options.seed = 9;  // the harder variants come up among the first stages
    options.pictures = pictures;
    Played played;
    std::ostringstream out, err;
    eng::resetEngine();  // each run as in a process of its own
    played.exitCode = runBot(options, out, err, &played.draws);
    played.table = out.str() + err.str();
    return played;
}

TEST(PictureSetsTest, EveryFrameDrawsTheSameWithEitherSet) {
    const Played single = play(eng::PictureSet::Single), twice = play(eng::PictureSet::Double);
    ASSERT_EQ(single.exitCode, 0) << single.table;
    ASSERT_EQ(twice.exitCode, 0) << twice.table;
    EXPECT_EQ(twice.table, single.table);
    ASSERT_GT(single.draws.frames.size(), 12u * 300);
    ASSERT_EQ(twice.draws.frames.size(), single.draws.frames.size());
    for (std::size_t i = 0; i < single.draws.frames.size(); ++i)
        ASSERT_EQ(twice.draws.frames[i], single.draws.frames[i]) << "frame " << i << " differs";
    // Each run drew its own set, and nothing else.
    EXPECT_GT(single.draws.singleSize, 0);
    EXPECT_EQ(single.draws.doubleSize, 0);
    EXPECT_EQ(twice.draws.singleSize, 0);
    EXPECT_EQ(twice.draws.doubleSize, single.draws.singleSize);
}

}  // namespace
