// The cockroach stage from the random draw: one hit wins it, and after that
// win two hits on cockroach 1 win the harder variant.
#include "WinningPlays.h"

namespace {

using namespace stagerun;

TEST(CockroachScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kCockroachDraw, winCockroach);
    expectWonInBothVariants(r, "Scene5Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_CockroachKilled.ogg"), 3);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 0);
}

}  // namespace
