// The hand-washing stage in this process: rubbing under the tap, the dirt
// fading tick by tick, the two thresholds, and the tap's water and sounds.
#include <gmock/gmock.h>

#include "CaseName.h"
#include "SceneHarness.h"
#include "fx/ParticleShower.h"
#include "minigames/Scene1Layer.h"
#include "pace/Pace.h"
#include "stages/ResultLayer.h"

using ::testing::ElementsAre;

namespace {

// At normal pace the timer starts on the 96th frame of the scene: the tap test finds no shower
// after 95 frames and one after the next.
constexpr int kIntroFrames = 96;
constexpr const char* kHandWash = "sound_HandWash.ogg";
constexpr const char* kShower = "sound_Shower.ogg";
constexpr const char* kSuccess = "sound_Success.ogg";
// The hands (300 x 200) start at (512, 214): x 362..662, y 114..314.
constexpr eng::Vec2 kInTheArea{500, 250};
// x 640 lies inside the picture's 362..662, so a touch here is on the hands, yet a move here does
// not start the rubbing.
constexpr eng::Vec2 kOnTheHandsRightOfTheArea{640, 250};
constexpr eng::Vec2 kOffTheHands{900, 600};

class HandWashTest : public SceneHarness {
protected:
    // The picture sizes given here decide which points lie on the hands, so the points above hold
    // only for 300 x 200.
    HandWashTest() : SceneHarness({{"sc1_hands.png", {300, 200}}, {"sc1_handDust.png", {300, 200}}}) {}
    void TearDown() override {
        // Some Thresholds cases switch to the relaxed pace; putting it back keeps the next test in
        // the process from running at that pace.
        setPace(Pace::Normal);
        SceneHarness::TearDown();
    }

    void start(bool harder = false) {
        // Set before the scene runs, because a win last time raises the rubbing needed from 11
        // ticks to 21.
        prefs().wonLastTime[0] = harder;
        stage = runScene<Scene1Layer>();
        hands = sprite(stage.get(), "sc1_hands.png");
        dust = sprite(stage.get(), "sc1_handDust.png");
    }
    void startAndSkipIntro(bool harder = false) {
        start(harder);
        frames(kIntroFrames * paceStretch());  // the relaxed opening waits as long again
    }
    // Finger down in the washing area and one move there: rubbing from now on.
    void startRubbing() {
        down(kInTheArea);
        move(kInTheArea);
    }
    void untilTick(int k) {
        // The guard ends the wait after 400 frames, so a stage that no longer ticks fails the
        // check below instead of hanging. A tick already past k fails too, as the loop then does
        // nothing. The assertion leaves only this helper; the calling test runs on.
        for (int guard = 0; stage->tickCount() < k && guard < 400; ++guard) frames(1);
        ASSERT_EQ(stage->tickCount(), k);
    }
    ResultLayer* result() const { return find<ResultLayer>(stage.get()); }
    void untilResult() {
        for (int guard = 0; !result() && guard < 600; ++guard) frames(1);
        ASSERT_NE(result(), nullptr);
    }

