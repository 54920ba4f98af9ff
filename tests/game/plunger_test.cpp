// The plunger stage in this process: the rub count, the plunger sound and
// the insect that comes up instead of a burst.
#include <gmock/gmock.h>

#include <cstdlib>

#include "CaseName.h"
#include "StageHarness.h"
#include "minigames/Scene7Layer.h"
#include "round/Rand48.h"

namespace {

constexpr const char* kSuckerSound = "sound_Sucker.ogg";
// The plunger, 120 x 200 at (285, 435), covers x 225..345 and y 335..535.
constexpr eng::Vec2 kOnThePlunger{285, 435};
constexpr eng::Vec2 kAlsoOnThePlunger{300, 450};
constexpr eng::Vec2 kOffThePlunger{700, 200};

class PlungerTest : public StageHarness {
protected:
    // The sizes fix the area in which a touch counts as on the plunger; the points above rely on
    // them.
    PlungerTest() : StageHarness({{"sc7_sucker1.png", {120, 200}}, {"sc7_sucker2.png", {120, 200}}}) {}

    void start(bool harder) {
        // Has to be set before the stage starts: after a win the stage asks for 102 movements
        // instead of 72.
        prefs().wonLastTime[6] = harder;
        startStage<Scene7Layer>();
        plunger_ = sprite("sc7_sucker1.png");
        for (int i = 0; i < 5; ++i) insects_[i] = sprite("sc7_insect" + std::to_string(i + 1) + ".png");
        wheel_ = sprite("sc7_wheel.png");
    }
    // n movements over the plunger, all in one frame.
    void rub(int n) {
        // The two points alternate so that each movement goes somewhere new. All are queued before
        // the one frame runs, so the number of movements does not depend on how many frames or
        // ticks go by.
        for (int i = 0; i < n; ++i) queue(eng::TouchPhase::Moved, i % 2 ? kAlsoOnThePlunger : kOnThePlunger);
        frames(1);
    }
    // Index 1..5 of the insect shown, 0 when none is.
    int insectShown() const {
        for (int i = 0; i < 5; ++i)
            if (insects_[i]->isVisible()) return i + 1;
        return 0;
    }

