// The sorting stage from the random draw: three right swipes win it, and
// after that win four right swipes win the harder variant.
#include "WinningPlays.h"

namespace {

using namespace stagerun;

TEST(SortingScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kSortingDraw, winSorting);
    expectWonInBothVariants(r, "Scene8Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_RightSort.ogg"), 7);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_WrongSort.ogg"), 0);
}

}  // namespace
