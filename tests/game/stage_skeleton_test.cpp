// What every stage shares, on a stage made for the test: the fly-through, the
// 30 ticks and the time-out on the 31st (60 and the 61st at the relaxed pace),
// the success burst and the two ends.
#include <gmock/gmock.h>

#include <algorithm>

#include "CaseName.h"
#include "StageHarness.h"
#include "hand/Demonstration.h"
#include "pace/Pace.h"
#include "stages/ResultLayer.h"
#include "stages/StageLayer.h"

namespace {

constexpr int kIntroFrames = 96;  // 1.6 s of fly-through, then startTimer

// Wins, or answers wrongly, on the tick the test asks for; counts what it is told.
class ProbeStage : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(ProbeStage)

    static inline StageTraits nextTraits;
    // The two switches are static because the stage is created without arguments. They must be set
    // before the tick they name; 0 matches no tick, so with both at 0 the stage runs to its
    // time-out.
    static inline int winOnTick = 0;
    static inline int wrongOnTick = 0;

    // Counts only touches that reach the stage, which lets tests tell a touch that was held back
    // or claimed by something else from one that was passed on.
    bool touchBegan(eng::Touch*) override {
        ++touches;
        return true;
    }
    int ticksSeen = 0, touches = 0, timeOuts = 0, endScenes = 0, endScenesFailed = 0;

private:
    // The traits are read here, so a test has to change nextTraits before it calls start().
    ProbeStage() : StageLayer(nextTraits) {}
    // A tap on the middle of the screen, in the opening and again later.
    std::optional<HandShow> openingHand() override { return tapShow(anchoredAt({512, 384}), {0, -100}); }
    std::optional<HandShow> replayHand() override { return openingHand(); }
    // Called for the ticks before the time-out but not for the time-out itself, so ticksSeen stops
    // at 30 at the normal pace.
    void onTick() override {
        ++ticksSeen;
        if (tickCount() == winOnTick) win(Reward::BurstWithSound);
        if (tickCount() == wrongOnTick) loseAfterDelay();
    }
    void onTimeOut() override { ++timeOuts; }
    void onEndScene() override { ++endScenes; }
    void onEndSceneFailed() override { ++endScenesFailed; }
};

class SkeletonTest : public SceneHarness {
protected:
    // The background is given a size of 100 x 100, which makes its expected stretch easy to work
    // out: a screen 2048 wide needs a scale of 20.48.
    SkeletonTest() : SceneHarness({{"sc3_bg.png", {100, 100}}}) {}
    void SetUp() override {
        SceneHarness::SetUp();
        // Number 3 ties the stage to wonLastTime[2]. Static values outlive a test, so traits and
        // switches are all set afresh here, or one test's settings would leak into the next.
        ProbeStage::nextTraits = StageTraits{.number = 3,
                                             .backgroundImage = "sc3_bg.png",
                                             .instructionImage = "sc1_washText.png"};
        ProbeStage::winOnTick = 0;
        ProbeStage::wrongOnTick = 0;
    }
    void TearDown() override {
        // The pace is shared by all tests in the process, so it is put back even for tests that
        // never changed it.
        setPace(Pace::Normal);
        SceneHarness::TearDown();
    }
    void start() { stage = runScene<ProbeStage>(); }
    // Null until the stage has ended, which is what framesUntilResult() waits on.
    ResultLayer* result() const { return find<ResultLayer>(stage.get()); }
    // Steps until a result layer is laid over the stage; returns the frames it took.
    int framesUntilResult() {
        int n = 0;
        // Gives up after 1000 frames and returns that number, so a stage that never ends fails the
        // caller's comparison instead of looping for ever.
        while (!result() && n < 1000) {
            frames(1);
            ++n;
        }
        return n;
    }
    // The bar's starting scale: 1 on a screen 1024 wide, 2 on one 2048 wide.
    float fullBarScale() const { return eng::Director::instance().getWinSize().width / 1024; }
    eng::Sprite* bar() const { return sprite(stage.get(), "timer_bar.png"); }

