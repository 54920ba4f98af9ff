// The shared presentation pieces in this process: the ready-made animations,
// the two emitter presets and the sound and music switches.
#include <gmock/gmock.h>

#include <functional>

#include "CaseName.h"
#include "SceneHarness.h"
#include "fx/ActivityCompleteParticle.h"
#include "fx/CustomNodeAnimation.h"
#include "fx/ParticleShower.h"
#include "fx/SoundsMenuItem.h"
#include "state/GameConf.h"

namespace {

// A running scene to put nodes in, on a screen of the test's choice.
class FxTest : public SceneHarness {
protected:
    // The harness has to be set up before a scene can run. Tests that want another screen call
    // useScreen afterwards, before they make the nodes or emitters that depend on it.
    void SetUp() override {
        SceneHarness::SetUp();
        scene = eng::Scene::create();
        run(scene);
    }
    // The node goes into the running scene because its actions advance only there. The scene holds
    // it too, so a test may drop the returned reference.
    eng::RefPtr<eng::Node> addNode(eng::Vec2 position) {
        auto node = eng::Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }
    eng::RefPtr<eng::Scene> scene;
};

// ---------------------------------------------------------------- animations

TEST_F(FxTest, GrowShrinkPulsesAroundTheScaleTheNodeAlreadyHas) {
    // The two axes start at different scales, as on a 1280 x 720 screen (1280 / 1024 and 720 /
    // 768), so an animation that set both to one value, or went back to 1, would fail.
    auto node = addNode({0, 0});
    node->setScaleX(1.25f);
    node->setScaleY(0.9375f);
    CustomNodeAnimation::growShrinkAnimationOnNode(node.get());
    // The dips are absolute: 0.1 and then 0.05 below the starting scale.
    struct Point {
        int frame;
        float sx, sy;
    };
    // Frames run at 60 a second and count from the start. The first dip is deepest at frame 24
    // (1.25 - 0.1 = 1.15), the second at 42 (1.25 - 0.05 = 1.2). From 48 to 66 the node rests,
    // then the round repeats, so frame 90 equals frame 24.
    const Point points[] = {{24, 1.15f, 0.8375f}, {36, 1.25f, 0.9375f}, {42, 1.2f, 0.8875f},
                            {48, 1.25f, 0.9375f}, {66, 1.25f, 0.9375f}, {66 + 24, 1.15f, 0.8375f}};
    int done = 0;
    for (const Point& p : points) {
        // The table holds absolute frames, so only the difference is played: 24, then 12, then 6.
        // The entries must stay in rising order.
        frames(p.frame - done);
        done = p.frame;
        EXPECT_NEAR(node->getScaleX(), p.sx, 1e-4) << "frame " << p.frame;
        EXPECT_NEAR(node->getScaleY(), p.sy, 1e-4) << "frame " << p.frame;
    }
}

TEST_F(FxTest, SwingRocksAboutTheAngleItWasStartedAt) {
    auto node = addNode({0, 0});
    node->setRotation(10);
    CustomNodeAnimation::swingAnimation(node.get());
    // The swing goes 5 degrees either side of the starting 10. A round takes 126 frames, so 210
    // and 252 repeat 84 and 126; a drift in the resting angle would show in the second pair.
    const std::pair<int, float> points[] = {{84, 15}, {126, 5}, {210, 15}, {252, 5}};
    int done = 0;
    for (auto [frame, angle] : points) {
        frames(frame - done);
        done = frame;
        EXPECT_NEAR(node->getRotation(), angle, 1e-3) << "frame " << frame;
    }
}

TEST_F(FxTest, BuzzShiversAndComesBackToWhereTheNodeStoodWhenItStarted) {
    auto node = addNode({100, 50});
    CustomNodeAnimation::buzzAnimation(node.get());
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    frames(30);  // 0.7 s: the shiver is over, the pause begins
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // Moved during the pause, it still shivers about the first position.
    node->setPosition(300, 50);
    // The 18 frames finish the pause at frame 60, and 6 more reach the first peak again. The peak
    // is at 110 and not 310: the action keeps the x it read at the start, so moving a buzzing node
    // does not last.
    frames(18 + 6);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
}

TEST_F(FxTest, BuzzTwiceStacksTwoEndlessActions) {
    auto node = addNode({100, 50});
    CustomNodeAnimation::buzzAnimation(node.get());
    CustomNodeAnimation::buzzAnimation(node.get());
    // Starting the animation does not replace one already running. Code that may start it
    // repeatedly on one node has to stop the earlier one itself.
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
}

// A path is made by a function that takes no node, so it cannot start itself. Frames are absolute
// and in rising order, and points are in the 1024 x 768 design space.
struct PathCase {
    const char* name;
    std::function<eng::RefPtr<eng::Action>()> make;
    double duration;
    std::vector<std::pair<int, eng::Vec2>> designPoints;  // frame -> where the node is
};

class ReturnedPaths : public FxTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ReturnedPaths, RunOnlyWhenTheCallerRunsThemAndFollowTheDesignPointsOnAnyScreen) {
    // Must come before c.make(), so that the path is built for this screen. The doubled size turns
    // each design point into twice its value: (612, 384) is expected at (1224, 768).
    useScreen(2048, 1536);
    const PathCase& c = GetParam();
    const eng::Vec2 start{2812, 768};
    // Never given the action, this node shows that making a path moves nothing by itself.
    auto idle = addNode(start);
    auto moving = addNode(start);
    auto path = c.make();
    EXPECT_NEAR(path->getDuration(), c.duration, 1e-9);
    moving->runAction(path);
    int done = 0;
    for (auto [frame, design] : c.designPoints) {
        frames(frame - done);
        done = frame;
        EXPECT_TRUE(near(moving->getPosition(), design * 2)) << c.name << " frame " << frame;
    }
    EXPECT_EQ(idle->getPosition(), start);
}

