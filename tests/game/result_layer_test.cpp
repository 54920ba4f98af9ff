// The result layer in this process, laid over a plain layer: the three
// outcomes, what each does to the game record, the store and the host, and
// the draw of the next stage.
#include <gmock/gmock.h>

#include <cstdlib>
#include <typeinfo>

#include "CaseName.h"
#include "SceneHarness.h"
#include "bridge/HostBridge.h"
#include "menus/MainMenuScene.h"
#include "menus/RateUsDialouge.h"
#include "minigames/Scene1Layer.h"
#include "minigames/Scene2Layer.h"
#include "minigames/Scene3Layer.h"
#include "minigames/Scene4Layer.h"
#include "minigames/Scene5Layer.h"
#include "minigames/Scene6Layer.h"
#include "minigames/Scene7Layer.h"
#include "minigames/Scene8Layer.h"
#include "minigames/StageTable.h"
#include "round/Rand48.h"
#include "stages/ResultLayer.h"
#include "state/GameConf.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Tests press buttons by place, through tap(), so these points must follow the layout of the
// result screen. Next belongs to a failure; replay and home belong to a game over.
constexpr eng::Vec2 kNextButton{815, 640};
constexpr eng::Vec2 kReplayButton{365, 40};
constexpr eng::Vec2 kHomeButton{715, 40};
constexpr eng::Vec2 kRateNowButton{404, 250};
constexpr eng::Vec2 kRateLaterButton{630, 250};

// The stage numbers a fresh draw gives at this second, as the result layer draws them.
int draw(long seconds, int last) {
    // One generator serves the whole draw, and a repeat takes its following number, since seeding
    // again in the same second would give the same number for ever. The remainder plus one lies in
    // 1..8, so a last of 0 matches nothing and the first number stands.
    Rand48 draws(seconds);
    int n = int(draws.next() % 8) + 1;
    while (n == last) n = int(draws.next() % 8) + 1;
    return n;
}

// The layer picks its outcome from the game record, so each test writes prefs() first and calls
// show() afterwards. The helpers look through the children of result, so they need show() to have
// run.
class ResultTest : public SceneHarness {
protected:
    void SetUp() override {
        SceneHarness::SetUp();
        auto scene = eng::Scene::create();
        stage = eng::Layer::create();
        scene->addChild(stage);
        run(scene);
    }
    ResultLayer* show() {
        // The record is read and changed while the layer is being made ready, so the outcome is
        // settled when this returns. The stage has the layer as its child, and result is a bare
        // pointer to the newest one, as some tests show more than one.
        auto layer = ResultLayer::create();
        stage->addChild(layer, 1000);
        layer->createUI();
        result = layer.get();
        return result;
    }
    bool shown(const std::string& image) const { return sprite(result, image)->isVisible(); }
    std::vector<bool> tissuesShown() const {
        std::vector<bool> out;
        for (eng::Sprite* s : sprites(result, "result_tissue1.png")) out.push_back(s->isVisible());
        return out;
    }
    std::vector<bool> slotsShown() const {
        std::vector<bool> out;
        for (eng::Sprite* s : sprites(result, "result_tissue2.png")) out.push_back(s->isVisible());
        return out;
    }
    eng::LabelTTF* label(int z) const {
        for (const auto& child : result->getChildren())
            if (auto* l = dynamic_cast<eng::LabelTTF*>(child.get()); l && l->getZOrder() == z) return l;
        return nullptr;
    }
    eng::LabelTTF* scoreLabel() const { return label(1000000); }
    // The game-over screen's label of the game just ended: the one beside the best score.
    eng::LabelTTF* finalScoreLabel() const {
        // Found by elimination: the label that is neither the best score, the stage score nor the
        // badge is taken. Another label added to the result layer must be ruled out here too, or
        // it may be returned instead.
        eng::LabelTTF* best = label(1000);
        for (const auto& child : result->getChildren())
            if (auto* l = dynamic_cast<eng::LabelTTF*>(child.get());
                l && l != best && l != scoreLabel() && l->getString() != "New best!")
                return l;
        return nullptr;
    }
    // The menu holding the button with this tag, or null.
    eng::Menu* menuWith(int tag) const {
        for (const auto& child : result->getChildren())
            if (auto* m = dynamic_cast<eng::Menu*>(child.get()); m && m->getChildByTag(tag)) return m;
        return nullptr;
    }
    RateUsDialouge* rateUs() const { return find<RateUsDialouge>(result); }
    // Steps one frame at a time until the running scene changes; the frames it took.
    int framesUntilSceneChanges() {
        // A change is seen as a different scene pointer. The count stops at 1000 so that a screen
        // waiting for the player cannot hang the test; a return of 1000 is therefore read as no
        // change.
        eng::Scene* before = runningScene();
        int n = 0;
        while (runningScene() == before && n < 1000) {
            frames(1);
            ++n;
        }
        return n;
    }
    std::size_t flushes() const { return eng::UserDefault::instance().flushCount(); }

