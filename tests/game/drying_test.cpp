// The hand-drying stage in this process: the drying band, the thresholds and
// the wet overlay.
#include <gmock/gmock.h>

#include <algorithm>

#include "CaseName.h"
#include "StageHarness.h"
#include "minigames/Scene6Layer.h"

namespace {

constexpr const char* kDryerSound = "sound_Dryer.ogg";
constexpr const char* kSuccessSound = "sound_Success.ogg";
// The hands start at (512, 0): 200 x 300 covers x 412..612 and y -150..150.
constexpr eng::Vec2 kOnTheHands{512, 40};
constexpr eng::Vec2 kInTheBand{512, 60};

class DryingTest : public StageHarness {
protected:
    DryingTest() : StageHarness({{"sc6_dryHands.png", {200, 300}}, {"sc6_wetHands.png", {200, 300}}}) {}

    void start(bool harder) {
        prefs().wonLastTime[5] = harder;
        startStage<Scene6Layer>();
        dryHands_ = sprite("sc6_dryHands.png");
        wetHands_ = sprite("sc6_wetHands.png");
    }
    // A touch on the hands that drags them into the band and stays there.
    void holdInTheBand() {
        down(kOnTheHands);
        move(kInTheBand);
    }
    // Holds the hands in the band from now until the tick counter reaches lastTick.
    void dryUntilTick(int lastTick) {
        holdInTheBand();
        untilTick(lastTick);
        up(kInTheBand);
    }

    eng::Sprite* dryHands_ = nullptr;
    eng::Sprite* wetHands_ = nullptr;
};

struct DryingCase {
    const char* name;
    bool harder;
    int dryingTicks;
    bool wins;
    int wetOpacity;  // after the last drying tick
};
void PrintTo(const DryingCase& c, std::ostream* os) {
    *os << (c.harder ? "harder, " : "ordinary, ") << c.dryingTicks << " drying ticks";
}

class DryingThresholds : public DryingTest, public ::testing::WithParamInterface<DryingCase> {};

TEST_P(DryingThresholds, WinNeedsElevenDryingTicksOrTwentyOneAfterAWin) {
    const DryingCase c = GetParam();
    start(c.harder);
    untilTimerStarts();
    dryUntilTick(c.dryingTicks);
    EXPECT_EQ(wetHands_->getOpacity(), c.wetOpacity);
    const unsigned dryer = ids(kDryerSound).front();

    if (!c.wins) {
        untilTimeOut();
        EXPECT_FALSE(burstShown());
        EXPECT_EQ(ending(), Round::Result::Lost);
        EXPECT_FALSE(prefs().wonLastTime[5]);
        EXPECT_EQ(result()->getZOrder(), 1000);
        EXPECT_TRUE(stopped(dryer));
        EXPECT_EQ(effectCount(kSuccessSound), 0);
        return;
    }
    // Won on the last drying tick: the dryer stops, then the success sound twice at once.
    EXPECT_TRUE(burstShown());
    EXPECT_TRUE(stopped(dryer));
    auto stop = std::find_if(audio().begin(), audio().end(), [&](const eng::AudioEvent& e) {
        return e.kind == eng::AudioEvent::Kind::Stop && e.id == dryer;
    });
    std::vector<double> successTimes;
    for (auto e = stop; e != audio().end(); ++e)
        if (e->file == kSuccessSound) successTimes.push_back(e->time);
    ASSERT_EQ(successTimes.size(), 2u);
    EXPECT_EQ(successTimes[0], successTimes[1]);
    EXPECT_EQ(effectCount(kSuccessSound), 2);

    frames(kEndDelayFrames);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), 1000);
    EXPECT_EQ(ending(), Round::Result::Won);
    EXPECT_TRUE(prefs().wonLastTime[5]);
}