// Both tables end at frame 120, after the action is over (1.6 s is 96 frames, 1.4 s is 84), to
// show that the node stays where the path left it. Equal neighbouring points, such as frames 60
// and 78 of the first, are pauses.
INSTANTIATE_TEST_SUITE_P(
    Animations, ReturnedPaths,
    ::testing::Values(
        PathCase{"FlyThrough",
                 CustomNodeAnimation::leftToRightAnimation1,
                 1.6,
                 {{30, {512, 384}}, {60, {612, 384}}, {78, {612, 384}}, {96, {-512, 384}}, {120, {-512, 384}}}},
        PathCase{"HintHand",
                 CustomNodeAnimation::moveHandAnimation,
                 1.4,
                 {{12, {350, 300}},
                  {24, {400, 384}},
                  {36, {350, 300}},
                  {72, {400, 384}},
                  {84, {350, 300}},
                  {120, {350, 300}}}}),
    CaseName());

// ---------------------------------------------------------------- emitters

struct Setting {
    const char* name;
    std::function<float(const eng::ParticleSystemQuad&)> get;
    float expected;
};

// Uses a check that does not stop the test, so one run reports every wrong setting, each by its
// getter's name.
void expectSettings(const eng::ParticleSystemQuad& emitter, const std::vector<Setting>& settings) {
    for (const Setting& s : settings) EXPECT_NEAR(s.get(emitter), s.expected, 1e-3) << s.name;
}

// The getter's text serves twice, as the name in a failure and as the call on the emitter:
// getPosVar().x becomes both the label and e.getPosVar().x. The cast to float lets counts and
// measures share one table.
#define SETTING(getter, value)                                                           \
    Setting {                                                                            \
#getter, [](const eng::ParticleSystemQuad& e) { return float(e.getter); }, value \
    }