    eng::RefPtr<eng::Layer> stage;
    ResultLayer* result = nullptr;
};

TEST_F(ResultTest, SuccessShowsTheScoreAndTheLivesThenDrawsTheNextStageAfterTwoAndAHalfSeconds) {
    prefs().lives = 2;
    prefs().score = 4;
    // This flag chooses success over failure. Showing the result uses it up, so it is expected to
    // be false again below.
    prefs().lastStageWon = true;
    show();
    EXPECT_TRUE(shown("result_ok.png"));
    EXPECT_FALSE(shown("result_failed.png"));
    EXPECT_FALSE(shown("result_gameOver.png"));
    EXPECT_FALSE(shown("result_toilet.png"));
    EXPECT_FALSE(shown("result_highScoreTxt.png"));
    ASSERT_NE(scoreLabel(), nullptr);
    EXPECT_TRUE(scoreLabel()->isVisible());
    EXPECT_EQ(scoreLabel()->getString(), " 4");
    EXPECT_EQ(scoreLabel()->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(scoreLabel()->getScaleX(), 5);
    // Two lives light two tissues over three slots: the slots stop at the three lives of a new
    // game, though there are five sprites of each kind.
    EXPECT_THAT(tissuesShown(), ElementsAre(true, true, false, false, false));
    EXPECT_THAT(slotsShown(), ElementsAre(true, true, true, false, false));
    EXPECT_FALSE(menuWith(4)->isVisible());
    EXPECT_FALSE(prefs().lastStageWon);
    EXPECT_THAT(effects(), ElementsAre("sound_Completed.ogg"));
    eng::Scene* before = runningScene();
    seconds(0.3);
    EXPECT_FLOAT_EQ(scoreLabel()->getScaleX(), 1);  // shrunk into place
    EXPECT_THAT(tissuesShown(), ElementsAre(true, true, false, false, false));
    // 0.3 s has gone by, so this ends 0.1 s before the delay runs out, with the same scene and no
    // number drawn. The next 0.2 s end 0.1 s past it, when both must have changed.
    seconds(ResultLayer::kNextStageDelay - 0.4);
    EXPECT_EQ(runningScene(), before);
    EXPECT_EQ(prefs().lastSceneNumber, 0);
    seconds(0.2);
    EXPECT_NE(runningScene(), before);
    EXPECT_NE(prefs().lastSceneNumber, 0);
    EXPECT_THAT(hostMethods(), IsEmpty());
}

TEST_F(ResultTest, FailureShowsTheLivesBeforeTheLossThenTakesOneAway) {
    // The record already holds the count after the loss, so 1 here means two tissues at first and
    // one after kShowLivesDelay. The checks stand 0.1 s on either side of that delay.
    prefs().lives = 1;
    show();
    EXPECT_TRUE(shown("result_failed.png"));
    EXPECT_FALSE(shown("result_ok.png"));
    EXPECT_FALSE(shown("result_gameOver.png"));
    EXPECT_TRUE(shown("result_toilet.png"));
    EXPECT_FALSE(scoreLabel()->isVisible());
    EXPECT_TRUE(menuWith(4)->isVisible());
    EXPECT_THAT(tissuesShown(), ElementsAre(true, true, false, false, false));
    EXPECT_THAT(effects(), ElementsAre("sound_Failed.ogg"));
    seconds(ResultLayer::kShowLivesDelay - 0.1);
    EXPECT_THAT(tissuesShown(), ElementsAre(true, true, false, false, false));
    seconds(0.2);
    EXPECT_THAT(tissuesShown(), ElementsAre(true, false, false, false, false));
    EXPECT_EQ(prefs().resultCount, 1);
    EXPECT_EQ(framesUntilSceneChanges(), 1000) << "a failure waits for the next button";
}

TEST_F(ResultTest, TheNextButtonStartsADrawnStageOnTheFollowingFrame) {
    prefs().lives = 2;
    show();
    tap(kNextButton);
    EXPECT_FALSE(menuWith(4)->isVisible());
    EXPECT_THAT(effects(), ElementsAre("sound_Failed.ogg", "sound_ButtonClick.ogg"));
    // Read before the next frame, because the scene changes on that frame and the expected number
    // depends on the second in which it is drawn.
    long now = long(eng::time(nullptr));
    EXPECT_EQ(framesUntilSceneChanges(), 1);
    EXPECT_EQ(prefs().lastSceneNumber, draw(now, 0));
    // The hidden button takes no more taps.
    EXPECT_EQ(effectCount("sound_ButtonClick.ogg"), 1);
}

struct Interstitial {
    const char* name;
    int resultCountBefore;
    bool sent;
};

class SecondFailure : public ResultTest, public ::testing::WithParamInterface<Interstitial> {};

// Lives are left and no win is set, so each case is a failure. The count goes up first and the
// request is sent when it becomes exactly 2: a start of 1 sends it, while going from 7 to 8 shows
// that it does not come back on later even counts.
TEST_P(SecondFailure, IsTheOnlyOneThatRequestsTheInterstitial) {
    prefs().lives = 2;
    prefs().resultCount = GetParam().resultCountBefore;
    show();
    EXPECT_EQ(prefs().resultCount, GetParam().resultCountBefore + 1);
    if (GetParam().sent) {
        EXPECT_THAT(hostMethods(), ElementsAre("showAdMobInterstitial"));
    } else {
        EXPECT_THAT(hostMethods(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, SecondFailure,
                         ::testing::Values(Interstitial{"FirstResult", 0, false}, Interstitial{"SecondResult", 1, true},
                                           Interstitial{"ThirdResult", 2, false},
                                           Interstitial{"EighthResult", 7, false}),
                         CaseName());

TEST_F(ResultTest, GameOverResetsTheGameAndCountsNoFailure) {
    // No lives and no win make a game over. The fields below get values unlike those of a new
    // game, so a reset that was left out would show.
    prefs().lives = 0;
    prefs().score = 4;
    prefs().highScore = 9;
    // The count stands at 1, so if this end were counted as a failure it would reach 2 and the
    // host would be asked for the AdMob interstitial as well.
    prefs().resultCount = 1;
    prefs().lastSceneNumber = 5;
    for (bool& won : prefs().wonLastTime) won = true;
    show();
    EXPECT_EQ(prefs().lives, 3);
    EXPECT_EQ(prefs().score, 0);
    EXPECT_EQ(prefs().highScore, 9);
    EXPECT_EQ(prefs().lastSceneNumber, 0);
    EXPECT_FALSE(prefs().lastStageWon);
    EXPECT_THAT(prefs().wonLastTime, ::testing::Each(false));
    EXPECT_EQ(prefs().resultCount, 1);
    EXPECT_THAT(hostMethods(), ElementsAre("showChartBoostInterstitial"));
    EXPECT_THAT(musicStarted(), ElementsAre("sound_GameOver.ogg"));
    EXPECT_THAT(effects(), IsEmpty());

    EXPECT_TRUE(shown("result_gameOver.png"));
    EXPECT_TRUE(shown("result_highScoreTxt.png"));
    EXPECT_TRUE(shown("result_toilet.png"));
    EXPECT_FALSE(shown("result_ok.png"));
    EXPECT_FALSE(shown("result_failed.png"));
    EXPECT_FALSE(scoreLabel()->isVisible());
    EXPECT_THAT(tissuesShown(), ::testing::Each(false));
    EXPECT_THAT(slotsShown(), ::testing::Each(false));
    ASSERT_NE(label(1000), nullptr);
    EXPECT_EQ(label(1000)->getString(), "9");
    // This game's score, read before it went back to 0, on the best score's line
    // and clear of its caption.
    eng::LabelTTF* gameScore = finalScoreLabel();
    ASSERT_NE(gameScore, nullptr);
    EXPECT_EQ(gameScore->getString(), "4");
    EXPECT_TRUE(gameScore->isVisible());
    EXPECT_FLOAT_EQ(gameScore->getPosition().y, label(1000)->getPosition().y);
    EXPECT_LT(gameScore->boundingBox().getMaxX(), sprite(result, "result_highScoreTxt.png")->boundingBox().getMinX());
    EXPECT_NE(menuWith(1), nullptr);
    EXPECT_EQ(menuWith(1), menuWith(2));
    EXPECT_FALSE(menuWith(4)->isVisible());
    // Lives are back to three before anything is shown: no lives appear later.
    seconds(1);
    EXPECT_THAT(tissuesShown(), ::testing::Each(false));
}

struct HighScoreCase {
    const char* name;
    int score, highScore;
    int highScoreAfter;
    bool saved;
};

class HighScores : public ResultTest, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(HighScores, OnlyABetterScoreIsSavedAndAtOnce) {
    const HighScoreCase c = GetParam();
    prefs().lives = 0;
    prefs().score = c.score;
    prefs().highScore = c.highScore;
    // A rated app gets no rating dialog, so this screen holds only the scores. The flush count is
    // taken after this and right before show(), so the difference covers nothing else.
    GameConf::sharedConfigurations()->appRated = true;
    std::size_t before = flushes();
    show();
    EXPECT_EQ(prefs().highScore, c.highScoreAfter);
    EXPECT_EQ(label(1000)->getString(), std::to_string(c.highScoreAfter));
    ASSERT_NE(finalScoreLabel(), nullptr);
    EXPECT_EQ(finalScoreLabel()->getString(), std::to_string(c.score));
    EXPECT_EQ(flushes() - before, c.saved ? 1u : 0u);
    EXPECT_EQ(eng::UserDefault::instance().hasKey("highScore"), c.saved);
    // The fallback of -1 cannot be a score here, so it tells a key that was never written from a
    // stored 0, as in the case with no points.
    EXPECT_EQ(eng::UserDefault::instance().getIntegerForKey("highScore", -1), c.saved ? c.highScoreAfter : -1);

    // A new high score is celebrated: "New best!" pops up a moment later with a jingle.
    eng::LabelTTF* badge = nullptr;
    for (const auto& child : result->getChildren())
        if (auto* l = dynamic_cast<eng::LabelTTF*>(child.get()); l && l->getString() == "New best!") badge = l;
    ASSERT_EQ(badge != nullptr, c.saved);
    EXPECT_THAT(effects(), IsEmpty());
    seconds(1);
    EXPECT_EQ(effects(), c.saved ? std::vector<std::string>{"sound_Completed.ogg"} : std::vector<std::string>{});
    if (badge) {
        EXPECT_GT(badge->getScaleX(), 0.8f);
    }
}

// The comparison is strict: 5 against a best of 5 saves nothing, nor does 0 against 0, while 1
// against 0 does.
INSTANTIATE_TEST_SUITE_P(Scores, HighScores,
                         ::testing::Values(HighScoreCase{"Better", 7, 5, 7, true},
                                           HighScoreCase{"Equal", 5, 5, 5, false},
                                           HighScoreCase{"Worse", 3, 5, 5, false},
                                           HighScoreCase{"FirstPoint", 1, 0, 1, true},
                                           HighScoreCase{"NoPoints", 0, 0, 0, false}),
                         CaseName());

class RatingOffer : public ResultTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RatingOffer, AtGameOverOnlyWhileTheAppIsNotRated) {
    const bool rated = GetParam();
    GameConf::sharedConfigurations()->appRated = rated;
    prefs().lives = 0;
    show();
    if (rated) {
        EXPECT_EQ(rateUs(), nullptr);
    } else {
        ASSERT_NE(rateUs(), nullptr);
        EXPECT_EQ(rateUs()->getZOrder(), 12800);
    }
}

INSTANTIATE_TEST_SUITE_P(Rated, RatingOffer, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& rated) {
    return rated.param ? "Rated" : "NotRated";
});

TEST_F(ResultTest, TheRateUsDialogHoldsBackReplayAndHomeUntilItIsAnswered) {
    prefs().lives = 0;
    show();
    frames(1);
    // Both taps land on the buttons' places while the dialog is open. No scene change in 1000
    // frames shows they were neither obeyed nor kept for later; the same tap on home works once
    // the dialog has gone.
    tap(kHomeButton);
    tap(kReplayButton);
    EXPECT_EQ(framesUntilSceneChanges(), 1000);
    tap(kRateLaterButton);
    EXPECT_EQ(rateUs(), nullptr);
    EXPECT_FALSE(GameConf::sharedConfigurations()->isAppRated());
    EXPECT_THAT(hostMethods(), ElementsAre("showChartBoostInterstitial"));
    tap(kHomeButton);
    EXPECT_NE(runningLayerAs<MainMenuScene>(), nullptr);
}

TEST_F(ResultTest, RateNowAtGameOverOpensTheStoreAndMarksTheAppRated) {
    prefs().lives = 0;
    show();
    frames(1);
    tap(kRateNowButton);
    EXPECT_EQ(rateUs(), nullptr);
    // The interstitial request comes from showing the game over and the URL from the tap, hence
    // this order. The rating is then checked in the shared object and in the stored key, as the
    // object alone would not show that it was saved.
    EXPECT_THAT(hostMethods(), ElementsAre("showChartBoostInterstitial", "openUrl"));
    EXPECT_TRUE(GameConf::sharedConfigurations()->isAppRated());
    EXPECT_TRUE(eng::UserDefault::instance().getBoolForKey("APP_RATE_STATUS"));
}

struct ButtonCase {
    const char* name;
    eng::Vec2 button;
    const std::type_info& scene;
};

class GameOverButtons : public ResultTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GameOverButtons, ClickAndReplaceTheScene) {
    // Without this the rating dialog would open and hold back both buttons.
    GameConf::sharedConfigurations()->appRated = true;
    prefs().lives = 0;
    show();
    tap(GetParam().button);
    EXPECT_THAT(effects(), ElementsAre("sound_ButtonClick.ogg"));
    eng::Node* layer = runningLayer();
    ASSERT_NE(layer, nullptr);
    // typeid on the dereferenced pointer gives the layer's actual class, not Node. The test steps
    // no frames after the tap: these buttons replace the scene at once, whereas the next button
    // takes one more frame.
    EXPECT_EQ(typeid(*layer), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameOverButtons,
                         ::testing::Values(ButtonCase{"Replay", kReplayButton, typeid(Scene1Layer)},
                                           ButtonCase{"Home", kHomeButton, typeid(MainMenuScene)}),
                         CaseName());

TEST_F(ResultTest, NumbersMapToTheirStages) {
    // Number n is found at n - 1, and the numbers do not follow the class names: 3 gives
    // Scene4Layer and 8 gives Scene3Layer.
    const std::type_info* stages[] = {&typeid(Scene1Layer), &typeid(Scene2Layer), &typeid(Scene4Layer),
                                      &typeid(Scene5Layer), &typeid(Scene6Layer), &typeid(Scene7Layer),
                                      &typeid(Scene8Layer), &typeid(Scene3Layer)};
    for (int n = 1; n <= 8; ++n) {
        auto scene = stageSceneForNumber(n);
        ASSERT_TRUE(scene) << n;
        ASSERT_FALSE(scene->getChildren().empty()) << n;
        eng::Node* layer = scene->getChildren().front().get();
        EXPECT_EQ(typeid(*layer), *stages[n - 1]) << n;
    }
    EXPECT_FALSE(stageSceneForNumber(0));
    EXPECT_FALSE(stageSceneForNumber(9));
}

// Each second's first draw is made the number last drawn: the redraw must step
// past it, without seeding again.
TEST_F(ResultTest, TheDrawNeverRepeatsTheLastNumber) {
    for (long second = 1700000000; second < 1700000005; ++second) {
        int first = int(Rand48(second).next() % 8) + 1;
        // Half a second past the whole one, so the expected number comes out only if the fraction
        // is dropped before seeding.
        eng::Clock::instance().set(double(second) + 0.5);
        prefs().lastSceneNumber = first;
        show()->startNewScene();
        EXPECT_EQ(prefs().lastSceneNumber, draw(second, first)) << second;
        EXPECT_NE(prefs().lastSceneNumber, first) << second;
    }
}

TEST_F(ResultTest, TwoDrawsInTheSameSecondGiveTheSameSequence) {
    eng::Clock::instance().set(1700000123.25);
    show()->startNewScene();
    int first = prefs().lastSceneNumber;
    // The first draw left its number behind, which would be ruled out in the second. Clearing it
    // gives both draws the same start; .25 and .75 lie in the same second, so they must agree.
    prefs().lastSceneNumber = 0;
    eng::Clock::instance().set(1700000123.75);
    show()->startNewScene();
    EXPECT_EQ(prefs().lastSceneNumber, first);
    EXPECT_EQ(first, draw(1700000123, 0));
}

}  // namespace
