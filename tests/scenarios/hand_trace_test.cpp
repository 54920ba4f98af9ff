// Every stage through the program, drawn and left alone: the trace has its
// hand as it opens and again a second into its untouched timer; the harder
// variants too, met again after a win.
#include "WinningPlays.h"

namespace {

using namespace stagerun;

// The visit of `stage` that starts at `start` (game seconds): a hand line
// as it opens, and one at least a second into its untouched timer.
void expectTheHandAsItOpensAndAgain(const ScenarioResult& r, const std::string& stage, double start, int introFrames) {
    const double timerStart = start + introFrames / double(kFps);
    const double timeOut = timerStart + (kTimeOutFrames - kIntroFrames) / double(kFps);
    std::vector<double> hands = handTimes(r.trace, stage[5] - '0');
    std::erase_if(hands, [start](double t) { return t < start; });  // an earlier visit's
    ASSERT_FALSE(hands.empty()) << "no hand line";
    EXPECT_LT(hands.front() - start, 0.05) << "no hand as the stage opened";
    bool again = std::any_of(hands.begin(), hands.end(),
                             [&](double t) { return t >= timerStart + 1.0 - 0.05 && t < timeOut; });
    EXPECT_TRUE(again) << "no hand after a second of the timer without a touch";
}

struct DrawnStage {
    const char* name;
    int draw;                        // the result layer's number for it
    const char* stage;               // its class
    int introFrames = kIntroFrames;  // from its first frame to its timer
};

class HandTrace : public ::testing::TestWithParam<DrawnStage> {};

TEST_P(HandTrace, ShowsAsTheStageOpensAndASecondIntoItsUntouchedTimer) {
    const DrawnStage& c = GetParam();
    Script s;
    const int first = playToTheFirstDraw(s);
    s.waitUntil(first + kTimeOutFrames + 10);
    std::optional<long> clock = firstClock([&](long start) { return drawnIn(secondOf(start, first), 0) == c.draw; });
    ASSERT_TRUE(clock);
    ScenarioOptions options;
    options.clock = double(*clock);
    ScenarioResult r = runScenario(s.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(scenesOf(r.trace).back(), c.stage);
    expectTheHandAsItOpensAndAgain(r, c.stage, std::stod(linesWith(r.trace, " scene ").back()), c.introFrames);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStage, HandTrace,
    ::testing::Values(DrawnStage{"Washing", 1, "Scene1Layer"}, DrawnStage{"Tissue", 2, "Scene2Layer"},
                      DrawnStage{"Doors", 3, "Scene4Layer"}, DrawnStage{"Cockroach", 4, "Scene5Layer"},
                      DrawnStage{"Drying", 5, "Scene6Layer"},
                      DrawnStage{"Plunger", 6, "Scene7Layer", kPlungerHintFrames},
                      DrawnStage{"Sorting", 7, "Scene8Layer"}, DrawnStage{"Spray", 8, "Scene3Layer"}),
    [](const ::testing::TestParamInfo<DrawnStage>& p) { return std::string(p.param.name); });

// Rubbing from two frames into the timer: the 11th tick wins.
int winWashing(Script& s, int start, long, bool) {
    const int timerStart = start + kIntroFrames;
    s.waitUntil(timerStart + 2);
    s.drag({512, 214}, {450, 200}, 90);
    return timerStart + 11 * kFramesPerTick;
}

struct HarderStage {
    DrawnStage drawn;
    StagePlay win;
};

class HarderHandTrace : public ::testing::TestWithParam<HarderStage> {};

TEST_P(HarderHandTrace, ShowsAsTheHarderVariantOpensAndASecondIntoItsUntouchedTimer) {
    const DrawnStage& c = GetParam().drawn;
    ScenarioResult r = playBothVariants(c.draw, [&](Script& s, int start, long second, bool harder) {
        if (!harder) return GetParam().win(s, start, second, false);
        s.waitUntil(start + kTimeOutFrames);  // left alone
        return s.frames();
    });
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto visits = linesWith(r.trace, " scene " + std::string(c.stage));
    ASSERT_GE(visits.size(), 2u) << "the stage was not met again";
    expectTheHandAsItOpensAndAgain(r, c.stage, std::stod(visits.back()), c.introFrames);
}

INSTANTIATE_TEST_SUITE_P(
    WonStages, HarderHandTrace,
    ::testing::Values(HarderStage{{"Washing", 1, "Scene1Layer"}, winWashing},
                      HarderStage{{"Cockroach", kCockroachDraw, "Scene5Layer"}, winCockroach},
                      HarderStage{{"Drying", kDryingDraw, "Scene6Layer"}, winDrying},
                      HarderStage{{"Plunger", kPlungerDraw, "Scene7Layer", kPlungerHintFrames}, winPlunger},
                      HarderStage{{"Sorting", kSortingDraw, "Scene8Layer"}, winSorting}),
    [](const ::testing::TestParamInfo<HarderStage>& p) { return std::string(p.param.drawn.name); });

}  // namespace