TEST_F(FxTest, ShowerPresetIsAFastFallingSprayWithItsRateFromItsLife) {
    auto shower = ParticleShower::createWithTotalParticles(1000);
    ASSERT_TRUE(shower);
    // The emission rate is the particle count divided by the life: 1000 / 0.86 is about 1163 a
    // second, enough to replace each particle as it dies.
    expectSettings(*shower, {
                                SETTING(getTotalParticles(), 1000), SETTING(getPosVar().x, 26),
                                SETTING(getPosVar().y, 0),          SETTING(getDuration(), -1),
                                SETTING(getGravity().x, 0),         SETTING(getGravity().y, -2000),
                                SETTING(getSpeed(), 900),           SETTING(getSpeedVar(), 375),
                                SETTING(getRadialAccel(), 1000),    SETTING(getTangentialAccel(), -300),
                                SETTING(getLife(), 0.86f),          SETTING(getLifeVar(), 0),
                                SETTING(getAngle(), 240),           SETTING(getAngleVar(), 20),
                                SETTING(getStartSize(), 15),        SETTING(getStartSizeVar(), 22),
                                SETTING(getEndSize(), 0),           SETTING(getEmissionRate(), 1000 / 0.86f),
                                SETTING(getStartSpin(), 0),         SETTING(getStartSpinVar(), 30),
                                SETTING(getEndSpin(), 30),          SETTING(getEndSpinVar(), 30),
                                SETTING(getStartColor().a, 0.8f),   SETTING(getEndColor().a, 0.5f),
                                SETTING(getEndColor().r, 1),
                            });
    EXPECT_EQ(shower->getEmitterMode(), eng::EmitterMode::Gravity);
    EXPECT_EQ(shower->getPositionType(), eng::PositionType::Free);
    EXPECT_FALSE(shower->isBlendAdditive());
    ASSERT_NE(shower->getTexture(), nullptr);
    EXPECT_EQ(shower->getTexture()->name(), "Drop.png");
    // A later change of life keeps the rate worked out at initialisation.
    shower->setLife(0.25f);
    // Worked out afresh from the new life the rate would be 1000 / 0.25 = 4000. Code that changes
    // the life and wants a matching rate has to set the rate as well.
    EXPECT_NEAR(shower->getEmissionRate(), 1000 / 0.86f, 1e-2);
}

TEST_F(FxTest, ShowerWithoutACountHoldsTwoThousandParticles) {
    auto shower = ParticleShower::create();
    ASSERT_TRUE(shower);
    EXPECT_EQ(shower->getTotalParticles(), 2000u);
    // The same rule with the default count: 2000 / 0.86 is about 2326 a second.
    EXPECT_NEAR(shower->getEmissionRate(), 2000 / 0.86f, 1e-2);
}

TEST_F(FxTest, BurstPresetScalesOnlyItsSpeedWithTheScreen) {
    // At twice the design size a setting that follows the screen comes out doubled, while one that
    // does not keeps its plain value. The rate is again count over life, 500 / 0.5 = 1000, and the
    // life's variance plays no part in it.
    useScreen(2048, 1536);
    auto burst = ActivityCompleteParticle::createWithTotalParticles(500, "particle_spark.png");
    ASSERT_TRUE(burst);
    expectSettings(*burst, {
                               SETTING(getSpeed(), 280),
                               SETTING(getSpeedVar(), 60),
                               SETTING(getPosVar().x, 10),
                               SETTING(getPosVar().y, 30),
                               SETTING(getDuration(), -1),
                               SETTING(getGravity().y, 0),
                               SETTING(getRadialAccel(), 10),
                               SETTING(getRadialAccelVar(), 0),
                               SETTING(getTangentialAccel(), 0),
                               SETTING(getLife(), 0.5f),
                               SETTING(getLifeVar(), 0.42f),
                               SETTING(getAngle(), 0),
                               SETTING(getAngleVar(), 360),
                               SETTING(getStartSize(), 5),
                               SETTING(getStartSizeVar(), 20),
                               SETTING(getEndSize(), 20),
                               SETTING(getEndSizeVar(), 0),
                               SETTING(getEmissionRate(), 1000),
                               SETTING(getStartSpin(), 0),
                               SETTING(getStartSpinVar(), 45),
                               SETTING(getEndSpin(), 180),
                               SETTING(getEndSpinVar(), 0),
                               SETTING(getStartColor().a, 1),
                               SETTING(getStartColorVar().g, 0.5f),
                               SETTING(getStartColorVar().a, 0.3f),
                               SETTING(getEndColor().a, 0.8f),
                               SETTING(getEndColorVar().g, 0.46f),
                               SETTING(getEndColorVar().a, 1),
                           });
    // This pair is the usual blend for pictures whose colours are already multiplied by their
    // alpha. It is not the additive blend.
    EXPECT_EQ(burst->getBlendFunc(), (eng::BlendFunc{eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha}));
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getTexture()->name(), "particle_spark.png");
}

