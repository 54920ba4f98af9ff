// The sorting stage from the random draw: three right swipes win it, and
// after that win four right swipes win the harder variant.
#include <array>
#include <utility>

#include "StageRoute.h"

namespace {

using namespace stagerun;

constexpr int kSortingDraw = 7;
// The characters stand in the middle; a swipe ends on their left or right part.
constexpr eng::Vec2 kMiddle{512, 384}, kLeftPart{455, 384}, kRightPart{570, 384};
constexpr int kSwipeFrames = 2;     // the second frame's move sorts
constexpr int kBetweenSwipes = 18;  // the 0.2 s exit, then the next one comes
constexpr int kExitFrames = 12;

// The order the characters come in, shuffled with the clock's second at the
// stage's start; numbers 1 and 2 are girls, 3 and 4 boys.
std::array<int, 4> orderFor(long second) {
    std::array<int, 4> order = {1, 2, 3, 4};
    srand48(second);
    for (int i = 1; i < 4; ++i) std::swap(order[i], order[lrand48() % (i + 1)]);
    return order;
}

TEST(SortingScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kSortingDraw, [](Script& s, int start, long second, bool harder) {
        const int timerStart = start + kIntroFrames;
        s.waitUntil(timerStart);
        std::array<int, 4> order = orderFor(second);
        int lastSort = 0;
        for (int i = 0; i < (harder ? 4 : 3); ++i) {
            lastSort = s.frames() + kSwipeFrames;
            s.drag(kMiddle, order[i] >= 3 ? kRightPart : kLeftPart, kSwipeFrames);
            s.wait(kBetweenSwipes);
        }
        // The fourth sort is seen at once; the ordinary stage credits the
        // fourth character when the third one has left.
        return tickAtOrAfter(timerStart, lastSort + (harder ? 0 : kExitFrames));
    });
    expectWonInBothVariants(r, "Scene8Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_RightSort.ogg"), 7);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_WrongSort.ogg"), 0);
}

}  // namespace
