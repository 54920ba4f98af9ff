// The cockroach stage in this process: launches, hits and the two variants.
#include <gmock/gmock.h>

#include "CaseName.h"
#include "StageHarness.h"
#include "layout/Utils.h"
#include "minigames/Scene5Layer.h"

namespace {

constexpr const char* kMoveSound = "sound_CockroachMove.ogg";
constexpr const char* kKilledSound = "sound_CockroachKilled.ogg";
constexpr int kFirstLaunch = 30;  // frames after the timer started
// Also counted from the timer's start: 60 frames are 1.0 s, against 0.5 s for the first launch.
// The ordinary stage has no second launch.
constexpr int kSecondLaunch = 60;

class CockroachTest : public StageHarness {
protected:
    // The dead picture is smaller, so a target taken from it would show.
    CockroachTest() : StageHarness({{"sc5_cockroach1.png", {100, 60}}, {"sc5_deadCockroach.png", {90, 50}}}) {}

    void start(bool harder) {
        // Written before the stage is built, since this entry decides which variant is played.
        prefs().wonLastTime[4] = harder;
        startStage<Scene5Layer>();
        // Collected before any hit: a hit swaps the picture, and a later search by the live
        // picture would miss that cockroach. The pointers are borrowed from the stage, which the
        // harness holds.
        cockroaches_ = sprites("sc5_cockroach1.png");
        ASSERT_EQ(cockroaches_.size(), 2u);
        untilTimerStarts();
    }
    // k is 1 or 2, the same number as the tag the cockroach carries on the stage once it is
    // launched.
    eng::Sprite* cockroach(int k) const { return cockroaches_[k - 1]; }
    // Aims at where the cockroach is now and steps one frame, so repeated hits follow it if it
    // moves.
    void hit(int k) { tap(centre(cockroach(k))); }

    std::vector<eng::Sprite*> cockroaches_;
};

TEST_F(CockroachTest, OrdinaryStageSendsOneSlowCockroachOutOfTheHole) {
    start(false);
    // After 29 frames the cockroach must still be hidden; the single frame stepped next is the
    // 30th and brings it out. This pins the launch to the exact frame.
    frames(kFirstLaunch - 1);
    EXPECT_FALSE(cockroach(1)->isVisible());
    EXPECT_EQ(stage()->getChildByTag(1), nullptr);
    frames(1);
    EXPECT_TRUE(cockroach(1)->isVisible());
    EXPECT_EQ(stage()->getChildByTag(1), cockroach(1));
    EXPECT_FLOAT_EQ(cockroach(1)->getRotation(), -45);
    EXPECT_NEAR(cockroach(1)->getPositionX(), 712, 5);
    EXPECT_NEAR(cockroach(1)->getPositionY(), 325, 5);
    EXPECT_EQ(effectCount(kMoveSound), 1);

    frames(kSecondLaunch - kFirstLaunch);
    EXPECT_FALSE(cockroach(2)->isVisible());
    EXPECT_EQ(stage()->getChildByTag(2), nullptr);
    EXPECT_EQ(effectCount(kMoveSound), 1);

    // A 4 s run from 0.5 s: still on the screen when the time is up.
    untilTick(StageLayer::kTicks);
    eng::Vec2 p = cockroach(1)->getPosition();
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.y, 768);
}

TEST_F(CockroachTest, HarderStageSendsTwoFastCockroachesOffTheScreenByThreeSeconds) {
    start(true);
    frames(kFirstLaunch);
    // Measured while cockroach 1 still shows its live picture and before cockroach 2 sets off,
    // because the end points checked below are built from this width and height.
    eng::Rect box = cockroach(1)->boundingBox();
    frames(kSecondLaunch - kFirstLaunch);
    EXPECT_TRUE(cockroach(2)->isVisible());
    EXPECT_EQ(stage()->getChildByTag(2), cockroach(2));
    EXPECT_FLOAT_EQ(cockroach(2)->getRotation(), 90);
    EXPECT_EQ(effectCount(kMoveSound), 2);

    // Both targets lie beyond the edges by cockroach 1's (turned) size.
    untilTick(StageLayer::kTicks);
    float w = box.size.width, h = box.size.height;
    EXPECT_NEAR(cockroach(1)->getPositionX(), -w, 0.01);
    EXPECT_NEAR(cockroach(1)->getPositionY(), h + 768, 0.01);
    EXPECT_NEAR(cockroach(2)->getPositionX(), w + 1024, 0.01);
    EXPECT_NEAR(cockroach(2)->getPositionY(), 384, 0.01);
}

TEST_F(CockroachTest, SecondTargetIsTakenFromTheDeadCockroachOnceCockroachOneIsHit) {
    start(true);
    frames(kFirstLaunch + 1);
    // The hit takes frame 32, well before the second launch at frame 60, so cockroach 1 already
    // has its dead picture when cockroach 2 gets its target.
    hit(1);
    EXPECT_EQ(cockroach(1)->getTexture()->name(), "sc5_deadCockroach.png");
    float deadWidth = cockroach(1)->boundingBox().size.width;
    untilTick(StageLayer::kTicks);
    EXPECT_NEAR(cockroach(2)->getPositionX(), deadWidth + 1024, 0.01);
}

struct HitCase {
    const char* name;
    bool harder;
    int hits;  // on cockroach 1, right after it came out
    bool wins;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << (c.harder ? "harder, " : "ordinary, ") << c.hits << " hit(s)";
}