TEST_F(FxTest, AnEmitterWhosePictureCannotBeReadStillWorks) {
    // An empty result tells the cache that a picture cannot be read, whatever its name. It has to
    // be in place before the emitters ask for their textures.
    eng::TextureCache::instance().setImageProbe([](const std::string&) { return std::optional<eng::ImageInfo>(); });
    auto shower = ParticleShower::createWithTotalParticles(100);
    auto burst = ActivityCompleteParticle::createWithTotalParticles(100, "no_such_picture.png");
    ASSERT_TRUE(shower);
    ASSERT_TRUE(burst);
    EXPECT_EQ(shower->getTexture(), nullptr);
    EXPECT_EQ(burst->getTexture(), nullptr);
    scene->addChild(shower);
    frames(10);
    // A null texture must not stop the simulation: particles are still born and counted in a
    // running scene.
    EXPECT_GT(shower->getParticleCount(), 0u);
    // Both were asked for and missed; forgetting them keeps the harness's check for any other.
    EXPECT_THAT(eng::TextureCache::instance().missingNames(),
                ::testing::ElementsAre("Drop.png", "no_such_picture.png"));
    eng::TextureCache::instance().removeAll();
}

// ---------------------------------------------------------------- switches

class SwitchTest : public FxTest {
protected:
    static GameConf& conf() { return *GameConf::sharedConfigurations(); }

    // Both switches in a menu, each 100 x 100 on a 1024 x 768 screen.
    void addSwitches() {
        // Call this after any setting a test wants the switches to start from, since each one
        // reads its setting when it is made and not later.
        sound = SoundsMenuItem::create("btnSound1.png", "btnSound2.png", kSoundsMenuTypeSound);
        music = SoundsMenuItem::create("btnMusic1.png", "btnMusic2.png", kSoundsMenuTypeMusic);
        sound->setPosition(200, 200);
        music->setPosition(600, 200);
        auto menu = eng::Menu::create({sound, music});
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }
    // Looks at both pictures, so a switch showing both or neither is neither on nor off and fails
    // whichever check is used.
    static bool showsOn(const SoundsMenuItem& item) {
        return item.getNormalImage()->isVisible() && !item.getSelectedImage()->isVisible();
    }
    static bool showsOff(const SoundsMenuItem& item) {
        return !item.getNormalImage()->isVisible() && item.getSelectedImage()->isVisible();
    }
    // Tells a key that was never written from one stored as false, which getBoolForKey alone
    // cannot express. The tests rely on it to show that one switch leaves the other's key
    // untouched.
    static std::optional<bool> stored(const std::string& key) {
        auto& store = eng::UserDefault::instance();
        if (!store.hasKey(key)) return std::nullopt;
        return store.getBoolForKey(key);
    }
    bool audioHas(eng::AudioEvent::Kind kind) const {
        return std::any_of(audio().begin(), audio().end(), [kind](const auto& e) { return e.kind == kind; });
    }

    eng::RefPtr<SoundsMenuItem> sound, music;
};