    // Held here too, so that it outlives its scene when the next stage replaces it.
    eng::RefPtr<ProbeStage> stage;
};

TEST_F(SkeletonTest, TouchesCountOnlyOnceTheInstructionHasLeftTheScreen) {
    start();
    // The tap itself takes one frame, so 94 frames, the tap and one more frame make the 96 of the
    // fly-through.
    frames(kIntroFrames - 2);
    tap({512, 384});
    EXPECT_EQ(stage->touches, 0);
    EXPECT_FALSE(stage->isTouchEnabled());
    frames(1);  // the 96th frame: startTimer
    EXPECT_TRUE(stage->isTouchEnabled());
    EXPECT_TRUE(near(sprite(stage.get(), "sc1_washText.png")->getPosition(), {-512, 384}));
    tap({512, 384});
    EXPECT_EQ(stage->touches, 1);
}

TEST_F(SkeletonTest, DoingNothingLosesALifeOnTheThirtyFirstTick) {
    // Both flags start as true, so that the test can see one being cleared and the other being
    // left alone.
    prefs().wonLastTime[2] = true;
    prefs().wonLastTime[5] = true;
    start();
    frames(kIntroFrames);
    // The result comes on the very frame of the 31st tick: unlike the other two endings, a
    // time-out has no two-second delay.
    EXPECT_EQ(framesUntilResult(), 31 * kFramesPerTick);
    EXPECT_EQ(stage->ticksSeen, 30);  // no success test on the 31st tick
    EXPECT_EQ(stage->timeOuts, 1);
    EXPECT_EQ(prefs().lives, 2);
    EXPECT_FALSE(prefs().wonLastTime[2]);
    EXPECT_TRUE(prefs().wonLastTime[5]);  // another stage's flag stays
    EXPECT_EQ(result()->getZOrder(), 1000);
    EXPECT_FALSE(stage->isScheduled(&StageLayer::reduceTimerBar));
    frames(60);
    EXPECT_EQ(stage->ticksSeen, 30);
}

TEST_F(SkeletonTest, ASuccessOnTheThirtiethTickStillWinsAndTheResultComesTwoSecondsLater) {
    ProbeStage::winOnTick = 30;
    start();
    // Stops exactly on the 30th tick, so the sound and the bursts must appear on the same frame as
    // the win.
    frames(kIntroFrames + 30 * kFramesPerTick);
    EXPECT_EQ(effectCount("sound_Success.ogg"), 1);
    // The middle of the screen, then 200 to the right, left, above and below it. The order
    // matters, as burst k is looked up by the tag kBurstFirstTag + k.
    const eng::Vec2 burstPoints[] = {{512, 384}, {712, 384}, {312, 384}, {512, 584}, {512, 184}};
    for (int k = 0; k < 5; ++k) {
        eng::Node* burst = stage->getChildByTag(StageLayer::kBurstFirstTag + k);
        ASSERT_NE(burst, nullptr) << k;
        EXPECT_TRUE(near(burst->getPosition(), burstPoints[k]));
        EXPECT_EQ(burst->getZOrder(), 10000);
    }
    // The 31st tick would fall in or after this delay; the zero time-outs checked next show that a
    // win already made is not turned into a loss.
    EXPECT_EQ(framesUntilResult(), kEndDelayFrames);
    EXPECT_EQ(stage->timeOuts, 0);
    EXPECT_EQ(stage->endScenes, 1);
    EXPECT_EQ(stage->getChildByTag(StageLayer::kBurstFirstTag), nullptr);
    EXPECT_EQ(prefs().score, 1);
    EXPECT_EQ(prefs().lives, 3);
    EXPECT_TRUE(prefs().wonLastTime[2]);
    EXPECT_TRUE(sprite(result(), "result_ok.png")->isVisible());
}

