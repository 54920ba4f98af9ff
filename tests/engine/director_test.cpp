/*
 * Checks what the director does around a frame: scene changes held back until the frame ends,
 * cleanup of timers and actions, draw order, and the clock that moves with the steps; bounding
 * boxes are checked here as well. The scenes used for switching carry a node with an every-frame
 * timer and an endless action, so whatever a switch fails to clean up shows as a further tick, a
 * leftover count or a live object. Drawing is a separate call after a step, made into a renderer
 * that only notes texture names.
 */
#include <chrono>

#include "EngineFixture.h"

#include "eng/Renderer.h"

using eng::RefPtr;

namespace {

class Ticker : public Recorder {
public:
    // Shared by all instances, because a switch involves the old scene's ticker and the new one's;
    // a test must zero them before it counts.
    static inline int entered = 0, exited = 0, transitions = 0;
    void onEnter() override {
        ++entered;
        Recorder::onEnter();
    }
    void onExit() override {
        ++exited;
        Recorder::onExit();
    }
    void onEnterTransitionDidFinish() override {
        ++transitions;
        Recorder::onEnterTransitionDidFinish();
    }
};

// Neither the timer nor the action ever ends by itself, so only cleanup can remove them. Pass
// `out` to keep the ticker alive and readable after its scene is gone.
RefPtr<eng::Scene> sceneWithTicker(RefPtr<Ticker>* out = nullptr) {
    auto s = eng::Scene::create();
    RefPtr<Ticker> t(new Ticker());
    t->schedule(&Recorder::tick, 0);
    t->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
    s->addChild(t);
    if (out) *out = t;
    return s;
}

// Records the order in which nodes are drawn.
class OrderRenderer : public eng::Renderer {
public:
    std::vector<std::string> drawn;
    // Each draw starts a new list, so `drawn` holds the last frame only.
    void beginFrame(eng::Size) override { drawn.clear(); }
    void drawTexture(const eng::Texture& t, const eng::AffineTransform&, eng::Size, std::uint8_t) override {
        drawn.push_back(t.name());
    }
    void drawText(const std::string&, const std::string&, float, eng::Color3B, const eng::AffineTransform&, eng::Size,
                  std::uint8_t) override {}
    void drawParticles(const eng::Texture*, const std::vector<eng::ParticleQuad>&, const eng::AffineTransform&,
                       eng::BlendFunc) override {}
    void endFrame() override {}
};

}  // namespace

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, ReplacementWaitsForTheEndOfTheFrameAndCleansUpTheOldScene) {
    RefPtr<Ticker> oldTicker;
    // The fixture already runs a plain scene; the director is reset so that the ticker's scene can
    // be the first one instead.
    eng::Director::instance().reset();
    eng::Director::instance().runWithScene(sceneWithTicker(&oldTicker));
    // Zeroed after the first scene has entered, so that only the switch is counted.
    Ticker::entered = Ticker::exited = Ticker::transitions = 0;
    frames(2);
    eng::Director::instance().replaceScene(sceneWithTicker());
    EXPECT_EQ(Ticker::entered, 0);  // nothing happens before the frame ends
    frames(1);
    EXPECT_EQ(Ticker::exited, 1);
    EXPECT_EQ(Ticker::entered, 1);
    EXPECT_EQ(Ticker::transitions, 1);
    // Two frames before the request and the one that ends with the switch make three ticks.
    EXPECT_EQ(oldTicker->ticks.size(), 3u);  // it ran in the frame of the switch, then never again
    EXPECT_EQ(oldTicker->numberOfRunningActions(), 0u);
    EXPECT_FALSE(oldTicker->isScheduled(&Recorder::tick));
    frames(5);
    EXPECT_EQ(oldTicker->ticks.size(), 3u);
}

TEST_F(DirectorTest, ThousandReplacementsLeaveNoObjectTimerOrAction) {
    // The baseline is taken with the fixture's scene running and one frame done.
    frames(1);
    std::size_t before = eng::Ref::liveObjects();
    auto& d = eng::Director::instance();
    std::size_t timersBefore = d.getScheduler().timerCount();
    for (int i = 0; i < 1000; ++i) {
        d.replaceScene(sceneWithTicker());
        // The switch happens at the end of a frame, so each replacement needs a frame of its own.
        frames(1);
    }
    // An empty scene pushes out the last ticker, whose timer and action would otherwise still
    // count.
    d.replaceScene(eng::Scene::create());
    frames(1);
    // The fixture's reference would keep the first scene alive. With it released, the empty scene
    // takes its place in the count, so the total may not exceed the baseline.
    scene.reset();  // the fixture's first scene is gone too
    EXPECT_LE(eng::Ref::liveObjects(), before);
    EXPECT_EQ(d.getScheduler().timerCount(), timersBefore);
    EXPECT_EQ(d.getActionManager().actionCount(), 0u);
}