TEST_F(SwitchTest, ASoundSwitchMadeWhileSoundIsOffShowsOffAndItsFirstTapSwitchesSoundOn) {
    // Changed before the switches are made, so the sound switch starts from off and its first tap
    // has to turn the setting on. A switch that assumed on would turn it off instead.
    conf().soundOn = false;
    addSwitches();
    EXPECT_TRUE(showsOff(*sound));
    EXPECT_TRUE(showsOn(*music));
    tap({200, 200});
    EXPECT_TRUE(showsOn(*sound));
    EXPECT_TRUE(conf().isSoundOn());
    EXPECT_EQ(stored("key_sound"), true);
}

TEST_F(SwitchTest, SwitchingSoundOffStopsEveryEffectAndLeavesTheMusicAlone) {
    addSwitches();
    tap({200, 200});
    EXPECT_TRUE(showsOff(*sound));
    EXPECT_FALSE(conf().isSoundOn());
    EXPECT_EQ(stored("key_sound"), false);
    EXPECT_TRUE(audioHas(eng::AudioEvent::Kind::StopAll));
    EXPECT_TRUE(showsOn(*music));
    EXPECT_TRUE(conf().isMusicOn());
    // No value at all, rather than true: tapping the sound switch must not write the music
    // setting, not even with its current value.
    EXPECT_EQ(stored("key_music"), std::nullopt);
    // With sound off no effect is started and the returned id is 0, so callers can get 0 in normal
    // play.
    EXPECT_EQ(GameConf::playEffectt("sound_ButtonClick.wav"), 0u);
}

TEST_F(SwitchTest, TheMusicSwitchPausesAndThenResumesTheSameTrack) {
    // Music has to be playing before the switch is tapped, or there would be no track to pause and
    // resume.
    GameConf::playBackgroundMusic("sound_MainMenu.wav");
    addSwitches();
    tap({600, 200});
    EXPECT_TRUE(showsOff(*music));
    EXPECT_TRUE(eng::AudioEngine::instance().isMusicPaused());
    EXPECT_EQ(stored("key_music"), false);
    EXPECT_TRUE(showsOn(*sound));
    EXPECT_EQ(stored("key_sound"), std::nullopt);

    tap({600, 200});
    EXPECT_TRUE(showsOn(*music));
    EXPECT_FALSE(eng::AudioEngine::instance().isMusicPaused());
    // The track was asked for as .wav and is reported as .ogg, so names compared with the engine's
    // must use the .ogg ending. The resume event below shows the track was continued and not
    // started again.
    EXPECT_EQ(eng::AudioEngine::instance().currentMusic(), "sound_MainMenu.ogg");
    EXPECT_EQ(stored("key_music"), true);
    EXPECT_TRUE(audioHas(eng::AudioEvent::Kind::ResumeMusic));
}

TEST_F(SwitchTest, ASwitchShowsTheSettingAsItWasWhenItWasMade) {
    addSwitches();
    // Changes the setting behind the switch's back. The picture stays on, so from here the switch
    // and the setting disagree until the switch is tapped.
    conf().setSoundState(false);
    EXPECT_TRUE(showsOn(*sound));
    // Its own tap flips its own copy: from on to off, the setting stays off.
    tap({200, 200});
    EXPECT_TRUE(showsOff(*sound));
    EXPECT_FALSE(conf().isSoundOn());
}

TEST_F(SwitchTest, AnUnknownTypeShowsAndChangesNothing) {
    // 2 is neither the sound nor the music type. Such an item keeps its normal picture and has no
    // setting to flip.
    auto odd = SoundsMenuItem::create("btnSound1.png", "btnSound2.png", 2);
    EXPECT_TRUE(odd->getNormalImage()->isVisible());
    EXPECT_FALSE(odd->getSelectedImage()->isVisible());
    // Called directly, so the item needs no menu, scene or touch for this check.
    odd->activate();
    EXPECT_TRUE(conf().isSoundOn());
    EXPECT_TRUE(conf().isMusicOn());
    // The whole store must be empty, which also rules out a write under some unexpected key.
    EXPECT_TRUE(eng::UserDefault::instance().values().empty());
}

}  // namespace