INSTANTIATE_TEST_SUITE_P(Variants, DryingThresholds,
                         ::testing::Values(DryingCase{"Ordinary10Ticks", false, 10, false, 65},
                                           DryingCase{"Ordinary11Ticks", false, 11, true, 46},
                                           DryingCase{"Harder20Ticks", true, 20, false, 0},
                                           DryingCase{"Harder21Ticks", true, 21, true, 0}),
                         CaseName());

TEST_F(DryingTest, DryingTimeAddsUpOverSeveralTouches) {
    start(false);
    untilTimerStarts();
    dryUntilTick(6);
    untilTick(10);
    EXPECT_EQ(wetHands_->getOpacity(), 255 - 6 * 19);
    holdInTheBand();
    untilTick(14);
    EXPECT_FALSE(burstShown());
    untilTick(15);
    EXPECT_TRUE(burstShown());
}

TEST_F(DryingTest, TheEleventhDryingTickStillWinsOnTheThirtiethTick) {
    start(false);
    untilTimerStarts();
    untilTick(19);
    holdInTheBand();
    untilTick(StageLayer::kTicks);
    EXPECT_TRUE(burstShown());
    frames(kEndDelayFrames);
    EXPECT_EQ(ending(), Round::Result::Won);
}

TEST_F(DryingTest, HandsLeftBehindKeepDryingAFingerOffThemStops) {
    start(false);
    untilTimerStarts();
    holdInTheBand();
    move({512, 130});
    EXPECT_EQ(dryHands_->getPosition(), (eng::Vec2{512, 130}));
    EXPECT_EQ(wetHands_->getPosition(), (eng::Vec2{512, 130}));
    // Still on the hands but above the band: they stay, and go on drying.
    move({512, 170});
    EXPECT_EQ(dryHands_->getPosition(), (eng::Vec2{512, 130}));
    untilTick(3);
    EXPECT_EQ(wetHands_->getOpacity(), 255 - 3 * 19);
    // Off the hands: no more drying, although the finger is still down.
    move({900, 600});
    untilTick(6);
    EXPECT_EQ(wetHands_->getOpacity(), 255 - 3 * 19);
}

TEST_F(DryingTest, TouchesDuringTheIntroAreIgnored) {
    start(false);
    // The flickering stream comes on with the timer, under the still one.
    std::vector<eng::Sprite*> hotAir = spritesAtZ(22);
    ASSERT_EQ(hotAir.size(), 2u);
    EXPECT_FALSE(hotAir[0]->isVisible());
    EXPECT_TRUE(hotAir[1]->isVisible());
    frames(10);
    holdInTheBand();
    EXPECT_EQ(dryHands_->getPosition(), (eng::Vec2{512, 0}));
    EXPECT_EQ(effectCount(kDryerSound), 0);
    untilTimerStarts();
    EXPECT_EQ(effectCount(kDryerSound), 1);
    EXPECT_TRUE(hotAir[0]->isVisible());
}

struct BandCase {
    const char* name;
    eng::Vec2 finger;  // on the hands at their start
    bool moves;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << "finger at (" << c.finger.x << ", " << c.finger.y << ")"; }

class DryingBand : public DryingTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(DryingBand, HandsFollowOnlyStrictlyInsideTheBand) {
    const BandCase c = GetParam();
    start(false);
    untilTimerStarts();
    down(kOnTheHands);
    move(c.finger);
    EXPECT_EQ(dryHands_->getPosition(), c.moves ? c.finger : (eng::Vec2{512, 0}));
    untilTick(2);
    EXPECT_EQ(wetHands_->getOpacity(), c.moves ? 255 - 2 * 19 : 255);
}

INSTANTIATE_TEST_SUITE_P(Edges, DryingBand,
                         ::testing::Values(BandCase{"Y50OnTheEdge", {512, 50}, false},
                                           BandCase{"Y51Inside", {512, 51}, true},
                                           BandCase{"Y149Inside", {512, 149}, true},
                                           BandCase{"Y150OnTheEdge", {512, 150}, false}),
                         CaseName());

}  // namespace
