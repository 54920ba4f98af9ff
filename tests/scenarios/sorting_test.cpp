// The sorting stage from the random draw: three right swipes win it, and
// after that win four right swipes win the harder variant.
#include <array>
#include <utility>

#include "StageRoute.h"

namespace {

constexpr int kSortingDraw = 7;
constexpr double kTimerStarts = 1.6;
// The characters stand in the middle; the finger goes to their left or right part.
constexpr double kMiddleX = 512, kMiddleY = 384, kLeftPartX = 455, kRightPartX = 570;
constexpr double kBetweenSwipes = 0.3;  // the 0.2 s exit, then the next one

// The order the characters come in, shuffled with the clock's second at the
// stage's start; numbers 1 and 2 are girls, 3 and 4 boys.
std::array<int, 4> orderFor(long second) {
    std::array<int, 4> order = {1, 2, 3, 4};
    srand48(second);
    for (int i = 1; i < 4; ++i) std::swap(order[i], order[lrand48() % (i + 1)]);
    return order;
}

TEST(SortingScenario, WonFromTheDrawInBothVariants) {
    ScenarioResult r = playBothVariants(kSortingDraw, [](ScriptWriter& s, double start, long second, bool harder) {
        s.wait(start + kTimerStarts + 0.1 - s.now());
        std::array<int, 4> order = orderFor(second);
        int swipes = harder ? 4 : 3;
        for (int i = 0; i < swipes; ++i) {
            bool boy = order[i] >= 3;
            s.down(kMiddleX, kMiddleY).move(boy ? kRightPartX : kLeftPartX, kMiddleY).up(kMiddleX, kMiddleY);
            s.wait(kBetweenSwipes);
        }
        // The last swipe's exit (or, when harder, the swipe itself) is seen at the next tick.
        return s.now() - kBetweenSwipes + (harder ? 0.1 : 0.3);
    });
    expectWonInBothVariants(r, "Scene8Layer");
    EXPECT_EQ(effectsIn(r.audioLog, "sound_RightSort.ogg"), 7);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_WrongSort.ogg"), 0);
}

}  // namespace
