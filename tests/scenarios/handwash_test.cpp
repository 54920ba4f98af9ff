// The hand-washing stage through the program: a child who does nothing, one
// who rubs, and one who meets the stage again after winning it.
#include <gmock/gmock.h>

#include "CaseName.h"
#include "GameFlow.h"
#include "ScopedEnv.h"

using ::testing::Contains;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Not;
using namespace flow;

namespace {

// The tests count time in frames. An expected moment is a start frame plus a number of ticks times
// kTick, and secondsOf turns it into the seconds the logs use.
constexpr int kTick = stagerun::kTickFrames;

// tapPlay returns the frame from which the timer is counted. With no touch after it, the life goes
// on the 31st tick from there.
TEST(HandWashScenario, ADoingNothingChildLosesALifeThreeSecondsAfterTheFlyThrough) {
    Script s;
    s.wait(30);
    int timerStart = tapPlay(s);
    // The 30 frames past the losing tick keep the run going long enough for its sound to reach the
    // log.
    s.waitUntil(timerStart + 31 * kTick + 30);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto showers = timesOf(r.audioLog, "effect sound_Shower.ogg");
    // This has to stop the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(showers.empty());
    EXPECT_NEAR(showers.front(), secondsOf(timerStart), 1e-3) << "the tap runs from the timer's start";
    // ElementsAre with a single matcher checks the number of losses as well as the moment: a
    // second failed sound would break it.
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_Failed.ogg"),
                ElementsAre(DoubleNear(secondsOf(timerStart + 31 * kTick), 1e-3)));
    EXPECT_THAT(r.log, Contains("*************************  FAILED"));
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_Success.ogg"), ::testing::IsEmpty());
    EXPECT_THAT(methodsOf(r.hostLog), ElementsAre("loadAds", "showAdMob", "showHeyzapp"));
}

TEST(HandWashScenario, AtTheRelaxedPaceTheLifeGoesOnTheSixtyFirstTick) {
    Script s;
    s.wait(30);
    int timerStart = tapPlay(s) + stagerun::kIntroFrames;  // the relaxed opening waits as long again
    s.waitUntil(timerStart + 61 * kTick + 30);
    ScenarioOptions options;
    options.extraArgs = {"--pace", "relaxed"};
    ScenarioResult r = runScenario(s.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_Failed.ogg"),
                ElementsAre(DoubleNear(secondsOf(timerStart + 61 * kTick), 1e-3)));
}

// The pace of a run: --pace over the grown-ups' corner's, that over normal;
// the run's own choice is not stored.
struct PaceSourceCase {
    const char* name;
    // Extra options for the program. An empty list leaves the pace to the store, or to the default
    // when there is no store either.
    std::vector<std::string> args;
    // Tested by its first character, so it may be empty but must not be null.
    const char* store;  // "" for none
    // The pace the case should end up with. It is the expected result and is not passed to the
    // program.
    bool relaxed;
};

class PaceSource : public ::testing::TestWithParam<PaceSourceCase> {};