    eng::Sprite* plunger_ = nullptr;
    eng::Sprite* insects_[5] = {};
    eng::Sprite* wheel_ = nullptr;
};

TEST_F(PlungerTest, HintHandRubsForOnePointFourSecondsThenHides) {
    start(false);
    eng::Sprite* hand = sprite("hintHandImage.png");
    EXPECT_EQ(hand->getZOrder(), 1000);
    EXPECT_FLOAT_EQ(hand->getRotation(), -120);
    EXPECT_EQ(hand->getPosition(), (eng::Vec2{400, 384}));
    frames(10);
    down(kOnThePlunger);
    // 80 movements would be enough to win once the timer runs. That no insect shows after the
    // first tick proves that rubbing during the hint is not counted.
    rub(80);
    up(kOnThePlunger);
    EXPECT_EQ(effectCount(kSuckerSound), 0);
    untilTimerStarts();
    // 1.4 s at 60 frames a second is 84 frames.
    EXPECT_EQ(frameNumber(), 84u);
    EXPECT_FALSE(hand->isVisible());
    untilTick(1);
    EXPECT_EQ(insectShown(), 0);
}

struct RubCase {
    const char* name;
    bool harder;
    // The first movement only starts the pumping and is not counted, so 72 movements count 71 and
    // win, while 71 count 70 and lose. After a win last time, 102 count 101 and win, and 101 count
    // 100 and lose.
    int movements;  // in one touch on the plunger
    bool wins;
};
// GoogleTest finds this by the argument's type and uses it to print the case in failure messages.
void PrintTo(const RubCase& c, std::ostream* os) {
    *os << (c.harder ? "harder, " : "ordinary, ") << c.movements << " movements";
}

class PlungerRubs : public PlungerTest, public ::testing::WithParamInterface<RubCase> {};

TEST_P(PlungerRubs, WinNeedsSeventyTwoMovementsOrAHundredAndTwoAfterAWin) {
    const RubCase c = GetParam();
    start(c.harder);
    untilTimerStarts();
    down(kOnThePlunger);
    rub(c.movements);
    untilTick(1);
    // The first play's id is kept because a held finger starts newer ones; whether lifting stops
    // the sound is checked on the newest.
    const unsigned sucker = ids(kSuckerSound).front();

    if (!c.wins) {
        EXPECT_EQ(insectShown(), 0);
        untilTimeOut();
        EXPECT_EQ(ending(), Round::Result::Lost);
        EXPECT_FALSE(prefs().wonLastTime[6]);
        EXPECT_EQ(result()->getZOrder(), 1000);
    } else {
        // The insect drawn from the clock's second, in place of a burst.
        EXPECT_EQ(insectShown(), int(Rand48(long(eng::time(nullptr))).next() % 5) + 1);
        EXPECT_TRUE(wheel_->isVisible());
        EXPECT_FALSE(plunger_->isVisible());
        EXPECT_EQ(effectCount("sound_InsectAppear.ogg"), 1);
        // The insect has its own sound, so the usual success sound must stay out.
        EXPECT_EQ(effectCount("sound_Success.ogg"), 0);
        EXPECT_FALSE(burstShown());
        // Stopping one frame short of the delay and then running one more pins the result to that
        // exact frame.
        frames(kEndDelayFrames - 1);
        EXPECT_EQ(result(), nullptr);
        frames(1);
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(result()->getZOrder(), 1000);
        EXPECT_EQ(ending(), Round::Result::Won);
        EXPECT_TRUE(prefs().wonLastTime[6]);
    }
    // Neither end stops the pumping or the sound; lifting the finger does.
    EXPECT_GT(plunger_->numberOfRunningActions(), 0u);
    EXPECT_FALSE(stopped(sucker));
    up(kOnThePlunger);
    EXPECT_EQ(plunger_->numberOfRunningActions(), 0u);
    EXPECT_TRUE(stopped(ids(kSuckerSound).back()));
}

INSTANTIATE_TEST_SUITE_P(Variants, PlungerRubs,
                         ::testing::Values(RubCase{"Ordinary71Movements", false, 71, false},
                                           RubCase{"Ordinary72Movements", false, 72, true},
                                           RubCase{"Harder101Movements", true, 101, false},
                                           RubCase{"Harder102Movements", true, 102, true}),
                         CaseName());

struct TwoTouchCase {
    const char* name;
    int first, second;  // movements of each touch; the first of each only starts the pumping
    bool wins;
};
void PrintTo(const TwoTouchCase& c, std::ostream* os) { *os << c.first << " then " << c.second << " movements"; }

class PlungerTwoTouches : public PlungerTest, public ::testing::WithParamInterface<TwoTouchCase> {};

TEST_P(PlungerTwoTouches, CountsOfSeveralTouchesAddUp) {
    const TwoTouchCase c = GetParam();
    start(false);
    untilTimerStarts();
    down(kOnThePlunger);
    rub(c.first);
    up(kOnThePlunger);
    down(kOnThePlunger);
    rub(c.second);
    // The two touches have used up frames of their own, so the test waits for the next tick,
    // whatever its number, for the win to be recognised.
    untilTick(stage()->tickCount() + 1);
    EXPECT_EQ(insectShown() != 0, c.wins);
}

// Each touch gives up its first movement: 40 and 32 count 39 + 31 = 70 and lose, 40 and 33 count
// 39 + 32 = 71 and win.
INSTANTIATE_TEST_SUITE_P(Counts, PlungerTwoTouches,
                         ::testing::Values(TwoTouchCase{"40Then32Movements", 40, 32, false},
                                           TwoTouchCase{"40Then33Movements", 40, 33, true}),
                         CaseName());

TEST_F(PlungerTest, TouchSlidingOntoThePlungerPumpsWithoutTheSound) {
    start(false);
    untilTimerStarts();
    // The touch begins beside the plunger, which keeps the sound away; the movements over it still
    // count, 71 of the 72.
    down(kOffThePlunger);
    rub(72);
    untilTick(stage()->tickCount() + 1);
    EXPECT_NE(insectShown(), 0);
    EXPECT_EQ(effectCount(kSuckerSound), 0);
}

TEST_F(PlungerTest, SlidingOffAndBackKeepsThePumpingAndCountsAtOnce) {
    start(false);
    untilTimerStarts();
    down(kOnThePlunger);
    rub(1);
    move(kOffThePlunger);
    // The single movement before sliding off has already started the pumping, so all 71 count
    // here. If leaving the plunger ended the pumping, the first would be spent on starting it
    // again and the remaining 70 would not win.
    rub(71);
    untilTick(stage()->tickCount() + 1);
    EXPECT_NE(insectShown(), 0);
}

TEST_F(PlungerTest, FingerHeldStillRestartsTheSoundEverySecondUntilLifted) {
    start(false);
    untilTimerStarts();
    down(kOnThePlunger);
    seconds(2.0);
    // Plays at 0, 1 and 2 s make three. The pumping itself needs a movement, so the plunger has no
    // running action while the finger rests.
    EXPECT_EQ(effectCount(kSuckerSound), 3);
    EXPECT_EQ(plunger_->numberOfRunningActions(), 0u);
    up(kOnThePlunger);
    EXPECT_TRUE(stopped(ids(kSuckerSound).back()));
    seconds(2.0);
    EXPECT_EQ(effectCount(kSuckerSound), 3);
}

TEST_F(PlungerTest, WinRecognisedOnTheThirtiethTick) {
    start(false);
    untilTimerStarts();
    // The movements come after tick 29, so the last tick is the first that can see them. It must
    // count as a win even though the time runs out on it as well.
    untilTick(29);
    down(kOnThePlunger);
    rub(72);
    untilTick(StageLayer::kTicks);
    EXPECT_NE(insectShown(), 0);
    frames(kEndDelayFrames);
    EXPECT_EQ(ending(), Round::Result::Won);
}

}  // namespace
