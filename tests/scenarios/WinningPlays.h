#pragma once
// The child's winning part in a visit of a stage met through the random draw,
// in either variant (see StagePlay), shared by the tests that meet a stage twice.
#include <array>
#include <cstdlib>
#include <utility>

#include "StageRoute.h"
#include "round/Rand48.h"

namespace stagerun {

inline constexpr int kCockroachDraw = 4, kDryingDraw = 5, kPlungerDraw = 6, kSortingDraw = 7;

// Cockroach 1 comes out of the hole 0.5 s after the timer starts; a tap in
// the next frame finds it there. It stops where it was hit, so the same place
// hits it again.
inline int winCockroach(Script& s, int start, long, bool harder) {
    constexpr int kFirstLaunch = kIntroFrames + 30;
    constexpr eng::Vec2 kHole{712, 325};
    s.waitUntil(start + kFirstLaunch);
    s.tap(kHole);
    if (harder) {
        s.wait(5);
        s.tap(kHole);
    }
    return tickAtOrAfter(start + kIntroFrames, s.frames());
}

// The hands wait at the bottom edge; the finger takes them from just inside
// the drying band up to its middle. Every tick from the first move on dries:
// the 11th (21st) wins.
inline int winDrying(Script& s, int start, long, bool harder) {
    constexpr eng::Vec2 kInTheBand{512, 55}, kMiddleOfTheBand{512, 100};
    const int timerStart = start + kIntroFrames;
    s.waitUntil(timerStart);
    const int firstMove = s.frames() + 1;
    s.drag(kInTheBand, kMiddleOfTheBand, harder ? 138 : 78);
    return tickAtOrAfter(timerStart, firstMove) + (harder ? 20 : 10) * kFramesPerTick;
}

// The hint hand rubs for 1.4 s before the timer starts; then a move every
// frame over the plunger: the 72nd (102nd) passes the count.
inline constexpr int kPlungerHintFrames = 84;
inline int winPlunger(Script& s, int start, long, bool harder) {
    constexpr eng::Vec2 kPlungerLow{285, 420}, kPlungerHigh{285, 450};
    const int timerStart = start + kPlungerHintFrames;
    s.waitUntil(timerStart + 6);
    const int firstMove = s.frames() + 1;
    s.drag(kPlungerLow, kPlungerHigh, harder ? 120 : 90);
    return tickAtOrAfter(timerStart, firstMove + (harder ? 101 : 71));
}

// The order the characters come in, shuffled with the clock's second at the
// stage's start; numbers 1 and 2 are girls, 3 and 4 boys.
inline std::array<int, 4> sortingOrderFor(long second) {
    std::array<int, 4> order = {1, 2, 3, 4};
    Rand48 draws(second);
    for (int i = 1; i < 4; ++i) std::swap(order[i], order[draws.next() % (i + 1)]);
    return order;
}

// The characters stand in the middle; a swipe ends on their left or right
// part. The fourth sort is seen at once; the ordinary stage credits the
// fourth character when the third one has left.
inline int winSorting(Script& s, int start, long second, bool harder) {
    constexpr eng::Vec2 kMiddle{512, 384}, kLeftPart{455, 384}, kRightPart{570, 384};
    constexpr int kSwipeFrames = 2;     // the second frame's move sorts
    constexpr int kBetweenSwipes = 18;  // the 0.2 s exit, then the next one comes
    constexpr int kExitFrames = 12;
    const int timerStart = start + kIntroFrames;
    s.waitUntil(timerStart);
    std::array<int, 4> order = sortingOrderFor(second);
    int lastSort = 0;
    for (int i = 0; i < (harder ? 4 : 3); ++i) {
        lastSort = s.frames() + kSwipeFrames;
        s.drag(kMiddle, order[i] >= 3 ? kRightPart : kLeftPart, kSwipeFrames);
        s.wait(kBetweenSwipes);
    }
    return tickAtOrAfter(timerStart, lastSort + (harder ? 0 : kExitFrames));
}

}  // namespace stagerun
