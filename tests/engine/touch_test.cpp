/*
 * Sends made-up touches through the director to probe layers and checks who hears of them, in what
 * order and for how long. Probes append "name:event" entries to one log shared through the
 * fixture, so the order of entries across layers is the order of delivery. Touches wait in the
 * director's queue until a frame is stepped, so a test queues events, steps, and then looks at the
 * log or at whether a touch is still down.
 */
#include "EngineFixture.h"

using eng::RefPtr;
using eng::TouchPhase;

namespace {

// A layer that logs what it receives and claims touches when told to.
class Probe : public eng::Layer {
public:
    // The log is borrowed, not owned, so it has to outlive the probe.
    static RefPtr<Probe> make(std::string name, std::vector<std::string>* log, bool claims) {
        RefPtr<Probe> p(new Probe());
        p->init();
        p->name_ = std::move(name);
        p->log_ = log;
        p->claims_ = claims;
        return p;
    }
    std::function<void()> onBegan;
    bool touchBegan(eng::Touch*) override {
        log_->push_back(name_ + ":began");
        // The hook runs after the entry is logged and before the claim is returned, so a test can
        // change the scene in the middle of a dispatch. The claim is read from the layer after the
        // hook, so the layer must still be alive then.
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(eng::Touch*) override { log_->push_back(name_ + ":moved"); }
    void touchEnded(eng::Touch*) override { log_->push_back(name_ + ":ended"); }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
    bool claims_ = false;
};

}  // namespace

class TouchTest : public EngineTest {
protected:
    std::vector<std::string> log;
    // Priority and parent are set before touches are enabled, so the layer already has both when
    // it starts to listen.
    RefPtr<Probe> add(const std::string& name, int priority, bool claims) {
        auto p = Probe::make(name, &log, claims);
        p->setTouchPriority(priority);
        scene->addChild(p);
        p->setTouchEnabled(true);
        return p;
    }
    void tap() {
        auto& d = eng::Director::instance();
        d.queueTouch(TouchPhase::Began, 1, {10, 10});
        d.queueTouch(TouchPhase::Moved, 1, {12, 10});
        d.queueTouch(TouchPhase::Ended, 1, {12, 10});
        frames(1);
    }
};

TEST_F(TouchTest, LowerPriorityNumbersFirstAndEqualOnesInRegistrationOrder) {
    add("zero-a", 0, false);
    add("minus", -129, false);
    add("zero-b", 0, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"minus:began", "zero-a:began", "zero-b:began"}));
}

TEST_F(TouchTest, ClaimingHandlerGetsMovesAndEndAndHidesTheTouchFromLaterOnes) {
    add("dialog", -129, true);
    add("stage", 0, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:began", "dialog:moved", "dialog:ended"}));
}

// Screens lose events: a second down for a finger that is down ends its old touch first.
TEST_F(TouchTest, NewDownForAFingerThatIsDownEndsItsOldTouchFirst) {
    add("stage", 0, true);
    auto& d = eng::Director::instance();
    d.queueTouch(TouchPhase::Began, 1, {10, 10});
    d.queueTouch(TouchPhase::Began, 1, {10, 10});
    d.queueTouch(TouchPhase::Ended, 1, {10, 10});
    frames(1);
    // Three queued events give four entries, because the second down yields an end for the old
    // touch as well as a new began.
    EXPECT_EQ(log, (std::vector<std::string>{"stage:began", "stage:ended", "stage:began", "stage:ended"}));
    EXPECT_FALSE(d.getTouchDispatcher().anyTouchDown());
}

TEST_F(TouchTest, ATouchThatNobodyClaimsIsDownUntilItEnds) {
    add("passer", 0, false);
    auto& d = eng::Director::instance();
    EXPECT_FALSE(d.getTouchDispatcher().anyTouchDown());
    d.queueTouch(TouchPhase::Began, 1, {10, 10});
    frames(1);
    EXPECT_TRUE(d.getTouchDispatcher().anyTouchDown());
    d.queueTouch(TouchPhase::Ended, 1, {10, 10});
    frames(1);
    EXPECT_FALSE(d.getTouchDispatcher().anyTouchDown());
}

TEST_F(TouchTest, HandlerDisabledMidTouchReceivesNothingMore) {
    auto p = add("stage", 0, true);
    auto& d = eng::Director::instance();
    d.queueTouch(TouchPhase::Began, 1, {10, 10});
    frames(1);
    p->setTouchEnabled(false);
    d.queueTouch(TouchPhase::Moved, 1, {11, 10});
    d.queueTouch(TouchPhase::Ended, 1, {11, 10});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:began"}));
}

TEST_F(TouchTest, HandlerAddedDuringDispatchJoinsAfterIt) {
    auto first = add("first", 0, false);
    // This probe claims touches, so had it joined the dispatch under way, "late:began" would
    // follow "first:began" in the log.
    RefPtr<Probe> late = Probe::make("late", &log, true);
    first->onBegan = [&] {
        scene->addChild(late);
        late->setTouchEnabled(true);
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"first:began"}));
    // Without this the second tap would add the same layer to the scene again.
    first->onBegan = nullptr;
    tap();
    EXPECT_EQ(log.back(), "late:ended");
}

TEST_F(TouchTest, LayerThatRemovesItselfWhileHandlingSurvivesTheCall) {
    auto p = add("self", 0, true);
    // The hook takes a raw pointer because a RefPtr kept inside the layer's own callback would
    // hold the layer alive. With p reset below, the test has no reference left when the layer
    // removes itself.
    eng::Layer* raw = p.get();
    p->onBegan = [raw] { raw->removeFromParentAndCleanup(true); };
    p.reset();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"self:began"}));
}

TEST_F(TouchTest, LayerLeavingTheSceneStopsTakingTouches) {
    auto p = add("gone", 0, true);
    p->removeFromParentAndCleanup(true);
    tap();
    EXPECT_TRUE(log.empty());
}
