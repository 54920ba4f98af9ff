// The hand-drying stage from the random draw: the hands held in the hot air
// for 1.3 s win it, and after that win 2.3 s win the harder variant.
#include "WinningPlays.h"

namespace {

using namespace stagerun;

TEST(DryingScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kDryingDraw, winDrying);
    expectWonInBothVariants(r, "Scene6Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 4);
}

}  // namespace
