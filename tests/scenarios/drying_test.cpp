// The hand-drying stage from the random draw: the hands held in the hot air
// for 1.3 s win it, and after that win 2.3 s win the harder variant.
#include "StageRoute.h"

namespace {

constexpr int kDryingDraw = 5;
// The timer starts 1.6 s after the stage; the hands wait at the bottom edge.
constexpr double kTimerStarts = 1.6;
constexpr double kOnTheHandsX = 512, kOnTheHandsY = 20;
constexpr double kInTheBandY = 100;

TEST(DryingScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kDryingDraw, [](ScriptWriter& s, double start, long, bool harder) {
        s.wait(start + kTimerStarts + 0.1 - s.now()).down(kOnTheHandsX, kOnTheHandsY).move(kOnTheHandsX, kInTheBandY);
        // The drying starts at the tick 0.2 s after the timer: 11 ticks (21 when harder) later it wins.
        double winningTick = start + kTimerStarts + 0.2 + (harder ? 2.0 : 1.0);
        s.wait(harder ? 2.3 : 1.3).up(kOnTheHandsX, kInTheBandY);
        return winningTick;
    });
    expectWonInBothVariants(r, "Scene6Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 4);
}

}  // namespace
