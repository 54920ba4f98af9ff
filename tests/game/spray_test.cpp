// The insect stage in-process: the spray sound, the bottle that follows the
// finger, which insect a move reaches, and the two ends.
#include <gtest/gtest.h>

#include <initializer_list>

#include "CaseName.h"
#include "StageHarness.h"
#include "minigames/Scene3Layer.h"

namespace {

// The bottle is 100 x 200 and starts at (912, 384); the cloud is 150 x 100.
// Insects stand at (350, 384) (2..6:) (425, 500) (600, 520) (660, 410) (420, 240) (600, 240).
constexpr eng::Size kBottle{100, 200}, kCloud{150, 100};
constexpr eng::Vec2 kBottleStart{912, 384};
constexpr float kLongestMove = 40;  // less than half the bottle: the finger never slips off
constexpr int kCloudZ = 20;
constexpr const char* kSpraySound = "Spray.ogg";
constexpr const char* kSuccessSound = "sound_Success.ogg";

class SprayTest : public StageHarness {
protected:
    SprayTest()
        : StageHarness({{"sc3_sprayBottle.png", kBottle},
                        {"sc3_spray1.png", kCloud},
                        {"sc3_spray2.png", kCloud},
                        {"sc3_spray3.png", kCloud}}) {}

    void startPlaying() {
        startStage<Scene3Layer>();
        untilTimerStarts();
    }

    eng::Sprite* bottle() const { return sprite("sc3_sprayBottle.png"); }
    eng::Sprite* insect(int k) const { return sprite("sc3_insect" + std::to_string(k) + ".png"); }
    eng::Sprite* cloud() const { return spritesAtZ(kCloudZ).at(0); }

    // Drags the held bottle through these points, in small moves, one a frame.
    void dragThrough(std::initializer_list<eng::Vec2> points) {
        eng::Vec2 at = bottle()->getPosition();
        for (eng::Vec2 to : points) {
            while (at.x != to.x || at.y != to.y) {
                at.x += std::clamp(to.x - at.x, -kLongestMove, kLongestMove);
                at.y += std::clamp(to.y - at.y, -kLongestMove, kLongestMove);
                move(at);
            }
        }
    }

    // Takes the bottle up, over the top left and in from the left until its
    // cloud covers insect 1 and the bottle itself covers insect 5.
    void sprayInsect1FromTheLeft() {
        down(kBottleStart);
        dragThrough({{912, 700}, {250, 700}, {250, 290}, {420, 290}});
    }

    // All but insect 2, which the next move to (470, 520) reaches.
    void sprayAllButTheLast() {
        sprayInsect1FromTheLeft();
        dragThrough({{420, 210}, {600, 210}, {660, 410}, {600, 520}, {480, 520}});
    }
    void sprayTheLast() { move({470, 520}); }

    int insectsLeft() const {
        int left = 0;
        for (int k = 1; k <= Scene3Layer::kInsects; ++k) left += insect(k)->isVisible() ? 1 : 0;
        return left;
    }
};

TEST_F(SprayTest, HeldBottleHissesEverySecondUntilLifted) {
    startPlaying();
    down(kBottleStart);
    EXPECT_EQ(effectCount(kSpraySound), 1);
    frames(60);
    EXPECT_EQ(effectCount(kSpraySound), 2);
    frames(60);
    EXPECT_EQ(effectCount(kSpraySound), 3);
    up(kBottleStart);
    auto hisses = ids(kSpraySound);
    EXPECT_TRUE(stopped(hisses.back()));
    EXPECT_FALSE(stopped(hisses[0]));  // an earlier hiss is left to finish
    frames(120);
    EXPECT_EQ(effectCount(kSpraySound), 3);
}

TEST_F(SprayTest, TouchSlidingOntoTheBottleDragsItWithoutTheHiss) {
    startPlaying();
    down({912, 270});  // just below the bottle
    move({912, 300});
    EXPECT_EQ(bottle()->getPosition(), eng::Vec2(912, 300));
    EXPECT_TRUE(cloud()->isVisible());
    EXPECT_EQ(effectCount(kSpraySound), 0);
}

TEST_F(SprayTest, FingerOutrunningTheBottleLeavesBottleAndCloudBehind) {
    startPlaying();
    down(kBottleStart);
    move({900, 384});
    eng::Vec2 cloudAt = cloud()->getPosition();
    EXPECT_EQ(cloudAt, eng::Vec2(850, 384 + 120));  // the bottle's left edge, 120 above the finger
    move({700, 384});
    EXPECT_EQ(bottle()->getPosition(), eng::Vec2(900, 384));
    EXPECT_TRUE(cloud()->isVisible());
    EXPECT_EQ(cloud()->getPosition(), cloudAt);
    up({700, 384});
    EXPECT_FALSE(cloud()->isVisible());
}

TEST_F(SprayTest, CloudOverInsectOneShieldsTheInsectUnderTheBottle) {
    startPlaying();
    sprayInsect1FromTheLeft();
    EXPECT_FALSE(insect(1)->isVisible());
    EXPECT_TRUE(insect(5)->isVisible());
    EXPECT_TRUE(bottle()->boundingBox().containsPoint(insect(5)->getPosition()));
    move({420, 250});  // the cloud still covers where insect 1 was
    EXPECT_TRUE(insect(5)->isVisible());
    move({420, 210});
    EXPECT_FALSE(insect(5)->isVisible());
    EXPECT_EQ(insectsLeft(), 4);
}

struct LastInsectCase {
    const char* name;
    int ticksBeforeTheLast;  // the last insect goes a little after this tick
    bool won;
};

class SprayEndTest : public SprayTest, public ::testing::WithParamInterface<LastInsectCase> {};

TEST_P(SprayEndTest, LastInsectCountsUpToTheThirtiethTick) {
    prefs().wonLastTime[0] = true;
    startPlaying();
    sprayAllButTheLast();
    ASSERT_EQ(insectsLeft(), 1);
    untilTick(GetParam().ticksBeforeTheLast);
    frames(3);
    sprayTheLast();
    EXPECT_EQ(insectsLeft(), 0);
    frames(kFramesPerTick);
    EXPECT_EQ(burstShown(), GetParam().won);
    frames(kEndDelayFrames);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), 1000);
    EXPECT_EQ(ending(), GetParam().won ? Round::Result::Won : Round::Result::Lost);
    EXPECT_EQ(prefs().wonLastTime[2], GetParam().won);
    EXPECT_TRUE(prefs().wonLastTime[0]);
    EXPECT_EQ(effectCount(kSuccessSound), GetParam().won ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheLastTick, SprayEndTest,
                         ::testing::Values(LastInsectCase{"BeforeTheLastTick", StageLayer::kTicks - 1, true},
                                           LastInsectCase{"AtTheLastTick", StageLayer::kTicks, false}),
                         CaseName());

// The bar loses 0.033 of its scale a tick whatever the screen, so on a wide
// screen some of it is left at the time-out.
TEST_F(SprayTest, BarShrinksByAFixedShareOfScaleOnAWideScreen) {
    eng::View::shared()->setFrameSize(2048, 1536);
    startPlaying();
    eng::Sprite* bar = sprite("timer_bar.png");
    float full = bar->getScaleX();
    untilTick(StageLayer::kTicks);
    EXPECT_NEAR(bar->getScaleX(), full - StageLayer::kTicks * 0.033f, 1e-4);
    EXPECT_GT(bar->getScaleX(), 1.0f);
}

}  // namespace
