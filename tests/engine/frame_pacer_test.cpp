// Fixed-step pacing of the windowed run, fed made-up clock readings.
#include <gtest/gtest.h>

#include "eng/FramePacer.h"

namespace {

// Steps of 1/64 s keep every reading below exact in binary; the cap is 16 steps.
constexpr double kStep = 1.0 / 64;
constexpr double kMaxLag = 0.25;

TEST(FramePacerTest, StepsDueFollowTheClock) {
    struct Reading {
        double at;  // in steps after the start
        int steps;  // due at that moment
    };
    struct Case {
        const char* name;
        std::vector<Reading> readings;
    };
    const Case cases[] = {
        {"on time, one step each deadline", {{0, 1}, {0.5, 0}, {1, 1}, {1.9, 0}, {2, 1}}},
        {"a little late catches up at once", {{0, 1}, {3.5, 3}, {4, 1}, {4.2, 0}}},
        {"a reading before the deadline waits", {{0, 1}, {0.99, 0}, {0.999, 0}, {1.001, 1}}},
        {"a long stall runs one step, not a burst", {{0, 1}, {60, 1}, {60.5, 0}, {61, 1}}},
        {"just inside the cap still catches up", {{0, 1}, {16.5, 16}, {17, 1}}},
        {"just past the cap runs one step", {{0, 1}, {17.5, 1}, {18, 0}, {18.5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::FramePacer pacer(kStep, kMaxLag);
        pacer.restart(100.0);
        for (const Reading& r : c.readings) {
            EXPECT_EQ(pacer.stepsDue(100.0 + r.at * kStep), r.steps) << "at step " << r.at;
        }
    }
}

TEST(FramePacerTest, TimeUntilTheNextStep) {
    eng::FramePacer pacer(kStep, kMaxLag);
    pacer.restart(10.0);
    EXPECT_DOUBLE_EQ(pacer.secondsUntilNext(10.0), 0);
    ASSERT_EQ(pacer.stepsDue(10.0), 1);
    EXPECT_NEAR(pacer.secondsUntilNext(10.0), kStep, 1e-12);
    EXPECT_NEAR(pacer.secondsUntilNext(10.0 + kStep / 4), 0.75 * kStep, 1e-12);
    EXPECT_DOUBLE_EQ(pacer.secondsUntilNext(11.0), 0);  // overdue
}

TEST(FramePacerTest, RestartAfterAPauseDoesNotMakeUpTheLostTime) {
    eng::FramePacer pacer(kStep, kMaxLag);
    pacer.restart(0);
    ASSERT_EQ(pacer.stepsDue(0), 1);
    pacer.restart(0.2);  // back from the background 0.2 s later: under the cap, yet nothing to catch up
    EXPECT_EQ(pacer.stepsDue(0.2), 1);
    EXPECT_EQ(pacer.stepsDue(0.2 + kStep / 2), 0);
}

}  // namespace