TEST_F(SkeletonTest, AWrongAnswerEndsTwoSecondsLaterWithTheResultAboveTheStage) {
    ProbeStage::wrongOnTick = 4;
    // Starts as won, so that the check below proves the wrong answer clears the flag.
    prefs().wonLastTime[2] = true;
    start();
    frames(kIntroFrames + 4 * kFramesPerTick);
    EXPECT_EQ(framesUntilResult(), kEndDelayFrames);
    EXPECT_EQ(stage->endScenesFailed, 1);
    EXPECT_EQ(stage->timeOuts, 0);
    EXPECT_EQ(prefs().lives, 2);
    EXPECT_FALSE(prefs().wonLastTime[2]);
    EXPECT_EQ(result()->getZOrder(), 2000);
    EXPECT_TRUE(sprite(result(), "result_failed.png")->isVisible());
}

// A 0 in either tick field means that ending does not happen; with both at 0 the stage times out.
struct EndingCase {
    const char* name;
    int winOnTick, wrongOnTick;
    int resultZ;
};

class Endings : public SkeletonTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(Endings, PutTheResultAtTheirOwnZOrder) {
    const EndingCase c = GetParam();
    // Both values differ from each other and from the 1000 seen in the other tests, so a mixed-up
    // trait shows. A wrong answer follows neither of them and stays at 2000.
    ProbeStage::nextTraits.timeOutResultZ = 1200;
    ProbeStage::nextTraits.endSceneResultZ = 1500;
    ProbeStage::winOnTick = c.winOnTick;
    ProbeStage::wrongOnTick = c.wrongOnTick;
    start();
    frames(kIntroFrames);
    framesUntilResult();
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), c.resultZ);
}

INSTANTIATE_TEST_SUITE_P(Stages, Endings,
                         ::testing::Values(EndingCase{"Won", 2, 0, 1500}, EndingCase{"TimedOut", 0, 0, 1200},
                                           EndingCase{"Wrong", 0, 2, 2000}),
                         CaseName());

struct PaceCase {
    Pace pace;
    int ticks;  // ticks before the time-out
};

class Paces : public SkeletonTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(Paces, LeftAloneTheStageTimesOutOnTheTickAfterItsLast) {
    setPace(GetParam().pace);
    start();
    // paceStretch() is asked after setPace(), as it depends on the pace. At the relaxed pace it
    // doubles the opening to 192 frames.
    frames(kIntroFrames * paceStretch());  // the relaxed opening waits as long again
    // A tick lasts as many frames at either pace; only their number changes. Relaxed, the time-out
    // therefore comes after 61 ticks instead of 31.
    EXPECT_EQ(framesUntilResult(), (GetParam().ticks + 1) * kFramesPerTick);
    EXPECT_EQ(stage->ticksSeen, GetParam().ticks);
    EXPECT_EQ(stage->timeOuts, 1);
    EXPECT_EQ(prefs().lives, 2);
}

TEST_P(Paces, ASuccessOnTheLastTickStillWins) {
    setPace(GetParam().pace);
    ProbeStage::winOnTick = GetParam().ticks;
    start();
    frames(kIntroFrames * paceStretch());
    // Counted from the start of the timer: the ticks up to the win, then the end delay, which is
    // the same length at both paces.
    EXPECT_EQ(framesUntilResult(), GetParam().ticks * kFramesPerTick + kEndDelayFrames);
    EXPECT_EQ(stage->timeOuts, 0);
    EXPECT_EQ(prefs().score, 1);
}

TEST_F(SkeletonTest, AStageKeepsThePaceItWasSetUpWith) {
    start();
    // Comes after start() on purpose: the opening still takes 96 frames and the time-out still
    // comes on the 31st tick, not the 61st.
    setPace(Pace::Relaxed);
    frames(kIntroFrames);
    EXPECT_EQ(framesUntilResult(), 31 * kFramesPerTick);
}

// PaceCase has no name field for CaseName to use, so the test names are made from the pace.
INSTANTIATE_TEST_SUITE_P(Stages, Paces, ::testing::Values(PaceCase{Pace::Normal, 30}, PaceCase{Pace::Relaxed, 60}),
                         [](const ::testing::TestParamInfo<PaceCase>& p) {
                             return std::string(p.param.pace == Pace::Relaxed ? "Relaxed" : "Normal");
                         });

