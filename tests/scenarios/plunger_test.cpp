// The plunger stage from the random draw: rubbing the plunger for 1.5 s wins
// it, and after that win 2.0 s of rubbing win the harder variant.
#include "StageRoute.h"

namespace {

using namespace stagerun;

constexpr int kPlungerDraw = 6;
constexpr int kHintFrames = 84;  // the hint hand rubs for 1.4 s before the timer starts
constexpr eng::Vec2 kPlungerLow{285, 420}, kPlungerHigh{285, 450};

TEST(PlungerScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kPlungerDraw, [](Script& s, int start, long, bool harder) {
        const int timerStart = start + kHintFrames;
        s.waitUntil(timerStart + 6);
        const int firstMove = s.frames() + 1;
        s.drag(kPlungerLow, kPlungerHigh, harder ? 120 : 90);
        // A move every frame: the 72nd (102nd) passes the count.
        return tickAtOrAfter(timerStart, firstMove + (harder ? 101 : 71));
    });
    expectWonInBothVariants(r, "Scene7Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_InsectAppear.ogg"), 2);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 0);
}

}  // namespace
