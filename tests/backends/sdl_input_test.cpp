// The window's pointer and visibility notifications as the game gets them.
#include <gtest/gtest.h>

#include <vector>

#include "eng_sdl/InputTranslator.h"

namespace {

using eng::Vec2;
using eng::sdl::InputTranslator;
using Kind = eng::sdl::WindowEvent::Kind;
using Phase = InputTranslator::FingerPhase;

// One drained event, cut down to what the tests compare. The defaulted equality compares the
// coordinates exactly, with no tolerance, so expected places must be the exact results, such as
// 49.5.
struct Got {
    Kind kind;
    Vec2 at;
    bool operator==(const Got&) const = default;
};

// Found by googletest through the namespace of its argument, so that a failed comparison of event
// lists prints kinds and places instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Got& g) {
    return out << "{kind " << int(g.kind) << " at " << g.at.x << ", " << g.at.y << "}";
}

// A 100 x 80 surface.
class InputTranslatorTest : public ::testing::Test {
protected:
    // Empties the queue by asking until nothing comes back, so a second call would return only
    // what arrived since the first.
    std::vector<Got> drain() {
        std::vector<Got> got;
        while (auto e = input.next()) got.push_back({e->kind, e->location});
        return got;
    }
    InputTranslator input{{100, 80}};
};

TEST_F(InputTranslatorTest, MouseDragIsOneTouchWithYUp) {
    input.mouseMotion({5, 5});  // not pressed: nothing
    // Window positions count down from the top, events up from the bottom of the 80 high surface:
    // y 20 becomes 80 - 20 = 60, and the release at 79 becomes 1.
    input.mouseButton(true, {10, 20});
    input.mouseMotion({30, 40});
    input.mouseButton(false, {50, 79});
    input.mouseMotion({60, 60});
    EXPECT_EQ(drain(), (std::vector<Got>{{Kind::TouchBegan, {10, 60}},
                                         {Kind::TouchMoved, {30, 40}},
                                         {Kind::TouchEnded, {50, 1}}}));
}

TEST_F(InputTranslatorTest, FingerCoordinatesSpanTheSurface) {
    input.finger(Phase::Down, 4, {0, 0});
    // Fractions span the first to the last pixel, 0 to 99 and 0 to 79, not the full size: 0.5
    // gives x 49.5 and y 80 - 39.5 = 40.5, and 1 gives 99 and 1.
    input.finger(Phase::Motion, 4, {0.5f, 0.5f});
    input.finger(Phase::Up, 4, {1, 1});
    EXPECT_EQ(drain(), (std::vector<Got>{{Kind::TouchBegan, {0, 80}},
                                         {Kind::TouchMoved, {49.5f, 40.5f}},
                                         {Kind::TouchEnded, {99, 1}}}));
}

TEST_F(InputTranslatorTest, OnlyTheFirstPointerIsFollowed) {
    input.finger(Phase::Down, 1, {0.5f, 0.5f});
    input.finger(Phase::Down, 2, {0.1f, 0.1f});  // a second finger
    input.mouseButton(true, {3, 3});             // and the mouse meanwhile
    input.finger(Phase::Motion, 2, {0.2f, 0.2f});
    input.mouseMotion({4, 4});
    input.finger(Phase::Up, 2, {0.2f, 0.2f});
    input.mouseButton(false, {4, 4});
    // Only the finger that began the touch can end it; its release also frees the translator for
    // the next pointer.
    input.finger(Phase::Up, 1, {0.5f, 0.5f});
    input.mouseButton(true, {7, 7});  // free again: the mouse may start a touch
    auto got = drain();
    // A move or release let through from the second finger or the mouse would make this more than
    // three.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, Kind::TouchBegan);
    EXPECT_EQ(got[1].kind, Kind::TouchEnded);
    EXPECT_EQ(got[2], (Got{Kind::TouchBegan, {7, 73}}));
}

TEST_F(InputTranslatorTest, OneBackgroundAndOneForegroundPerRealChange) {
    input.visibility(true);   // shown at start: already in the foreground
    input.visibility(false);  // minimised
    input.visibility(false);  // and hidden
    input.visibility(true);   // restored
    input.visibility(true);   // and shown
    EXPECT_EQ(drain(), (std::vector<Got>{{Kind::Background, {}}, {Kind::Foreground, {}}}));
}

TEST_F(InputTranslatorTest, LeavingDuringATouchCancelsIt) {
    input.mouseButton(true, {10, 10});
    // The cancel has to come out ahead of the Background event, so the game drops its touch before
    // it is told to pause.
    input.visibility(false);             // cancelled where it was
    input.mouseButton(false, {10, 10});  // the old press ends while away: no touch to end
    input.visibility(true);
    input.mouseButton(true, {20, 20});
    EXPECT_EQ(drain(), (std::vector<Got>{{Kind::TouchBegan, {10, 70}},
                                         {Kind::TouchCancelled, {10, 70}},
                                         {Kind::Background, {}},
                                         {Kind::Foreground, {}},
                                         {Kind::TouchBegan, {20, 60}}}));
}

}  // namespace