// The share is measured against the full scale for the case's own screen width, so that screens of
// different sizes can be compared.
struct BarCase {
    const char* name;
    float width, height;
    bool shrinkUnmapped;
    float leftAtTimeOut;  // share of the bar's full length
    Pace pace = Pace::Normal;
};

class BarAtTimeOut : public SkeletonTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarAtTimeOut, IsNearlyEmptyUnlessItShrinksByUnmappedSteps) {
    const BarCase c = GetParam();
    // Screen, traits and pace must all be in place before start(), which lays out the bar.
    useScreen(c.width, c.height);
    ProbeStage::nextTraits.shrinkUnmapped = c.shrinkUnmapped;
    setPace(c.pace);
    start();
    EXPECT_FLOAT_EQ(bar()->getScaleX(), fullBarScale());
    frames(kIntroFrames);
    framesUntilResult();
    EXPECT_NEAR(bar()->getScaleX() / fullBarScale(), c.leftAtTimeOut, 1e-4);
}

// Thirty steps of 0.033 take 0.99 off the scale. From a full scale of 1 that leaves 0.01. On a
// screen 2048 wide the bar starts at 2, so unmapped steps leave 1.01, a share of 0.505, while
// mapped steps grow with the screen and still leave 0.01. The relaxed cases expect the same shares
// after twice the ticks, so each step there is half as long.
INSTANTIATE_TEST_SUITE_P(Screens, BarAtTimeOut,
                         ::testing::Values(BarCase{"Design", 1024, 768, false, 0.01f},
                                           BarCase{"Wide", 1280, 720, false, 0.01f},
                                           BarCase{"Double", 2048, 1536, false, 0.01f},
                                           BarCase{"DesignUnmapped", 1024, 768, true, 0.01f},
                                           BarCase{"DoubleUnmapped", 2048, 1536, true, 0.505f},
                                           BarCase{"WideRelaxed", 1280, 720, false, 0.01f, Pace::Relaxed},
                                           BarCase{"DoubleUnmappedRelaxed", 2048, 1536, true, 0.505f, Pace::Relaxed}),
                         CaseName());

