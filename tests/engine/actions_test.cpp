/*
 * Checks node actions by counting fixed 1/60 s frames: durations are picked to end on a known
 * frame, or on purpose between two, and the state is read right after. Tests start actions on a
 * node or sprite in the running scene, step the director and compare position, rotation or picture
 * with values worked out by hand. Call-backs hold references to test locals, so none may run once
 * those are gone.
 */
#include <cmath>

#include "EngineFixture.h"

using eng::RefPtr;

class ActionsTest : public EngineTest {
protected:
    // Made with the fixture object, before SetUp runs; it can join the scene only after the base
    // SetUp has made one.
    RefPtr<eng::Node> node = eng::Node::create();
    void SetUp() override {
        EngineTest::SetUp();
        scene->addChild(node);
    }
};

// 0.5 + 0.5 + 0.3 + 0.3 = 1.6 s, which is 96 frames; the instant call-back runs in the frame that
// ends the last move, not one later.
TEST_F(ActionsTest, FlyThroughSequenceCallsBackOnItsNinetySixthFrame) {
    std::uint64_t calledOn = 0;
    node->setPosition(1406, 384);
    node->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.5, {512, 384}),
        eng::MoveTo::create(0.5, {612, 384}),
        eng::DelayTime::create(0.3),
        eng::MoveTo::create(0.3, {-512, 384}),
        eng::CallFunc::create([&] { calledOn = eng::Director::instance().frameNumber(); }),
    }));
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 512);
    // 100 frames in all, four past the end, so the finished sequence must also be gone from the
    // node's actions.
    frames(70);
    EXPECT_EQ(calledOn, 96u);
    EXPECT_FLOAT_EQ(node->getPositionX(), -512);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, LeftoverTimeCarriesIntoTheNextActionOfASequence) {
    // 0.025 s ends mid-frame: the second move already uses the rest of that frame.
    node->runAction(eng::Sequence::create({eng::MoveTo::create(0.025, {10, 0}), eng::MoveTo::create(1.0, {10, 100})}));
    // Two frames are 0.0333 s; less the first move's 0.025 s, 0.0083 s of the climb remain, so y
    // is about 0.83. Dropping the remainder would leave y at 0.
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 100 * (2 / 60.0 - 0.025), 1e-3);
}

TEST_F(ActionsTest, ActionStartedByATouchStepsInThatFrame) {
    struct Toucher : eng::Layer {
        eng::Node* target = nullptr;
        bool touchBegan(eng::Touch*) override {
            // 0.01 s is shorter than a frame, so one step completes the move, provided touches are
            // delivered before actions are stepped.
            target->runAction(eng::MoveTo::create(0.01, {0, -35}));
            return true;
        }
    };
    RefPtr<Toucher> layer(new Toucher());
    layer->init();
    layer->target = node.get();
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    eng::Director::instance().queueTouch(eng::TouchPhase::Began, 1, {5, 5});
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionY(), -35);  // done before the next touch comes
}

TEST_F(ActionsTest, KeptActionRunAgainRestartsFromTheNodesState) {
    RefPtr<eng::Action> move = eng::MoveTo::create(0.5, {100, 0});
    node->runAction(move);
    frames(30);
    node->setPosition(0, 0);
    // The first run used up its whole 0.5 s. The second must count from zero again: 15 of 30
    // frames from x = 0 give 50, while stale elapsed time would give 100.
    node->runAction(move);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01);
}

TEST_F(ActionsTest, RepeatForeverOfARotationKeepsGoing) {
    node->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.7, -300)));
    // 0.7 s is 42 frames, and each cycle adds its -300 to the angle the last one left.
    frames(84);  // two whole cycles
    EXPECT_NEAR(node->getRotation(), -600, 0.01);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, ScaleRotateAndFadeReachTheirTargets) {
    node->setScale(2);
    node->setRotation(350);
    node->runAction(eng::ScaleTo::create(0.3, 1.0f));
    node->runAction(eng::RotateTo::create(0.3, 5));  // the short way round, through 360
    node->runAction(eng::FadeOut::create(0.3));
    // Half of 18 frames: 350 + 7.5 = 357.5. The long way down to 5 would stand at 177.5 here.
    frames(9);
    EXPECT_NEAR(node->getRotation(), 350 + 15 * 0.5, 0.01);
    frames(9);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    // The turn may end at 365 or be wrapped to 5; fmod accepts both.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 5, 0.01);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, StoppingLeavesTheNodeWhereItIs) {
    node->runAction(eng::MoveTo::create(1.0, {60, 0}));
    frames(30);
    node->stopAllActions();
    // Half a second more shows that the node neither goes on to 60 nor jumps back.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
}

