// On a big screen the double-size pictures carry finer detail than the
// single-size frame enlarged: the menu, a stage and the result screen, each
// drawn at 2048 x 1536, against the 1024 x 768 frame enlarged twice, by the
// spread of a Laplacian filter's output (edges and fine lines raise it,
// blur lowers it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "CaseName.h"
#include "Scenario.h"
#include "StageRun.h"
#include "eng_sdl/RgbaImage.h"

namespace {

using eng::sdl::RgbaImage;
using namespace stagerun;

constexpr double kFiner = 1.3;

struct Moment {
    const char* name;
    const char* script;
};
const Moment kMoments[] = {
    {"Menu", "wait 1\n"},
    {"Stage", "wait 0.5\ndown 520 280\nup 520 280\nwait 1.6\n"},
    {"Result", "wait 0.5\ndown 520 280\nup 520 280\nwait 5.5\n"},
};

double luminance(const eng::sdl::Rgba& p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }

// The standard deviation of the four-neighbour Laplacian of the luminance.
double laplacianSpread(const RgbaImage& image) {
    double sum = 0, squares = 0;
    long count = 0;
    for (int y = 1; y + 1 < image.height; ++y) {
        for (int x = 1; x + 1 < image.width; ++x) {
            const double v = 4 * luminance(image.at(x, y)) - luminance(image.at(x - 1, y)) -
                             luminance(image.at(x + 1, y)) - luminance(image.at(x, y - 1)) -
                             luminance(image.at(x, y + 1));
            sum += v;
            squares += v * v;
            ++count;
        }
    }
    const double mean = sum / double(count);
    return std::sqrt(squares / double(count) - mean * mean);
}

// Twice the size, each pixel a blend of its four nearest (pixel centres kept).
RgbaImage enlargedTwice(const RgbaImage& image) {
    RgbaImage out(image.width * 2, image.height * 2);
    auto channel = [&](int x, int y, int c) {
        const auto& p = image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
        return double(c == 0 ? p.r : c == 1 ? p.g : p.b);
    };
    for (int y = 0; y < out.height; ++y) {
        const double sy = (y + 0.5) / 2 - 0.5;
        const int y0 = int(std::floor(sy));
        const double fy = sy - y0;
        for (int x = 0; x < out.width; ++x) {
            const double sx = (x + 0.5) / 2 - 0.5;
            const int x0 = int(std::floor(sx));
            const double fx = sx - x0;
            std::uint8_t rgb[3];
            for (int c = 0; c < 3; ++c) {
                const double top = channel(x0, y0, c) * (1 - fx) + channel(x0 + 1, y0, c) * fx;
                const double bottom = channel(x0, y0 + 1, c) * (1 - fx) + channel(x0 + 1, y0 + 1, c) * fx;
                rgb[c] = std::uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            }
            out.at(x, y) = {rgb[0], rgb[1], rgb[2], 255};
        }
    }
    return out;
}

RgbaImage shotOf(const Moment& moment, const std::string& window, const std::string& pictures) {
    TempDir dir;
    const std::string shot = dir.file("shot.png");
    ScenarioOptions options;
    options.window = window;
    options.extraArgs = {"--pictures", pictures};
    ScenarioResult r = runScenario(std::string(moment.script) + "shot " + shot + "\n", options);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    auto image = eng::sdl::readImage(shot);
    EXPECT_TRUE(image) << "no shot of " << moment.name;
    return image ? *image : RgbaImage();
}

class SharpPicturesTest : public ::testing::TestWithParam<Moment> {};

TEST_P(SharpPicturesTest, TheBigScreenShowsFinerDetailThanTheSmallFrameEnlarged) {
    const Moment& moment = GetParam();
    const RgbaImage small = shotOf(moment, "1024x768", "auto");
    const RgbaImage big = shotOf(moment, "2048x1536", "auto");
    const RgbaImage bigFromSingle = shotOf(moment, "2048x1536", "1x");
    ASSERT_EQ(small.width, 1024);
    ASSERT_EQ(big.width, 2048);
    ASSERT_EQ(bigFromSingle.width, 2048);
    const double enlarged = laplacianSpread(enlargedTwice(small));
    const double finer = laplacianSpread(big) / enlarged;
    EXPECT_GE(finer, kFiner) << moment.name;
    // And it is the pictures' doing: the single-size set drawn at that size
    // (blocky where enlarged, so the measure counts it finer than the
    // enlarged frame) falls as far short of the double-size set.
    EXPECT_GE(laplacianSpread(big) / laplacianSpread(bigFromSingle), kFiner) << moment.name;
    if (const char* keep = std::getenv("LOORUSH_KEEP_SHOTS")) {
        const std::string base = std::string(keep) + "/" + moment.name;
        eng::sdl::writePng(base + "-1024-enlarged.png", enlargedTwice(small));
        eng::sdl::writePng(base + "-2048.png", big);
        eng::sdl::writePng(base + "-2048-single.png", bigFromSingle);
        std::printf("%s: %.2fx finer, %.2fx the single-size set's\n", moment.name, finer,
                    laplacianSpread(big) / laplacianSpread(bigFromSingle));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SharpPicturesTest, ::testing::ValuesIn(kMoments), CaseName());

}  // namespace
