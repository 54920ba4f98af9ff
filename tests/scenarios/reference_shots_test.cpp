// The screens whose pictures were mended, played to the moment that shows the
// mend and compared with reference pictures that were looked at by eye
// (tests/reference). After a deliberate change to a screen, look at the new
// shots and run this test with LOORUSH_UPDATE_REFERENCES=1 to keep them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "CaseName.h"
#include "Scenario.h"
#include "StageRoute.h"
#include "TissueRoll.h"
#include "eng_sdl/RgbaImage.h"

namespace {

using namespace stagerun;

constexpr int kRateLater[2] = {630, 253};

struct Screen {
    const char* name;
    int draw;  // the stage drawn after the lost hand-washing stage; 0: none
    // The child's part from the drawn stage's first frame; the shot follows.
    std::function<void(Script&)> play;
};

const Screen kScreens[] = {
    {"menu", 0, [](Script& s) { s.wait(60); }},
    {"wash-card", 0,
     [](Script& s) {
         s.tap(kPlayButton);
         s.wait(30);
     }},
    {"doors-card", 3, [](Script& s) { s.wait(30); }},
    {"tissue-scroll", kTissueDraw,
     [](Script& s) {
         s.wait(110);
         Roll().pull(s, kStepsToStopTheClock + kStepsToTheScroll);
         s.wait(1);
     }},
    {"drying", 5, [](Script& s) { s.wait(100); }},
    {"plunger-win", 6,
     [](Script& s) {
         s.wait(90);
         s.drag({285, 400}, {300, 480}, 90);
         s.wait(20);
     }},
    {"well-done", kTissueDraw,
     [](Script& s) {
         s.wait(110);
         Roll roll;
         roll.pull(s, kStepsToStopTheClock + kStepsToTheScroll);
         s.wait(roll.scrollFrames() + kWinToEndScene + 60);
     }},
    {"game-over", kTissueDraw,
     [](Script& s) {
         s.waitUntil(nextAfterTimeOut(s, 0));  // tissue lost, then the next stage too
         s.wait(kTimeOutFrames + 60);
         s.tap({float(kRateLater[0]), float(kRateLater[1])});
         s.wait(30);
     }},
    {"new-best", kTissueDraw,
     [](Script& s) {
         // The tissue stage won, then two stages lost: a score of 1 beats the best of 0.
         s.wait(110);
         Roll roll;
         roll.pull(s, kStepsToStopTheClock + kStepsToTheScroll);
         s.wait(roll.scrollFrames() + kWinToEndScene + kResultToNextStage);
         s.waitUntil(nextAfterTimeOut(s, s.frames()));
         s.wait(kTimeOutFrames + 60);
         s.tap({float(kRateLater[0]), float(kRateLater[1])});
         s.wait(60);
     }},
};

// How far two frames of one size lie apart: the mean difference of a channel,
// and the share of pixels where some channel differs by more than 48.
struct Difference {
    double mean = 0, changed = 0;
};
Difference differenceOf(const eng::sdl::RgbaImage& a, const eng::sdl::RgbaImage& b) {
    Difference d;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const eng::sdl::Rgba p = a.pixels[i], q = b.pixels[i];
        const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
        d.mean += dr + dg + db;
        d.changed += std::max({dr, dg, db}) > 48;
    }
    d.mean /= 3.0 * double(a.pixels.size());
    d.changed /= double(a.pixels.size());
    return d;
}

class ReferenceShotTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ReferenceShotTest, LooksAsItWasSeen) {
    const Screen& screen = GetParam();
    TempDir dir;
    const std::string shot = dir.file("shot.png");
    Script s;
    int start = 0;
    if (screen.draw) {
        start = playToTheFirstDraw(s);
    } else {
        s.wait(30);
    }
    // The screen's own part of the script counts its frames from here.
    Script play;
    screen.play(play);
    std::string text = s.text() + play.text();
    text += "shot " + shot + "\n";

    ScenarioOptions options;
    if (screen.draw) {
        std::optional<long> clock = firstClock([&](long c) { return drawnIn(secondOf(c, start), 0) == screen.draw; });
        ASSERT_TRUE(clock);
        options.clock = double(*clock);
    }
    ScenarioResult r = runScenario(text, options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto taken = eng::sdl::readImage(shot);
    ASSERT_TRUE(taken) << "no shot";

    const std::string reference = std::string(LOORUSH_SOURCE_DIR) + "/tests/reference/" + screen.name + ".png";
    if (std::getenv("LOORUSH_UPDATE_REFERENCES")) {
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "kept " << reference;
    }
    auto expected = eng::sdl::readImage(reference);
    ASSERT_TRUE(expected) << "no reference picture " << reference;
    ASSERT_EQ(taken->width, expected->width);
    ASSERT_EQ(taken->height, expected->height);
    const Difference d = differenceOf(*taken, *expected);
    EXPECT_LT(d.mean, 1.0) << screen.name;
    EXPECT_LT(d.changed, 0.005) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(MendedScreens, ReferenceShotTest, ::testing::ValuesIn(kScreens), CaseName());

}  // namespace