TEST_F(ActionsTest, CallbackThatStopsItsOwnSequenceEndsIt) {
    int after = 0;
    // Both call-backs are instant, so without the stop the second would run in the same step as
    // the first.
    node->runAction(eng::Sequence::create(
        {eng::CallFunc::create([&] { node->stopAllActions(); }), eng::CallFunc::create([&] { ++after; })}));
    frames(2);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionsTest, SequenceRunAgainFromItsOwnCallbackStartsOverInTheNextFrame) {
    struct Case {
        const char* what;
        double delay;  // before the call-back; 0: the sequence is the call-back alone
        int framesPerCall;
    };
    const Case cases[] = {{"after a delay", 0.1, 6}, {"call-back alone", 0, 1}};
    for (const auto& c : cases) {
        int calls = 0;
        // Declared ahead of the sequence, because the call-back that uses it is itself a part of
        // that sequence; it is set before the first frame runs.
        eng::Sequence* self = nullptr;  // the node holds the sequence while it runs
        auto again = eng::CallFunc::create([&] {
            // Bounded, so that a sequence that never returns fails instead of hanging.
            if (++calls < 100) node->runAction(RefPtr<eng::Action>(self));
        });
        RefPtr<eng::Sequence> sequence = c.delay > 0 ? eng::Sequence::create({eng::DelayTime::create(c.delay), again})
                                                     : eng::Sequence::create({again});
        self = sequence.get();
        node->runAction(sequence);
        frames(c.framesPerCall);
        // 0.1 s is 6 frames, so the calls fall on frames 6 and 12, or on 1 and 2 without the
        // delay. A restart stepped at once in the same frame would already count more for the lone
        // call-back.
        EXPECT_EQ(calls, 1) << c.what;
        frames(c.framesPerCall);
        EXPECT_EQ(calls, 2) << c.what;
        EXPECT_EQ(node->numberOfRunningActions(), 1u) << c.what;
        // The call-back refers to calls and self, so the pending run must end before they go out
        // of scope.
        node->stopAllActions();
    }
}

TEST_F(ActionsTest, LoopingAnimationShowsEveryFrameEquallyLongAcrossTheSeam) {
    auto picture = [](const char* name) { return eng::makeRef<eng::Texture>(name, name, 10, 10); };
    auto sprite = eng::Sprite::createWithTexture(picture("fan1"));
    scene->addChild(sprite);
    auto fan = eng::Animation::create({picture("fan1"), picture("fan2"), picture("fan3"), picture("fan4")}, 0.1f);
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(fan)));
    // Three whole cycles, from the picture shown before the first step: each
    // picture stays for six 1/60 s frames, also where a cycle starts again.
    std::vector<std::pair<std::string, int>> shown;
    for (int i = 0; i < 72; ++i) {
        // The first sample is taken before any step, so 72 samples need 71 frames.
        if (i > 0) frames(1);
        const std::string& name = sprite->getTexture()->name();
        // A new run opens only when the name changes: a picture held too long at the seam
        // lengthens its run, and a skipped one breaks the order checked below.
        if (shown.empty() || shown.back().first != name) shown.emplace_back(name, 0);
        ++shown.back().second;
    }
    ASSERT_EQ(shown.size(), 12u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Run 4 is the first after the seam: 4 % 4 + 1 = 1, so fan1 again.
        EXPECT_EQ(shown[i].first, "fan" + std::to_string(i % 4 + 1)) << i;
        EXPECT_EQ(shown[i].second, 6) << shown[i].first << " at " << i;
    }
}
