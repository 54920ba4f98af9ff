// The cockroach stage from the random draw: one hit wins it, and after that
// win two hits on cockroach 1 win the harder variant.
#include "StageRoute.h"

namespace {

using namespace stagerun;

constexpr int kCockroachDraw = 4;
// Cockroach 1 comes out of the hole 0.5 s after the timer starts; a tap in
// the next frame finds it there.
constexpr int kFirstLaunch = kIntroFrames + 30;
constexpr eng::Vec2 kHole{712, 325};

TEST(CockroachScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kCockroachDraw, [](Script& s, int start, long, bool harder) {
        s.waitUntil(start + kFirstLaunch);
        s.tap(kHole);
        // It stops where it was hit, so the same place hits it again.
        if (harder) {
            s.wait(5);
            s.tap(kHole);
        }
        return tickAtOrAfter(start + kIntroFrames, s.frames());
    });
    expectWonInBothVariants(r, "Scene5Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_CockroachKilled.ogg"), 3);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 0);
}

}  // namespace
