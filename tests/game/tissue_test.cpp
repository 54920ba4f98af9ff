// The tissue stage in-process: which strokes pull, when the clock stops, the
// scroll of the last sheet and the two ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CaseName.h"
#include "StageHarness.h"
#include "layout/Utils.h"
#include "minigames/Scene2Layer.h"

namespace {

// A sheet picture of 200 x 300 hanging at (515, 215): the pull area is
// x 415..615, y 65..365, and the last sheet's scroll starts from 415 - 40.
constexpr eng::Size kSheetPicture{200, 300};
constexpr float kSheetStartY = 215;
constexpr float kStrokeDrop = 35;
constexpr int kStepsPerSheet = 7;
constexpr int kScrollFramesToWin = 78;  // 375 - 9 k < -320
constexpr const char* kTissueSound = "sound_TissueUnroll.ogg";
constexpr const char* kSuccessSound = "sound_Success.ogg";

class TissueTest : public StageHarness {
protected:
    TissueTest() : StageHarness({{"sc2_tissue1.png", kSheetPicture}, {"sc2_tissue2.png", kSheetPicture}}) {}

    void startPlaying(bool wonLastTime) {
        prefs().wonLastTime[1] = wonLastTime;
        startStage<Scene2Layer>();
        untilTimerStarts();
    }
    bool clockRunning() const { return stage()->isScheduled(&StageLayer::reduceTimerBar); }
    int resultLayers() const {
        int n = 0;
        for (const auto& child : stage()->getChildren()) n += dynamic_cast<ResultLayer*>(child.get()) ? 1 : 0;
        return n;
    }
    // Whether the newest tissue sound has been stopped.
    bool tissueSoundStopped() const { return !ids(kTissueSound).empty() && stopped(ids(kTissueSound).back()); }

    // Sheets 1 to 4, front first.
    std::vector<eng::Sprite*> sheets() const {
        std::vector<eng::Sprite*> all = sprites("sc2_tissue1.png");
        for (eng::Sprite* s : sprites("sc2_tissue2.png")) all.push_back(s);
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->getZOrder() > b->getZOrder(); });
        return all;
    }

    // Stroke steps taken so far, read off the sheets' heights (1024 x 768).
    int strokeSteps() const {
        auto s = sheets();
        int steps = 0;
        for (int k = 0; k < 3; ++k) {
            steps += s[k]->isVisible() ? int(std::lround((kSheetStartY - s[k]->getPositionY()) / kStrokeDrop))
                                       : kStepsPerSheet;
        }
        return steps + (s[3]->getPositionY() != kSheetStartY ? 1 : 0);
    }

    // One touch down the middle of the roll, one stroke step a frame.
    void pull(int steps, bool lift = true) {
        down({515, 360});
        for (int i = 1; i <= steps; ++i) move({515, 360 - 2.0f * float(i)});
        if (lift) up({515, 360 - 2.0f * float(steps)});
    }
};

struct ClockCase {
    const char* name;
    bool wonLastTime;
    int stepsThatStopTheClock;
};

class TissueClockTest : public TissueTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TissueClockTest, StopsAfterItsStrokeStepsAndTheStageIsWonAfterwards) {
    startPlaying(GetParam().wonLastTime);
    int steps = GetParam().stepsThatStopTheClock;

    pull(steps - 1);
    frames(kFramesPerTick);
    EXPECT_TRUE(clockRunning());
    EXPECT_EQ(strokeSteps(), steps - 1);

    pull(1);
    frames(kFramesPerTick);
    EXPECT_FALSE(clockRunning());

    // Long past the time limit the rest can still be pulled and won.
    int rest = 3 * kStepsPerSheet + 1 - steps;
    if (rest > 0) {
        frames(300);
        pull(rest);
    }
    frames(kScrollFramesToWin);
    EXPECT_TRUE(burstShown());
    EXPECT_EQ(result(), nullptr);
    frames(kEndDelayFrames);
    ASSERT_EQ(resultLayers(), 1);
    EXPECT_EQ(result()->getZOrder(), 1000);
    EXPECT_EQ(ending(), Round::Result::Won);
    EXPECT_TRUE(prefs().wonLastTime[1]);
    EXPECT_EQ(effectCount(kSuccessSound), 1);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, TissueClockTest,
                         ::testing::Values(ClockCase{"Ordinary", false, 2 * kStepsPerSheet},
                                           ClockCase{"Harder", true, 3 * kStepsPerSheet + 1}),
                         CaseName());

struct StrokeCase {
    const char* name;
    eng::Vec2 began;
    std::vector<eng::Vec2> moves;
    int steps;
};

