// The tissue stage played through the program, drawn at random: the
// ordinary stage is won after a rest once the clock has stopped, and the same
// strokes lose the harder stage that follows the win.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Scenario.h"
#include "StageRun.h"
#include "TissueRoll.h"

using ::testing::ElementsAre;
using ::testing::EndsWith;

namespace {

using namespace stagerun;

constexpr int kSprayDraw = 8;
// The whole game: hand washing times out, then tissue (won after a rest),
// spraying (times out) and tissue again, now the harder stage, which the same
// first strokes lose. Extra whole seconds of rest and of waiting on the next
// button place the draws; the clock start makes them give these stages.
struct TissueGame {
    Script script;
    int tissue = 0, spray = 0, harderTissue = 0;
};

TissueGame planTissueGame(const Roll& roll, int extraRest, int extraWait) {
    TissueGame g;
    Script& s = g.script;
    g.tissue = playToTheFirstDraw(s);
    s.waitUntil(g.tissue + kIntroFrames + 14);
    roll.pull(s, kStepsToStopTheClock);
    // Rest past the time-out, then finish; the win leads to the next draw 4.5 s
    // after the scroll has ended, which is placed mid-second.
    int afterPull = kStepsToTheScroll + roll.scrollFrames() + kWinToEndScene + kResultToNextStage;
    int resumeAt = atPhase(g.tissue + kTimeOutFrames + 20 + extraRest * kFps + afterPull) - afterPull;
    s.waitUntil(resumeAt);
    roll.pull(s, kStepsToTheScroll);
    g.spray = resumeAt + afterPull;
    s.waitUntil(g.spray + extraWait * kFps);
    g.harderTissue = nextAfterTimeOut(s, s.frames());
    s.waitUntil(g.harderTissue + kIntroFrames + 14);
    roll.pull(s, kStepsToStopTheClock);
    s.waitUntil(g.harderTissue + kTimeOutFrames + 60);
    return g;
}

TEST(TissueScenarioTest, OrdinaryStageWaitsForTheChildAndTheHarderOneDoesNot) {
    Roll roll;
    ASSERT_GT(roll.sheet.height, 40) << "the sheet is too short to stroke";
    TissueGame game;
    std::optional<long> clock;
    for (int rest = 0; rest < kDrawPeriod && !clock; ++rest) {
        for (int wait = 0; wait < kDrawPeriod && !clock; ++wait) {
            game = planTissueGame(roll, rest, wait);
            clock = firstClock([&](long start) {
                return drawnIn(secondOf(start, game.tissue), 0) == kTissueDraw &&
                       drawnIn(secondOf(start, game.spray), kTissueDraw) == kSprayDraw &&
                       drawnIn(secondOf(start, game.harderTissue), kSprayDraw) == kTissueDraw;
            });
        }
    }
    ASSERT_TRUE(clock) << "no clock start and waits give these draws";
    ScenarioOptions options;
    options.clock = double(*clock);
    ScenarioResult r = runScenario(game.script.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    std::vector<std::string> scenes;
    for (const auto& line : linesWith(r.trace, " scene ")) scenes.push_back(line.substr(line.find("scene ") + 6));
    EXPECT_THAT(scenes, ElementsAre("MainMenuScene", "Scene1Layer", "Scene2Layer", "Scene3Layer", "Scene2Layer"));
    expectAHandAsEveryVisitOpens(r.trace, "Scene2Layer");
    EXPECT_THAT(linesWith(r.log, "Random Number is"),
                ElementsAre("Random Number is: 2", "Random Number is: 8", "Random Number is: 2"));
    // Hand washing and spraying fail; the harder tissue stage is the third loss.
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "*************************  FAILED"), 2);
    EXPECT_THAT(r.log, ::testing::Contains("*************************  GAME OVER"));
    EXPECT_EQ(storeMembers(r.storeText)["highScore"], "1");

    EXPECT_EQ(linesWith(r.audioLog, "sound_Success.ogg").size(), 1u);
    auto tissueSounds = linesWith(r.audioLog, "sound_TissueUnroll.ogg");
    EXPECT_GT(tissueSounds.size(), std::size_t(roll.scrollFrames()));  // a new one every frame of the scroll
}

}  // namespace
