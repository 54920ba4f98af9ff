// The cockroach stage from the random draw: one hit wins it, and after that
// win two hits on cockroach 1 win the harder variant.
#include "StageRoute.h"

namespace {

constexpr int kCockroachDraw = 4;
// Cockroach 1 comes out of the hole 2.1 s after the stage starts: 1.6 s of
// instruction, then 0.5 s. A tap a frame later finds it there.
constexpr double kFirstLaunch = 2.1;
constexpr double kHoleX = 712, kHoleY = 325;

TEST(CockroachScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kCockroachDraw, [](ScriptWriter& s, double start, long, bool harder) {
        s.wait(start + kFirstLaunch - s.now()).tap(kHoleX, kHoleY);
        // It stops where it was hit, so the same place hits it again.
        if (harder) s.wait(0.1).tap(kHoleX, kHoleY);
        return s.now() + 0.1;
    });
    expectWonInBothVariants(r, "Scene5Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_CockroachKilled.ogg"), 3);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 0);
}

}  // namespace
