/*
 * Checks on which frame scheduled callbacks run. Recorder notes the frame number of each call, and
 * the tests compare those lists with frames worked out by hand at 60 to the second, so 0.1 s is
 * six frames. Numbering is expected to begin at 1 with the first frame of a test, which makes a
 * timer scheduled before it count from frame 0.
 */
#include "EngineFixture.h"

using eng::RefPtr;

namespace {

RefPtr<Recorder> addRecorder(eng::Node* parent) {
    RefPtr<Recorder> r(new Recorder());
    parent->addChild(r);
    return r;
}

// Lists the frames of a 0.1 s timer started on frame `from`, which is not itself included:
// everySixth(1, 3) is 7, 13, 19.
std::vector<std::uint64_t> everySixth(std::uint64_t from, int count) {
    std::vector<std::uint64_t> v;
    for (int i = 1; i <= count; ++i) v.push_back(from + 6 * std::uint64_t(i));
    return v;
}

}  // namespace

class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, TenthOfASecondFiresEverySixthFrameWithoutDrift) {
    auto r = addRecorder(scene.get());
    r->schedule(&Recorder::tick, 0.1f);  // scheduled between frames 0 and 1
    frames(31 * 6);
    // Checked before the resize, which would otherwise pad a short list with zeros. As a float,
    // 0.1 is slightly more than six frames of 1/60 s, so a timer comparing the two strictly would
    // fire a frame late.
    ASSERT_GE(r->ticks.size(), 31u);
    r->ticks.resize(31);
    EXPECT_EQ(r->ticks, everySixth(0, 31));  // the 31st firing is 3.1 s later
}

TEST_F(SchedulerTest, TimerScheduledDuringAFrameCountsFromTheNextFrame) {
    auto r = addRecorder(scene.get());
    struct Starter : eng::Node {
        Recorder* target = nullptr;
        void start(float) {
            target->schedule(&Recorder::tick, 0.1f);
            // Without this, start would run again on the following frames and schedule the
            // target's tick anew each time.
            unschedule(&Starter::start);
        }
    };
    RefPtr<Starter> starter(new Starter());
    starter->target = r.get();
    scene->addChild(starter);
    starter->schedule(&Starter::start, 0);  // runs on frame 1
    frames(20);
    EXPECT_EQ(r->ticks, everySixth(1, 3));  // 7, 13, 19
}

TEST_F(SchedulerTest, IntervalShorterThanAFrameFiresOnceEveryFrame) {
    auto r = addRecorder(scene.get());
    // Over a hundred such intervals fit into one frame, yet the callback runs once and the rest
    // are not made up.
    r->schedule(&Recorder::tick, 0.0001f);
    frames(5);
    EXPECT_EQ(r->ticks, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
}

TEST_F(SchedulerTest, OnceTimersAndRepeatCountsWithFirstDelay) {
    auto r = addRecorder(scene.get());
    r->scheduleOnce(&Recorder::tick, 2.0f);
    r->schedule(&Recorder::other, 0.5f, 1, 0.5f);  // first after 0.5 s, then once more
    // Runs well past frame 90, where a third call of other would come if the repeat count were not
    // kept.
    frames(200);
    EXPECT_EQ(r->ticks, (std::vector<std::uint64_t>{120}));
    EXPECT_EQ(r->others, (std::vector<std::uint64_t>{30, 60}));
    EXPECT_FALSE(r->isScheduled(&Recorder::tick));
}

TEST_F(SchedulerTest, OnceWithNoDelayRunsOnTheNextFrame) {
    auto r = addRecorder(scene.get());
    frames(3);
    r->scheduleOnce(&Recorder::tick, 0);
    frames(3);
    EXPECT_EQ(r->ticks, (std::vector<std::uint64_t>{4}));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleAndRescheduleItself) {
    // Replaces its own timer from inside the callback. The new one counts from the frame that
    // fired, so 6, 12, 18 come out just as with an untouched repeat.
    struct Looper : Recorder {
        void loop(float) {
            ticks.push_back(eng::Director::instance().frameNumber());
            unschedule(&Looper::loop);
            schedule(&Looper::loop, 0.1f);  // restarts the repeat from this frame
        }
    };
    RefPtr<Looper> l(new Looper());
    scene->addChild(l);
    l->schedule(&Looper::loop, 0.1f);
    frames(19);
    EXPECT_EQ(l->ticks, everySixth(0, 3));
}

TEST_F(SchedulerTest, TimersRunInTheOrderTheyWereScheduled) {
    std::vector<char> order;
    struct Named : eng::Node {
        std::vector<char>* out = nullptr;
        char name = '?';
        void fire(float) { out->push_back(name); }
    };
    RefPtr<Named> a(new Named()), b(new Named());
    a->out = b->out = &order;
    a->name = 'a';
    b->name = 'b';
    scene->addChild(a);
    scene->addChild(b);
    // The reverse of the order in which the nodes joined the scene, so the result tells scheduling
    // order from tree order.
    b->schedule(&Named::fire, 0.1f);
    a->schedule(&Named::fire, 0.1f);
    frames(6);
    EXPECT_EQ(order, (std::vector<char>{'b', 'a'}));
}

TEST_F(SchedulerTest, PausingATargetLeavesItsChildrenRunning) {
    auto parent = addRecorder(scene.get());
    auto child = addRecorder(parent.get());
    parent->schedule(&Recorder::tick, 0);
    child->schedule(&Recorder::tick, 0);
    parent->runAction(eng::MoveTo::create(1.0, {100, 0}));
    child->runAction(eng::MoveTo::create(1.0, {100, 0}));
    frames(2);
    parent->pauseSchedulerAndActions();
    frames(30);
    EXPECT_EQ(parent->ticks.size(), 2u);
    EXPECT_EQ(child->ticks.size(), 32u);
    // The child's position is relative to its parent, so the parent's own movement does not enter:
    // 32 of 60 frames make about 53.3 points.
    EXPECT_NEAR(child->getPositionX(), 100 * 32 / 60.0, 0.01);
    EXPECT_NEAR(parent->getPositionX(), 100 * 2 / 60.0, 0.01);
    parent->resumeSchedulerAndActions();
    frames(1);
    // One more call, not 31: the frames spent paused are not made up.
    EXPECT_EQ(parent->ticks.size(), 3u);
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneWaitsUntilItEnters) {
    RefPtr<Recorder> r(new Recorder());
    // Scheduling outside the scene is accepted. Frames are still counted meanwhile, so the first
    // call falls on frame 4 and the three missed ones are dropped.
    r->schedule(&Recorder::tick, 0);
    frames(3);
    EXPECT_TRUE(r->ticks.empty());
    scene->addChild(r);
    frames(2);
    EXPECT_EQ(r->ticks, (std::vector<std::uint64_t>{4, 5}));
}

TEST_F(SchedulerTest, StoppedFrameLoopAdvancesNothing) {
    auto r = addRecorder(scene.get());
    r->schedule(&Recorder::tick, 0);
    eng::Director::instance().stopAnimation();
    frames(10);
    EXPECT_TRUE(r->ticks.empty());
    eng::Director::instance().startAnimation();
    frames(1);
    // A single call shows that the ten stopped frames are not caught up after the restart.
    EXPECT_EQ(r->ticks.size(), 1u);
}