class TissueStrokeTest : public TissueTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(TissueStrokeTest, CountsOnlyDownwardStrokesInsideTheRoll) {
    startPlaying(false);
    down(GetParam().began);
    for (eng::Vec2 p : GetParam().moves) move(p);
    EXPECT_EQ(strokeSteps(), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, TissueStrokeTest,
    ::testing::Values(StrokeCase{"downward", {515, 300}, {{515, 290}, {515, 280}}, 2},
                      StrokeCase{"upward", {515, 300}, {{515, 310}, {515, 320}}, 0},
                      StrokeCase{"not below where it began", {515, 300}, {{515, 300}}, 0},
                      StrokeCase{"not below the last step", {515, 300}, {{515, 290}, {515, 290}, {515, 295}}, 1},
                      StrokeCase{"beside the roll", {515, 300}, {{650, 290}, {650, 280}}, 0},
                      StrokeCase{"below the roll", {515, 100}, {{515, 50}}, 0},
                      // On the area's edge: no step, but the height still counts as reached.
                      StrokeCase{"over the edge", {515, 300}, {{415, 280}, {515, 290}, {515, 270}}, 1},
                      StrokeCase{"coming in from above", {515, 400}, {{515, 380}, {515, 350}}, 1}),
    CaseName());

TEST_F(TissueTest, OnlyATouchThatBeginsOnTheRollStartsTheSound) {
    startPlaying(false);
    tap({515, 400});
    EXPECT_EQ(effectCount(kTissueSound), 0);
    tap({515, 300});
    EXPECT_EQ(effectCount(kTissueSound), 1);
    EXPECT_TRUE(tissueSoundStopped());
}

TEST_F(TissueTest, PullAreaStaysWhereTheFrontSheetHungAtFirst) {
    startPlaying(false);
    pull(5);  // sheet 1 now hangs at 40: its picture spans -110..190
    down({515, 364});
    move({515, 362});
    EXPECT_EQ(strokeSteps(), 6);
    up({515, 362});
    down({515, 60});
    move({515, 50});
    EXPECT_EQ(strokeSteps(), 6);
}

TEST_F(TissueTest, BeganHeightIsMappedOnceMoreOnAShorterScreen) {
    eng::View::shared()->setFrameSize(1024, 384);
    startPlaying(false);
    // Began at 300 design (150 pixels): a step needs to come below 75 pixels, 150 design.
    down(Utils::makeMultiresolutionPoints({515, 300}));
    move(Utils::makeMultiresolutionPoints({515, 200}));
    EXPECT_EQ(sheets()[0]->getPositionY(), Utils::getHeight(kSheetStartY));
    move(Utils::makeMultiresolutionPoints({515, 140}));
    EXPECT_LT(sheets()[0]->getPositionY(), Utils::getHeight(kSheetStartY));
}

TEST_F(TissueTest, LastSheetScrollsAwayRestartingItsSoundEveryFrame) {
    startPlaying(false);
    pull(3 * kStepsPerSheet + 1);  // the finger is lifted as the scroll begins
    eng::Sprite* last = sheets()[3];
    int started = effectCount(kTissueSound);
    float height = last->getPositionY();
    frames(10);
    EXPECT_EQ(effectCount(kTissueSound), started + 10);
    EXPECT_LT(last->getPositionY(), height);
    frames(kScrollFramesToWin - 12);  // the scroll has run 11 frames so far
    EXPECT_FALSE(burstShown());
    frames(1);
    EXPECT_TRUE(burstShown());
    EXPECT_LT(last->getPositionY(), Utils::getHeight(-320));
    int afterWin = effectCount(kTissueSound);
    frames(5);
    EXPECT_EQ(effectCount(kTissueSound), afterWin);
}

TEST_F(TissueTest, TimeOutCostsALifeAndClearsOnlyThisStagesFlag) {
    prefs().wonLastTime[0] = true;
    prefs().wonLastTime[4] = true;
    startPlaying(true);
    untilTick(StageLayer::kTicks);
    EXPECT_EQ(result(), nullptr);
    frames(kFramesPerTick);
    ASSERT_EQ(resultLayers(), 1);
    EXPECT_EQ(result()->getZOrder(), 1000);
    EXPECT_EQ(ending(), Round::Result::Lost);
    EXPECT_FALSE(prefs().wonLastTime[1]);
    EXPECT_TRUE(prefs().wonLastTime[0]);
    EXPECT_TRUE(prefs().wonLastTime[4]);
    EXPECT_FALSE(clockRunning());
}

// Once the time is up the stage is lost: pulling on must not win it as well.
TEST_F(TissueTest, StrokesAfterTheTimeOutCannotWinTheLostStage) {
    startPlaying(false);
    untilTimeOut();
    pull(3 * kStepsPerSheet + 1);
    frames(kScrollFramesToWin + kEndDelayFrames);
    EXPECT_EQ(resultLayers(), 1);
    EXPECT_EQ(prefs().score, 0);
    EXPECT_EQ(prefs().lives, 2);
}

TEST_F(TissueTest, ScrollStartedJustBeforeTheTimeOutStopsWithItsSound) {
    startPlaying(true);
    pull(3 * kStepsPerSheet);
    untilTick(StageLayer::kTicks);
    frames(2);
    pull(1);  // reaches the last sheet between the 30th and the 31st tick
    frames(kFramesPerTick);
    ASSERT_EQ(resultLayers(), 1);
    int started = effectCount(kTissueSound);
    frames(kScrollFramesToWin + kEndDelayFrames);
    EXPECT_EQ(effectCount(kTissueSound), started);
    EXPECT_TRUE(tissueSoundStopped());
    EXPECT_EQ(resultLayers(), 1);
    EXPECT_EQ(prefs().score, 0);
    EXPECT_FALSE(prefs().wonLastTime[1]);
}

}  // namespace