class CockroachHits : public CockroachTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CockroachHits, WinNeedsOneHitOrTwoAfterAWin) {
    const HitCase c = GetParam();
    start(c.harder);
    frames(kFirstLaunch + 1);
    // A second hit lands on a cockroach that already shows its dead picture, and it still counts
    // towards the two a harder stage needs.
    for (int i = 0; i < c.hits; ++i) hit(1);
    EXPECT_EQ(effectCount(kKilledSound), c.hits);
    // Both hits are over by frame 33, before the second launch, so the first move sound is the one
    // of the cockroach that was hit.
    EXPECT_TRUE(stopped(ids(kMoveSound).front()));

    if (!c.wins) {
        untilTimeOut();
        EXPECT_FALSE(burstShown());
        EXPECT_EQ(ending(), Round::Result::Lost);
        // The harder case started with this entry true, so a loss has to clear it.
        EXPECT_FALSE(prefs().wonLastTime[4]);
        EXPECT_EQ(result()->getZOrder(), 2000);
        return;
    }
    int hitTick = stage()->tickCount();
    // The win is acted on at the tick after the hit, not in the touch itself.
    untilTick(hitTick + 1);
    EXPECT_TRUE(burstShown());
    EXPECT_EQ(effectCount("sound_Success.ogg"), 0);
    // Stops one frame short of the delay: the result must still be absent here and appear with the
    // very next frame.
    frames(kEndDelayFrames - 1);
    EXPECT_EQ(result(), nullptr);
    frames(1);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), 2000);
    EXPECT_FALSE(burstShown());
    EXPECT_EQ(ending(), Round::Result::Won);
    EXPECT_TRUE(prefs().wonLastTime[4]);
    // Cockroach 2 still comes out of a harder stage won before 1.0 s.
    EXPECT_EQ(stage()->getChildByTag(2) != nullptr, c.harder);
}

INSTANTIATE_TEST_SUITE_P(Variants, CockroachHits,
                         ::testing::Values(HitCase{"OneHit", false, 1, true}, HitCase{"HarderOneHit", true, 1, false},
                                           HitCase{"HarderTwoHits", true, 2, true}),
                         CaseName());

TEST_F(CockroachTest, HitsCountWhereTheHiddenCockroachTwoWasCaught) {
    start(true);
    frames(kSecondLaunch + 1);
    // Kept because the second tap goes to this same place, after the cockroach there has been
    // hidden.
    eng::Vec2 caught = centre(cockroach(2));
    tap(caught);
    EXPECT_FALSE(cockroach(2)->isVisible());
    EXPECT_TRUE(stopped(ids(kMoveSound).back()));
    // The two move sounds have separate ids, so catching cockroach 2 must leave the sound of
    // cockroach 1 running.
    EXPECT_FALSE(stopped(ids(kMoveSound).front()));
    frames(10);
    tap(caught);
    // The thumb flashes anew at its own place.
    eng::Sprite* thumb = sprite("sc5_thumb.png");
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_GT(thumb->getOpacity(), 200);
    EXPECT_EQ(thumb->getPosition(), (eng::Vec2{512, 200}));
    EXPECT_EQ(effectCount(kKilledSound), 2);
    // Two hits win a harder stage even though both were made at cockroach 2's place and cockroach
    // 1 was never touched.
    untilTick(stage()->tickCount() + 1);
    EXPECT_TRUE(burstShown());
}

TEST_F(CockroachTest, TouchBeforeTheFirstLaunchHitsNothing) {
    start(false);
    // The tap falls in frame 26, at the spot where the cockroach comes out in frame 30. The 10
    // frames after it run past the launch, which must go ahead as usual.
    frames(kFirstLaunch - 5);
    tap({712, 325});
    frames(10);
    EXPECT_EQ(effectCount(kKilledSound), 0);
    EXPECT_TRUE(cockroach(1)->isVisible());
    EXPECT_EQ(cockroach(1)->getTexture()->name(), "sc5_cockroach1.png");
}

TEST_F(CockroachTest, TimeOutStopsBothMoveSounds) {
    start(true);
    untilTimeOut();
    std::vector<unsigned> moves = ids(kMoveSound);
    // An assertion that ends the test, because the lines below index both entries.
    ASSERT_EQ(moves.size(), 2u);
    // With equal ids a single stop would satisfy both checks that follow.
    EXPECT_NE(moves[0], moves[1]);
    EXPECT_TRUE(stopped(moves[0]));
    EXPECT_TRUE(stopped(moves[1]));
    EXPECT_EQ(ending(), Round::Result::Lost);
    EXPECT_EQ(result()->getZOrder(), 2000);
}

TEST_F(CockroachTest, HitInTheLastTenthIsOvertakenByTheTimeOut) {
    start(false);
    untilTick(StageLayer::kTicks);
    hit(1);
    EXPECT_EQ(effectCount(kKilledSound), 1);
    // The hit took one frame and these are five more, six in all, enough to reach the 31st tick.
    // That tick would have started the win, but it is also the time-out, which goes first: the hit
    // is heard and the stage is still lost.
    frames(5);
    ASSERT_NE(result(), nullptr);
    EXPECT_FALSE(burstShown());
    EXPECT_EQ(ending(), Round::Result::Lost);
    EXPECT_FALSE(prefs().wonLastTime[4]);
}

}  // namespace
