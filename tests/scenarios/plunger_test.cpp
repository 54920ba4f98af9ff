// The plunger stage from the random draw: rubbing the plunger for 1.5 s wins
// it, and after that win 2.0 s of rubbing win the harder variant.
#include "StageRoute.h"

namespace {

constexpr int kPlungerDraw = 6;
// The hint hand rubs for 1.4 s before the timer starts.
constexpr double kTimerStarts = 1.4;
constexpr double kPlungerX = 285, kPlungerLowY = 420, kPlungerHighY = 450;

TEST(PlungerScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kPlungerDraw, [](ScriptWriter& s, double start, long, bool harder) {
        s.wait(start + kTimerStarts + 0.1 - s.now());
        // A move every frame: the 72nd (102nd when harder) passes the count.
        double winningTick = s.now() + (harder ? 102 : 72) * kFrame;
        s.drag(kPlungerX, kPlungerLowY, kPlungerX, kPlungerHighY, harder ? 2.0 : 1.5);
        return winningTick;
    });
    expectWonInBothVariants(r, "Scene7Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_InsectAppear.ogg"), 2);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 0);
}

}  // namespace
