// The hand-drying stage from the random draw: the hands held in the hot air
// for 1.3 s win it, and after that win 2.3 s win the harder variant.
#include "StageRoute.h"

namespace {

using namespace stagerun;

constexpr int kDryingDraw = 5;
// The hands wait at the bottom edge; the finger takes them from just inside
// the drying band up to its middle.
constexpr eng::Vec2 kInTheBand{512, 55}, kMiddleOfTheBand{512, 100};

TEST(DryingScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kDryingDraw, [](Script& s, int start, long, bool harder) {
        const int timerStart = start + kIntroFrames;
        s.waitUntil(timerStart);
        const int firstMove = s.frames() + 1;
        s.drag(kInTheBand, kMiddleOfTheBand, harder ? 138 : 78);
        // Every tick from the first move on dries: the 11th (21st) wins.
        return tickAtOrAfter(timerStart, firstMove) + (harder ? 20 : 10) * kFramesPerTick;
    });
    expectWonInBothVariants(r, "Scene6Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Success.ogg"), 4);
}

}  // namespace