TEST_P(PaceSource, DecidesWhenADoingNothingChildLosesALife) {
    const PaceSourceCase& c = GetParam();
    TempDir data;
    if (*c.store) writeTextFile(data.file("store.json"), c.store);
    Script s;
    s.wait(30);
    // The relaxed opening waits as long again before the timer starts.
    const int timerStart = tapPlay(s) + (c.relaxed ? stagerun::kIntroFrames : 0);
    // The relaxed pace differs twice, in the longer opening and in the tick count: the life goes
    // kIntroFrames + 61 ticks after tapPlay's frame, against 31 ticks at the normal pace.
    const int lostLife = timerStart + (c.relaxed ? 61 : 31) * kTick;
    // Both paces wait for the 61st tick, so a normal run goes on for 30 ticks after its first
    // loss.
    s.waitUntil(timerStart + 61 * kTick + 30);
    ScenarioOptions options;
    options.dataDir = data.path();
    options.extraArgs = c.args;
    // The clock 1700000000 is 22:13:20 UTC, so in a zone two hours ahead it is already the next
    // day and the play record would use another slot. Fixing the zone keeps the slot equal to the
    // one worked out below.
    ScopedEnv zone("TZ", "UTC");
    ScenarioResult r = runScenario(s.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Contains rather than ElementsAre, since a normal run continues well past the loss and may
    // log more failures.
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_Failed.ogg"), Contains(DoubleNear(secondsOf(lostLife), 1e-3)));
    // Checked only without a given store, because a given one holds cornerPace from the start.
    if (!*c.store) {
        EXPECT_EQ(r.storeText.find("cornerPace"), std::string::npos) << r.storeText;
    }
    // The stage lost to the timer is in the play record, in the slot of its (UTC) day.
    const int day = int(1700000000 / 86400);
    // The day is 19675 and 19675 % 7 is 5, so the member read is playStages5. If it is missing,
    // operator[] gives an empty string and the comparison fails with the store's text shown.
    EXPECT_EQ(storeMembers(r.storeText)["playStages" + std::to_string(day % 7)], "1") << r.storeText;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PaceSource,
    ::testing::Values(PaceSourceCase{"Default", {}, "", false},
                      PaceSourceCase{"RunAloneIsNotStored", {"--pace", "relaxed"}, "", true},
                      PaceSourceCase{"Corner", {}, R"({"cornerPace": 1})", true},
                      PaceSourceCase{"RunOverCorner", {"--pace", "normal"}, R"({"cornerPace": 1})", false},
                      PaceSourceCase{"CornersNormal", {}, R"({"cornerPace": 0})", false}),
    CaseName());

TEST(HandWashScenario, ElevenTicksOfRubbingWinAndTheDrawnStageFollows) {
    Script s;
    s.wait(30);
    int timerStart = tapPlay(s);
    rub(s, timerStart, 90);
    const int win = timerStart + 11 * kTick;
    // The next stage comes after two waits: from the win to the end scene, then from the result to
    // the draw.
    const int draw = win + stagerun::kWinToEndScene + stagerun::kResultToNextStage;
    s.waitUntil(draw + 30);
    // The expected stage is worked out from the clock's second at the draw. Near the edge of a
    // second, a small shift in time could change that second and with it the stage.
    ASSERT_TRUE(stagerun::wellInsideASecond(draw));
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(r.log, Contains("Touch Time : 11"));
    // The count must stop with the win, although the script still runs through the end scene and
    // into the next stage.
    EXPECT_THAT(r.log, Not(Contains("Touch Time : 12")));
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_Success.ogg"), ElementsAre(DoubleNear(secondsOf(win), 1e-3)));
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_Completed.ogg"),
                ElementsAre(DoubleNear(secondsOf(win + stagerun::kWinToEndScene), 1e-3)));
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_HandWash.ogg"), Not(::testing::IsEmpty()));
    long second = stagerun::secondOf(1700000000, draw);
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer", stageFor(stagerun::drawnIn(second, 0))));
    // A trace line opens with its time, as in "0.000 scene MainMenuScene", and stod stops at the
    // space, so this reads the time of the last scene change.
    EXPECT_NEAR(std::stod(stagerun::linesWith(r.trace, " scene ").back()), secondsOf(draw), 1e-3);
}

TEST(HandWashScenario, AfterAWinTheNextHandWashingNeedsTwentyOneTicks) {
    Script s;
    s.wait(30);
    int timerStart = tapPlay(s);
    rub(s, timerStart, 90);
    const int draw = timerStart + 11 * kTick + stagerun::kWinToEndScene + stagerun::kResultToNextStage;
    ASSERT_TRUE(stagerun::wellInsideASecond(draw));
    // The second visit plays its opening first, so its ticks are counted from kIntroFrames after
    // the draw.
    const int again = draw + stagerun::kIntroFrames;
    rub(s, again, 150);
    s.waitUntil(again + 21 * kTick + 30);
    // Hand washing must be drawn again for this test, so it looks for a starting clock whose
    // second at the draw gives 1, the draw for Scene1Layer. The run is then started with that
    // clock.
    auto clock = stagerun::firstClock(
        [&](long start) { return stagerun::drawnIn(stagerun::secondOf(start, draw), 0) == 1; });
    ASSERT_TRUE(clock);
    ScenarioOptions options;
    options.clock = double(*clock);
    ScenarioResult r = runScenario(s.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer", "Scene1Layer"));
    stagerun::expectAHandAsEveryVisitOpens(r.trace, "Scene1Layer");
    // The first visit ends at 11, so a single 12 can only come from the second. Its count goes on
    // to 21 and stops there, which is why 22 must not appear.
    EXPECT_EQ(countOf(r.log, "Touch Time : 12"), 1);
    EXPECT_EQ(countOf(r.log, "Touch Time : 21"), 1);
    EXPECT_EQ(countOf(r.log, "Touch Time : 22"), 0);
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_Success.ogg"),
                ElementsAre(DoubleNear(secondsOf(timerStart + 11 * kTick), 1e-3),
                            DoubleNear(secondsOf(again + 21 * kTick), 1e-3)));
}

}  // namespace