    // Held here too, so that it outlives its scene when the next stage replaces it.
    eng::RefPtr<Scene1Layer> stage;
    eng::Sprite* hands = nullptr;
    eng::Sprite* dust = nullptr;
};

struct RubbingCase {
    const char* name;
    bool harder;
    int rubbingTicks;
    bool wins;
    // Each rubbing tick takes 19 from 255: 10 ticks leave 255 - 190 = 65 and 11 leave 46. After 20
    // the result would be below zero and is held at 0.
    int dustOpacity;  // right after the last rubbing tick
    Pace pace = Pace::Normal;
};

class Thresholds : public HandWashTest, public ::testing::WithParamInterface<RubbingCase> {};

// One move, then a resting finger: every tick until the finger lifts is rubbing.
TEST_P(Thresholds, ElevenRubbingTicksWinOrTwentyOneAfterAWin) {
    const RubbingCase c = GetParam();
    setPace(c.pace);
    startAndSkipIntro(c.harder);
    startRubbing();
    untilTick(c.rubbingTicks);
    // Lifting the finger freezes the rubbing time, so a losing case stays at 10 or 20 while the
    // ticks run on to the time-out.
    up(kInTheArea);
    EXPECT_EQ(stage->rubbingTime(), c.rubbingTicks);
    EXPECT_EQ(dust->getOpacity(), c.dustOpacity);
    untilResult();
    EXPECT_EQ(effectCount(kSuccess), c.wins ? 1 : 0);
    EXPECT_EQ(prefs().score, c.wins ? 1 : 0);
    EXPECT_EQ(prefs().lives, c.wins ? 3 : 2);
    // The flag follows the latest result in both directions: the harder case with 20 ticks starts
    // with it set and must end with it cleared.
    EXPECT_EQ(prefs().wonLastTime[0], c.wins);
    // A win stops the ticks where it happened, for example at 11. A loss uses up all of them: 30
    // at normal pace, 60 when relaxed. The relaxed pace thus gives more time but asks for the same
    // amount of rubbing.
    EXPECT_EQ(stage->tickCount(), c.wins ? c.rubbingTicks : 30 * (c.pace == Pace::Relaxed ? 2 : 1));
}

INSTANTIATE_TEST_SUITE_P(HandWashing, Thresholds,
                         ::testing::Values(RubbingCase{"Ordinary10Ticks", false, 10, false, 65},
                                           RubbingCase{"Ordinary11Ticks", false, 11, true, 46},
                                           RubbingCase{"Harder20Ticks", true, 20, false, 0},
                                           RubbingCase{"Harder21Ticks", true, 21, true, 0},
                                           RubbingCase{"Relaxed10Ticks", false, 10, false, 65, Pace::Relaxed},
                                           RubbingCase{"Relaxed11Ticks", false, 11, true, 46, Pace::Relaxed},
                                           RubbingCase{"RelaxedHarder20Ticks", true, 20, false, 0, Pace::Relaxed},
                                           RubbingCase{"RelaxedHarder21Ticks", true, 21, true, 0, Pace::Relaxed}),
                         CaseName());

TEST_F(HandWashTest, TheDirtFadesInStepsOfNineteenAndIsGoneOnTheFourteenthTick) {
    // The harder stage is needed here: an ordinary one would be won on tick 11, before the dirt is
    // gone.
    startAndSkipIntro(true);
    startRubbing();
    // 12 ticks take 228 and leave 27, and 13 take 247 and leave 8. The 14th would take 266 in all,
    // so the opacity stops at 0 and stays there on tick 15.
    const std::pair<int, int> steps[] = {{1, 236}, {2, 217}, {12, 27}, {13, 8}, {14, 0}, {15, 0}};
    for (auto [tick, opacity] : steps) {
        untilTick(tick);
        EXPECT_EQ(dust->getOpacity(), opacity) << "tick " << tick;
    }
}

TEST_F(HandWashTest, SlidingOffTheHandsStopsTheRubbingAtOnceAndSlidingBackIsSilent) {
    startAndSkipIntro();
    startRubbing();
    untilTick(2);
    move(kOffTheHands);
    EXPECT_FALSE(stage->isRubbing());
    // Ticks 3 and 4 pass with the finger off the hands, so the rubbing time stays at 2; tick 5,
    // after sliding back, makes it 3.
    untilTick(4);
    EXPECT_EQ(stage->rubbingTime(), 2);
    int handWashes = effectCount(kHandWash);
    move(kInTheArea);
    EXPECT_TRUE(stage->isRubbing());
    EXPECT_EQ(effectCount(kHandWash), handWashes);
    untilTick(5);
    EXPECT_EQ(stage->rubbingTime(), 3);
}

// The sound depends on where the touch began, the rubbing on where the finger moves, so this touch
// counts all three ticks without a sound.
TEST_F(HandWashTest, ATouchThatBeganOffTheHandsRubsSilently) {
    startAndSkipIntro();
    down(kOffTheHands);
    move(kInTheArea);
    untilTick(3);
    EXPECT_EQ(stage->rubbingTime(), 3);
    EXPECT_EQ(effectCount(kHandWash), 0);
    EXPECT_TRUE(near(hands->getPosition(), kInTheArea));
}

TEST_F(HandWashTest, OnTheHandsButOutsideTheAreaNothingChanges) {
    startAndSkipIntro();
    // Not yet rubbing: a move outside the area does not start it.
    down(kOnTheHandsRightOfTheArea);
    move(kOnTheHandsRightOfTheArea);
    EXPECT_FALSE(stage->isRubbing());
    EXPECT_TRUE(near(hands->getPosition(), {512, 214}));
    // Rubbing, with the hands moved up to y 300 (now y 200..400): a move on
    // them above y 380 keeps both the hands and the rubbing.
    move({500, 300});
    ASSERT_TRUE(stage->isRubbing());
    move({500, 390});
    EXPECT_TRUE(stage->isRubbing());
    EXPECT_TRUE(near(hands->getPosition(), {500, 300}));
}

TEST_F(HandWashTest, TheDirtFollowsTheHandsOnceRubbingStarts) {
    start();
    // The dirt starts 4 points below the hands' centre; from the first rubbing move both take the
    // finger's position.
    EXPECT_TRUE(near(dust->getPosition(), {512, 210}));
    EXPECT_TRUE(near(hands->getPosition(), {512, 214}));
    frames(kIntroFrames);
    startRubbing();
    move({450, 200});
    EXPECT_TRUE(near(hands->getPosition(), {450, 200}));
    EXPECT_TRUE(near(dust->getPosition(), {450, 200}));
}

TEST_F(HandWashTest, TheWashingSoundRepeatsWhileTheFingerIsDownAndStopsWithIt) {
    startAndSkipIntro();
    down(kInTheArea);
    // The extra 0.1 s leaves room for the play due at 2 s to happen before the count.
    seconds(2.1);
    EXPECT_EQ(effectCount(kHandWash), 3);  // at once, after 1 s and after 2 s
    up(kInTheArea);
    EXPECT_FALSE(stage->isRubbing());
    EXPECT_TRUE(stopped(ids(kHandWash).back()));
    seconds(2);
    EXPECT_EQ(effectCount(kHandWash), 3);
}

TEST_F(HandWashTest, TouchesDuringTheIntroAreIgnored) {
    start();
    // 30 of the 96 intro frames have passed, so the whole touch, lifting included, falls before
    // the timer starts.
    frames(30);
    down(kInTheArea);
    move({450, 200});
    up({450, 200});
    EXPECT_EQ(effectCount(kHandWash), 0);
    EXPECT_TRUE(near(hands->getPosition(), {512, 214}));
}

TEST_F(HandWashTest, TheTapRunsFromTheTimerStartUntilTheStageEnds) {
    start();
    EXPECT_THAT(musicStarted(), ElementsAre("sound_GamePlay.ogg"));
    frames(kIntroFrames - 1);
    EXPECT_EQ(find<ParticleShower>(stage.get()), nullptr);
    EXPECT_EQ(effectCount(kShower), 0);
    frames(1);
    auto* shower = find<ParticleShower>(stage.get());
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->getZOrder(), 3);
    EXPECT_TRUE(near(shower->getPosition(), {440, 575}));
    EXPECT_FLOAT_EQ(shower->getGravity().y, -1400);
    EXPECT_FLOAT_EQ(shower->getLife(), 0.25f);
    EXPECT_NEAR(shower->getEmissionRate(), 1000 / 0.86f, 1e-2);
    // Plays at 0, 0.5 and 1 s make three; the extra 0.05 s keeps the third from falling on the
    // edge.
    seconds(1.05);
    EXPECT_EQ(effectCount(kShower), 3);  // every 0.5 s

    untilResult();  // the time-out
    unsigned last = ids(kShower).back();
    EXPECT_TRUE(stopped(last));
    // At one play every 0.5 s, two seconds would bring several new ids if the repeat were still
    // running.
    seconds(2);
    EXPECT_EQ(ids(kShower).back(), last);
}

TEST_F(HandWashTest, AWinStopsTheTapWhenTheResultComes) {
    startAndSkipIntro();
    startRubbing();
    untilTick(11);
    up(kInTheArea);
    // The success sound is already there on the winning tick, before the wait for the result,
    // which is when the tap must have stopped.
    EXPECT_EQ(effectCount(kSuccess), 1);
    untilResult();
    unsigned last = ids(kShower).back();
    EXPECT_TRUE(stopped(last));
    seconds(1);
    EXPECT_EQ(ids(kShower).back(), last);
}

}  // namespace
