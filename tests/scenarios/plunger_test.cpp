// The plunger stage from the random draw: rubbing the plunger for 1.5 s wins
// it, and after that win 2.0 s of rubbing win the harder variant.
#include "WinningPlays.h"

namespace {

using namespace stagerun;

TEST(PlungerScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kPlungerDraw, winPlunger);
    expectWonInBothVariants(r, "Scene7Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_InsectAppear.ogg"), 2);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 0);
}

}  // namespace