TEST_F(SkeletonTest, CommonPicturesFollowTheStagesTraits) {
    ProbeStage::nextTraits.backgroundZ = 0;
    ProbeStage::nextTraits.barAndFrameSwapped = true;
    ProbeStage::nextTraits.frameZ = 1900;
    ProbeStage::nextTraits.barZ = 1901;
    useScreen(2048, 1536);
    start();
    eng::Sprite* background = sprite(stage.get(), "sc3_bg.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getZOrder(), 0);
    EXPECT_FLOAT_EQ(background->getScaleX(), 2048.0f / 100);
    eng::Sprite* frame = sprite(stage.get(), "timer_barFrame.png");
    EXPECT_TRUE(near(frame->getPosition(), {0, 1300}));
    EXPECT_TRUE(near(bar()->getPosition(), {10, 1300}));
    EXPECT_EQ(frame->getZOrder(), 1900);
    EXPECT_EQ(bar()->getZOrder(), 1901);
    // Anchored at the middle of its left edge, the bar keeps that end in place and shortens from
    // the right as its scale drops.
    EXPECT_EQ(bar()->getAnchorPoint(), (eng::Vec2{0, 0.5f}));
    eng::Sprite* instruction = sprite(stage.get(), "sc1_washText.png");
    EXPECT_TRUE(near(instruction->getPosition(), {2812, 768}));
    EXPECT_EQ(instruction->getZOrder(), 1000);
}

// The stage's hand: when it starts (game seconds), read from its listener.
class HandTest : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        setHandStartListener([this](const HandStart& h) {
            starts.push_back(eng::Director::instance().gameTime());
            EXPECT_EQ(h.stage, 3);
            EXPECT_EQ(h.gesture, "tap");
            // The probe's tap is anchored at (512, 384) and shifted by (0, -100), which gives
            // (512, 284).
            EXPECT_TRUE(near(h.designPoint, {512, 284}));
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        setHandStartListener(nullptr);
        SkeletonTest::TearDown();
    }
    bool showing() const { return find<Demonstration>(stage.get())->isShowing(); }
    // Steps to the timer's start; the game time then.
    double untilTimerStarts() {
        for (int n = 0; n < 1000 && !stage->isTouchEnabled(); ++n) frames(1);
        return eng::Director::instance().gameTime();
    }
    // Strictly later than t, so a show that began at that very moment is not counted.
    long startsAfter(double t) const {
        return std::count_if(starts.begin(), starts.end(), [t](double s) { return s > t; });
    }
    std::vector<double> starts;
};

TEST_F(HandTest, PlaysAsTheStageOpensAndAgainAfterASecondWithoutATouch) {
    start();
    frames(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(showing());
    double timerStart = untilTimerStarts();
    EXPECT_EQ(starts.size(), 1u) << "a tap's show does not fit twice into the normal opening";
    EXPECT_FALSE(showing()) << "the opening's show gives way to the stage at its timer";
    // 58 frames stay just short of a second, and four more take it just past, so the replay has to
    // start within that narrow window.
    frames(58);
    EXPECT_EQ(startsAfter(timerStart), 0);
    frames(4);
    ASSERT_EQ(startsAfter(timerStart), 1);
    EXPECT_NEAR(starts.back() - timerStart, 1.0, 2.5 / 60);
    EXPECT_TRUE(showing());
}

TEST_F(HandTest, AFingerDownSendsTheHandAwayAndTheTouchGoesOnToTheStage) {
    setPace(Pace::Relaxed);  // time for a held finger and a show after it
    start();
    double timerStart = untilTimerStarts();
    // A little over the second of quiet that a replay needs, so the finger comes down while the
    // hand is showing.
    seconds(1.1);
    ASSERT_TRUE(showing());
    down({100, 100});
    frames(1);
    EXPECT_FALSE(showing());
    EXPECT_EQ(stage->touches, 1) << "the hand claimed the touch";
    seconds(2);  // no show while the finger stays down
    EXPECT_EQ(startsAfter(timerStart), 1);
    up({100, 100});
    // The second without a touch is counted anew from the moment the finger leaves, not from the
    // timer's start or the last show.
    double lifted = eng::Director::instance().gameTime();
    seconds(1.1);
    ASSERT_EQ(startsAfter(lifted), 1);
    EXPECT_NEAR(starts.back() - lifted, 1.0, 2.5 / 60);
}

TEST_F(HandTest, TheRelaxedOpeningHasRoomForTheHandAgain) {
    setPace(Pace::Relaxed);
    start();
    double timerStart = untilTimerStarts();
    // Twice 96 frames is 3.2 s, and that leaves time for a second show before the timer starts.
    EXPECT_NEAR(timerStart, 2 * kIntroFrames / 60.0, 1.5 / 60);
    EXPECT_GE(starts.size(), 2u);
}

TEST_F(HandTest, AFingerInTheOpeningEndsItsShowsAndNoneComesOnceTheStageIsOver) {
    setPace(Pace::Relaxed);
    ProbeStage::winOnTick = 15;
    start();
    // Ten frames in, the first show has begun and the opening is far from over, so the tap falls
    // within it.
    frames(10);
    tap({100, 100});
    untilTimerStarts();
    EXPECT_EQ(starts.size(), 1u) << "the opening went on showing after a touch";
    // The win comes on the 15th tick, so the time noted next is one tick into the end delay. At 60
    // relaxed ticks the time-out is still far off and cannot be what keeps the hand away.
    frames(16 * kFramesPerTick);
    double won = eng::Director::instance().gameTime();
    frames(kEndDelayFrames - 2);
    EXPECT_EQ(startsAfter(won), 0);
    EXPECT_FALSE(showing());
}

}  // namespace
