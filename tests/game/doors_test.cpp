// The doors stage: the shuffled row, the slide, the one touch that counts and
// the ends it leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "CaseName.h"
#include "StageHarness.h"
#include "minigames/Scene4Layer.h"
#include "round/Rand48.h"

namespace {

using Order = Scene4Layer::DoorOrder;

// The row the stage lays out when it starts in this second.
Order shuffledAt(long second) {
    Rand48 draws(second);
    return Scene4Layer::shuffledDoorOrder([&](long bound) { return draws.next() % bound; });
}

// Over many seconds' draws the first three doors never move and each of
// objects 4 to 9 turns up at each of positions 4 to 9.
TEST(DoorOrderTest, FirstThreeStayAndTheRestMixOverAllTheirPlaces) {
    std::set<Order> orders;
    bool placed[Scene4Layer::kDoors + 1][Scene4Layer::kDoors] = {};
    for (long second = 1700000000; second < 1700020000; ++second) {
        Order order = shuffledAt(second);
        ASSERT_EQ(order[0], 1) << "second " << second;
        ASSERT_EQ(order[1], 2) << "second " << second;
        ASSERT_EQ(order[2], 3) << "second " << second;
        Order sorted = order;
        std::sort(sorted.begin() + 3, sorted.end());
        ASSERT_EQ(sorted, (Order{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "second " << second;
        for (int pos = 3; pos < Scene4Layer::kDoors; ++pos) placed[order[pos]][pos] = true;
        orders.insert(order);
    }
    for (int object = 4; object <= Scene4Layer::kDoors; ++object) {
        for (int pos = 3; pos < Scene4Layer::kDoors; ++pos) {
            EXPECT_TRUE(placed[object][pos]) << "object " << object << " never at position " << pos + 1;
        }
    }
    // The seed fixes the low 16 bits of the generator's state, so the lowest
    // bit of draws 1, 3 and 5 follows from the seed's two lowest bits alone:
    // exactly half of the 6! orders of objects 4 to 9 can be drawn.
    EXPECT_EQ(orders.size(), 720u / 2);
}

constexpr float kRowHeight = 410;
constexpr float kSpacing = 324;
constexpr int kFlyZ = 100000;
constexpr const char* kDoorSound = "sound_DoorsMove.ogg";
constexpr const char* kSuccessSound = "sound_Success.ogg";
constexpr const char* kFailSound = "sound_Fail.ogg";

// Door pictures `width` wide: 200 leaves gaps between the doors, 400 makes neighbours overlap.
std::map<std::string, eng::Size> doorsOfWidth(float width) {
    std::map<std::string, eng::Size> sizes;
    for (const char* name : {"sc4_door1.png", "sc4_door2.png", "sc4_door3.png", "sc4_door4.png", "sc4_door5.png",
                             "sc4_emptyDoor.png", "sc4_openDoor.png"}) {
        sizes[name] = {width, 400};
    }
    return sizes;
}

class DoorsTest : public StageHarness {
protected:
    explicit DoorsTest(float doorWidth = 200) : StageHarness(doorsOfWidth(doorWidth)) {}

    // Starts the clock at a second whose draw (made when the timer starts,
    // 1.6 s in) gives a row that `wanted` accepts, and plays the intro.
    // Returns the row order.
    Order startPlaying(bool wonLastTime, const std::function<bool(const Order&)>& wanted = nullptr) {
        long second = 1700000000;
        Order order = drawnAt(second + 1);
        while (wanted && !wanted(order)) order = drawnAt(++second + 1);
        eng::Clock::instance().set(double(second));
        prefs().wonLastTime[3] = wonLastTime;
        startStage<Scene4Layer>();
        untilTimerStarts();
        return order;
    }
    static Order drawnAt(long second) { return shuffledAt(second); }

public:
    eng::Node* door(int object) const { return stage()->getChildByTag(object); }

protected:
    std::vector<eng::Node*> rowByPosition() const {
        std::vector<eng::Node*> row;
        for (int n = 1; n <= Scene4Layer::kDoors; ++n) row.push_back(door(n));
        std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->getPositionX() < b->getPositionX(); });
        return row;
    }
    std::vector<eng::Node*> flies() const {
        std::vector<eng::Node*> found;
        for (const auto& child : stage()->getChildren()) {
            if (child->getZOrder() == kFlyZ) found.push_back(child.get());
        }
        return found;
    }
    bool fliesShown() const {
        auto f = flies();
        return f.size() == 3 && std::all_of(f.begin(), f.end(), [](auto* fly) { return fly->isVisible(); });
    }
    bool clockRunning() const { return stage()->isScheduled(&StageLayer::reduceTimerBar); }
    bool doorSoundStopped() const { return stopped(ids(kDoorSound).back()); }
    bool doorsSliding() const {
        for (int n = 1; n <= Scene4Layer::kDoors; ++n) {
            if (door(n)->numberOfRunningActions() == 0) return false;
        }
        return true;
    }
};

eng::Vec2 centreOf(const eng::Node* d) { return {d->boundingBox().getMidX(), d->boundingBox().getMidY()}; }

TEST_F(DoorsTest, RowIsLaidOutInTheDrawnOrderWithEvenSpacing) {
    Order order = startPlaying(false);
    auto row = rowByPosition();
    for (int pos = 0; pos < Scene4Layer::kDoors; ++pos) {
        EXPECT_EQ(row[pos]->getTag(), order[pos]) << "position " << pos + 1;
        EXPECT_TRUE(row[pos]->isVisible());
        EXPECT_FLOAT_EQ(row[pos]->getPositionY(), kRowHeight);
        if (pos > 0) {
            EXPECT_NEAR(row[pos]->getPositionX() - row[pos - 1]->getPositionX(), kSpacing, 0.01);
        }
    }
    // At most a frame of the slide has gone by: the first door starts at the left edge.
    EXPECT_NEAR(row[0]->boundingBox().getMinX(), 0, 15);
}

struct SlideCase {
    const char* name;
    bool wonLastTime;
    int slideFrames;
};

class DoorsSlideTest : public DoorsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(DoorsSlideTest, WholeRowLeavesOnTheLeftInTheMoveDuration) {
    startPlaying(GetParam().wonLastTime);
    frames(GetParam().slideFrames - 2);
    EXPECT_TRUE(doorsSliding());
    frames(2);
    EXPECT_FALSE(doorsSliding());
    auto row = rowByPosition();
    EXPECT_NEAR(row.back()->getPositionX(), -kSpacing, 0.01);
    for (auto* d : row) EXPECT_LT(d->boundingBox().getMaxX(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, DoorsSlideTest,
                         ::testing::Values(SlideCase{"Ordinary", false, 240}, SlideCase{"Harder", true, 120}),
                         CaseName());

// Where to touch, found from the row as it stands.
using TouchPlace = std::function<eng::Vec2(const Order&, const DoorsTest&)>;

struct TouchCase {
    const char* name;
    float doorWidth;
    TouchPlace where;
    bool opensADoor;
};

// The middle of the overlap between an empty door and a closed neighbour
// (position 3 is always closed, so there is one).
eng::Vec2 overlapOfEmptyAndClosed(const Order& order, const DoorsTest& doors) {
    for (int pos = Scene4Layer::kFixedDoors; pos < Scene4Layer::kDoors; ++pos) {
        if (order[pos] <= Scene4Layer::kClosedDoors) continue;
        for (int side : {pos - 1, pos + 1}) {
            if (side >= Scene4Layer::kDoors || order[side] > Scene4Layer::kClosedDoors) continue;
            eng::Rect a = doors.door(order[pos])->boundingBox(), b = doors.door(order[side])->boundingBox();
            float left = std::max(a.getMinX(), b.getMinX()), right = std::min(a.getMaxX(), b.getMaxX());
            return {(left + right) / 2, a.getMidY()};
        }
    }
    ADD_FAILURE() << "no empty door next to a closed one";
    return {};
}

class DoorsTouchTest : public ::testing::WithParamInterface<TouchCase>, public DoorsTest {
protected:
    DoorsTouchTest() : DoorsTest(GetParam().doorWidth) {}
};

// Played in the fast variant, so that losing visibly clears the flag.
TEST_P(DoorsTouchTest, FirstTouchDecidesTheStage) {
    prefs().wonLastTime[6] = true;
    Order order = startPlaying(true);
    eng::Vec2 p = GetParam().where(order, *this);
    for (int guard = 0; p.x > 1000 && guard < 120; ++guard) {  // wait until it has come on screen
        frames(1);
        p = GetParam().where(order, *this);
    }
    down(p);  // lands before the doors move on in that frame
    bool won = GetParam().opensADoor;
    EXPECT_EQ(effectCount(kSuccessSound), won ? 1 : 0);
    EXPECT_EQ(effectCount(kFailSound), won ? 0 : 1);
    EXPECT_EQ(sprites("sc4_openDoor.png").size(), won ? 2u : 1u);  // with the spare one never shown
    EXPECT_EQ(fliesShown(), !won);
    EXPECT_TRUE(doorSoundStopped());
    EXPECT_FALSE(doorsSliding());

    // Touches are off now: another touch anywhere does nothing.
    std::size_t sounds = effects().size();
    up(p);
    tap(centreOf(door(1)));
    tap(centreOf(door(8)));
    EXPECT_EQ(effects().size(), sounds);

    frames(kFramesPerTick);
    EXPECT_EQ(burstShown(), won);
    EXPECT_FALSE(clockRunning());
    EXPECT_EQ(result(), nullptr);
    frames(kEndDelayFrames);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), 2000);
    EXPECT_FALSE(fliesShown());
    EXPECT_EQ(ending(), won ? Round::Result::Won : Round::Result::Lost);
    EXPECT_EQ(prefs().wonLastTime[3], won);
    EXPECT_TRUE(prefs().wonLastTime[6]);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, DoorsTouchTest,
    ::testing::Values(
        TouchCase{"EmptyDoor", 200, [](const Order&, const DoorsTest& doors) { return centreOf(doors.door(9)); }, true},
        TouchCase{"ClosedDoor", 200, [](const Order& o, const DoorsTest& doors) { return centreOf(doors.door(o[0])); },
                  false},
        TouchCase{"BetweenTwoDoors", 200,
                  [](const Order& o, const DoorsTest& doors) {
                      float left = doors.door(o[0])->boundingBox().getMaxX();
                      float right = doors.door(o[1])->boundingBox().getMinX();
                      return eng::Vec2{(left + right) / 2, kRowHeight};
                  },
                  false},
        TouchCase{"Background", 200,
                  [](const Order&, const DoorsTest&) {
                      return eng::Vec2{512, 700};
                  },
                  false},
        TouchCase{"TimerBar", 200,
                  [](const Order&, const DoorsTest&) {
                      return eng::Vec2{100, 650};
                  },
                  false},
        TouchCase{"OverlapOfClosedAndEmpty", 400, overlapOfEmptyAndClosed, false}),
    CaseName());

struct TimeOutCase {
    const char* name;
    bool wonLastTime;
    bool stillSliding;  // the slow row is still on its way under the result
};

class DoorsTimeOutTest : public DoorsTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(DoorsTimeOutTest, CostsALifeAndStopsTheDoorSound) {
    prefs().wonLastTime[1] = true;
    startPlaying(GetParam().wonLastTime);
    untilTick(StageLayer::kTicks);
    EXPECT_FALSE(doorSoundStopped());
    frames(kFramesPerTick);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getZOrder(), 2000);
    EXPECT_TRUE(doorSoundStopped());
    EXPECT_EQ(ending(), Round::Result::Lost);
    EXPECT_FALSE(prefs().wonLastTime[3]);
    EXPECT_TRUE(prefs().wonLastTime[1]);
    EXPECT_EQ(doorsSliding(), GetParam().stillSliding);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, DoorsTimeOutTest,
                         ::testing::Values(TimeOutCase{"Ordinary", false, true}, TimeOutCase{"Harder", true, false}),
                         CaseName());

struct LateTouchCase {
    const char* name;
    bool onTheEmptyDoor;  // else on the background
    bool fliesStayUp;
};

class DoorsLateTouchTest : public DoorsTest, public ::testing::WithParamInterface<LateTouchCase> {};

TEST_P(DoorsLateTouchTest, TouchAfterTheThirtiethTickIsOvertakenByTheTimeOut) {
    // An empty door last in the row is still on screen at 3 s.
    Order order = startPlaying(false, [](const Order& o) { return o.back() > Scene4Layer::kClosedDoors; });
    untilTick(StageLayer::kTicks);
    frames(1);
    down(GetParam().onTheEmptyDoor ? centreOf(door(order.back())) : eng::Vec2{512, 700});
    EXPECT_EQ(effectCount(kSuccessSound), GetParam().onTheEmptyDoor ? 1 : 0);
    frames(kFramesPerTick + kEndDelayFrames);
    EXPECT_EQ(ending(), Round::Result::Lost);
    EXPECT_EQ(fliesShown(), GetParam().fliesStayUp);
    for (auto* fly : flies()) EXPECT_GT(fly->getZOrder(), result()->getZOrder());
}

INSTANTIATE_TEST_SUITE_P(Touches, DoorsLateTouchTest,
                         ::testing::Values(LateTouchCase{"EmptyDoor", true, false},
                                           LateTouchCase{"Background", false, true}),
                         CaseName());

TEST_F(DoorsTest, FastRowIsGoneBeforeTheTimeIsUpAndAnyTouchThenFails) {
    startPlaying(true);
    frames(125);
    ASSERT_TRUE(clockRunning());
    tap({512, kRowHeight});
    EXPECT_EQ(effectCount(kFailSound), 1);
    EXPECT_TRUE(fliesShown());
}

}  // namespace