TEST_F(DirectorTest, DrawsByZOrderWithTiesInInsertionOrder) {
    auto tex = [](const char* name) { return eng::makeRef<eng::Texture>(name, name, 10, 10); };
    auto parent = eng::Sprite::createWithTexture(tex("parent"));
    // Added out of order on purpose. Negative z is drawn before the parent's own picture, and the
    // two children at z 1 keep the order in which they were added.
    parent->addChild(eng::Sprite::createWithTexture(tex("above-2")), 2);
    parent->addChild(eng::Sprite::createWithTexture(tex("above-1a")), 1);
    parent->addChild(eng::Sprite::createWithTexture(tex("below")), -1);
    parent->addChild(eng::Sprite::createWithTexture(tex("above-1b")), 1);
    auto hidden = eng::Sprite::createWithTexture(tex("hidden"));
    hidden->setVisible(false);
    // The highest z would put it last in the list; being invisible, it must not appear at all.
    parent->addChild(hidden, 5);
    scene->addChild(parent);
    OrderRenderer r;
    frames(1);
    eng::Director::instance().draw(r);
    EXPECT_EQ(r.drawn, (std::vector<std::string>{"below", "parent", "above-1a", "above-1b", "above-2"}));
}

TEST_F(DirectorTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    auto s = eng::Sprite::createWithTexture(eng::makeRef<eng::Texture>("t", "t", 200, 100));
    s->setPosition(512, 384);
    s->setScaleX(1.25f);
    s->setScaleY(0.9375f);
    eng::Rect box = s->boundingBox();
    // 200 * 1.25 = 250 and 100 * 0.9375 = 93.75. The middle stays on the position, as a sprite's
    // anchor is its centre by default.
    EXPECT_FLOAT_EQ(box.size.width, 250);
    EXPECT_FLOAT_EQ(box.size.height, 93.75f);
    EXPECT_FLOAT_EQ(box.getMidX(), 512);
    EXPECT_FLOAT_EQ(box.getMidY(), 384);
    s->setRotation(90);
    box = s->boundingBox();
    // A quarter turn swaps the two sides; the tolerance allows for rounding in the sine and
    // cosine.
    EXPECT_NEAR(box.size.width, 93.75f, 1e-3);
    EXPECT_NEAR(box.size.height, 250, 1e-3);
    s->setAnchorPoint({0, 0.5f});
    s->setRotation(0);
    // With the anchor on the left edge, the position is the box's left side and no longer its
    // middle.
    EXPECT_FLOAT_EQ(s->boundingBox().getMinX(), 512);
}

TEST_F(DirectorTest, RemovingWithCleanupStopsTheSubtreesActionsAndTimers) {
    auto holder = eng::Node::create();
    RefPtr<Recorder> child(new Recorder());
    holder->addChild(child);
    scene->addChild(holder);
    child->schedule(&Recorder::tick, 0);
    child->runAction(eng::RotateBy::create(1, 10));
    // Only the holder is removed, so the cleanup has to go down to the child. The test's own
    // reference keeps the child alive for the checks.
    holder->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled(&Recorder::tick));
}

TEST_F(DirectorTest, ClockRunsOnGameTimeOrFollowsTheSystemClock) {
    auto& clock = eng::Clock::instance();
    clock.set(1700000000);
    frames(60);
    eng::Director::instance().stopAnimation();
    eng::Director::instance().step(0.5);  // stopped, the clock still moves on with the steps
    // 60 frames add 1 s and the stopped step 0.5 s; eng::time cuts the result down to whole
    // seconds.
    EXPECT_NEAR(clock.now(), 1700000001.5, 1e-6);
    EXPECT_EQ(eng::time(nullptr), 1700000001);

    clock.followSystemTime();
    eng::Director::instance().step(3600);  // an hour of steps does not move the real time
    const double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The tolerance of 60 s allows for a slow run, yet is far below the 3600 s just stepped.
    EXPECT_NEAR(clock.now(), system, 60);
    clock.set(1700000000);  // a set start is game time again
    eng::Director::instance().step(2);
    EXPECT_NEAR(clock.now(), 1700000002, 1e-6);
    // The clock is a singleton, so its set time must not last into later tests.
    clock.reset();
}
