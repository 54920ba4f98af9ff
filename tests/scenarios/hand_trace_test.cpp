// Every stage through the program, drawn and left alone: the trace has its
// hand as it opens and again a second into its untouched timer.
#include "StageRoute.h"

namespace {

using namespace stagerun;

struct DrawnStage {
    const char* name;
    int draw;                        // the result layer's number for it
    const char* stage;               // its class
    int introFrames = kIntroFrames;  // the plunger's hint hand takes 1.4 s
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

    const double start = std::stod(linesWith(r.trace, " scene ").back());
    const double timerStart = start + c.introFrames / double(kFps);
    const double timeOut = timerStart + (kTimeOutFrames - kIntroFrames) / double(kFps);
    std::vector<double> hands = handTimes(r.trace, c.stage[5] - '0');
    if (std::string(c.stage) == "Scene1Layer") {  // the hand washing of the way to the draw came first
        std::erase_if(hands, [start](double t) { return t < start; });
    }
    ASSERT_FALSE(hands.empty()) << "no hand line";
    EXPECT_LT(hands.front() - start, 0.05) << "no hand as the stage opened";
    bool again = std::any_of(hands.begin(), hands.end(),
                             [&](double t) { return t >= timerStart + 1.0 - 0.05 && t < timeOut; });
    EXPECT_TRUE(again) << "no hand after a second of the timer without a touch";
}

INSTANTIATE_TEST_SUITE_P(
    EveryStage, HandTrace,
    ::testing::Values(DrawnStage{"Washing", 1, "Scene1Layer"}, DrawnStage{"Tissue", 2, "Scene2Layer"},
                      DrawnStage{"Doors", 3, "Scene4Layer"}, DrawnStage{"Cockroach", 4, "Scene5Layer"},
                      DrawnStage{"Drying", 5, "Scene6Layer"}, DrawnStage{"Plunger", 6, "Scene7Layer", 84},
                      DrawnStage{"Sorting", 7, "Scene8Layer"}, DrawnStage{"Spray", 8, "Scene3Layer"}),
    [](const ::testing::TestParamInfo<DrawnStage>& p) { return std::string(p.param.name); });

}  // namespace
