// The soak's checks must catch the faults they are there for: each broken
// invariant below makes them fail, with a message that says what broke, and
// a game that keeps its rules passes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Scenario.h"
#include "Screen.h"
#include "SoakChecks.h"
#include "app/GameReset.h"
#include "eng/Engine.h"
#include "state/GamePrefs.h"

using ::testing::HasSubstr;
using ::testing::Optional;

namespace {

// Each test starts from a freshly reset engine and game with a high score of 0 in its own store
// file, breaks at most one rule, and reads the verdict from checks.failure(), which stays nullopt
// while nothing is wrong.
class SoakChecksTest : public ::testing::Test {
protected:
    // The store's path is set before saveHighScore flushes, so the write lands in the test's
    // temporary folder. The scene gets one child, which ActionsOfTheScenesOwnNodesPass relies on.
    void SetUp() override {
        eng::resetEngine();
        resetGame();
        eng::setLogSink({});
        eng::UserDefault::instance().setFilePath(store);
        saveHighScore(0);
        checks.gameLaunched();
        scene = eng::Scene::create();
        scene->addChild(eng::Node::create());
    }
    // Runs while the members are still alive: the scene is released only with the fixture, after
    // both resets.
    void TearDown() override {
        resetGame();
        eng::resetEngine();
    }
    static GamePrefs& prefs() { return *GamePrefs::instace(); }
    // Keeps memory and file in step; a test that wants them to differ sets prefs().highScore
    // alone. A failed ASSERT_TRUE leaves only this helper, not the calling test.
    void saveHighScore(int score) {
        prefs().highScore = score;
        eng::UserDefault::instance().setIntegerForKey("highScore", score);
        ASSERT_TRUE(eng::UserDefault::instance().flush());
    }
    // One result as the game records it, then the checks' look at it.
    void result(bool won, bool gameOver) {
        // A game over wins over `won` and starts the next game's counts at once. It saves no high
        // score, so the caller must do that first.
        if (gameOver) {
            prefs().lives = 3;
            prefs().score = 0;
        } else if (won) {
            ++prefs().score;
        } else {
            --prefs().lives;
        }
        checks.resultShown(won, gameOver);
    }

    // Declared before `store`, which is built from it: members are initialised in this order.
    TempDir dir;
    std::string store = dir.file("store.json");
    SoakChecks checks;
    eng::RefPtr<eng::Scene> scene;
};

// Two wins bring the score to 2 and two losses bring the lives from 3 to 1; the third loss ends
// the game with the best of 2 already saved. The win after it makes a score of 1, below the best,
// and must still pass.
TEST_F(SoakChecksTest, AGameThatKeepsItsRulesPasses) {
    result(true, false);
    result(true, false);
    result(false, false);
    result(false, false);
    saveHighScore(2);  // the game over saves the game's best
    result(false, true);
    result(true, false);
    checks.sceneStarted(Screen(scene.get()), "stage 1");
    // The same name again, so that this start is compared with the first one.
    checks.sceneStarted(Screen(scene.get()), "stage 1");
    EXPECT_EQ(checks.failure(), std::nullopt);
}

TEST_F(SoakChecksTest, AScoreThatDoesNotCountTheWinsFails) {
    result(true, false);
    prefs().score = 5;
    // Calls the checks directly, as result() would raise the 5 to 6. The expected 2 is the win
    // before plus this one.
    checks.resultShown(true, false);
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("the score is 5, expected 2")));
}

// The loss is reported without result(), so the lives stay at 3 where 3 - 1 = 2 is due.
TEST_F(SoakChecksTest, ALossThatCostsNoLifeFails) {
    checks.resultShown(false, false);
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("lives is 3, expected 2")));
}

// The same wins and losses as in the passing game, less its saveHighScore(2): the 0 from SetUp is
// still the saved best.
TEST_F(SoakChecksTest, AGameOverThatForgetsTheBestScoreFails) {
    result(true, false);
    result(true, false);
    result(false, false);
    result(false, false);
    result(false, true);  // the score of 2 was never saved
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("the high score after a game over is 0, expected 2")));
}

TEST_F(SoakChecksTest, AHighScoreThatGoesDownFails) {
    saveHighScore(7);
    // Lets the checks see the 7; without a look between the two saves there would be no fall to
    // notice. Both saves reach the file, so memory and store agree throughout.
    result(true, false);
    saveHighScore(3);
    result(true, false);
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("the high score went down from 7 to 3")));
}

TEST_F(SoakChecksTest, AHighScoreTheStoreFileDoesNotHoldFails) {
    prefs().highScore = 4;  // in memory only
    result(true, false);
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("\"highScore\" in the store file is 0, expected 4")));
}

TEST_F(SoakChecksTest, AStoreFileThatCannotBeReadFails) {
    // A JSON object cut off after its key, in place of the whole store.
    writeTextFile(store, "{\"highScore\": ");
    result(true, false);
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("cannot be read")));
}

TEST_F(SoakChecksTest, AMissingPictureFails) {
    // The temporary folder holds no pictures, so the lookup must miss. The sprite itself is
    // dropped at once; the miss is still reported at the next scene start.
    eng::TextureCache::instance().setSearchPath(dir.path());
    eng::Sprite::create("sc9_nothing.png");
    checks.sceneStarted(Screen(scene.get()), "the menu");
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("pictures missing: sc9_nothing.png")));
}

TEST_F(SoakChecksTest, AMissingSoundFails) {
    eng::AudioEngine::instance().setSearchPath(dir.path());
    eng::AudioEngine::instance().playEffect("sound_Nothing.ogg");
    // Any result will do: a missing sound is reported here without a scene change.
    result(true, false);
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("sounds missing: sound_Nothing.ogg")));
}

TEST_F(SoakChecksTest, AnActionOnANodeOutsideTheSceneFails) {
    auto kept = eng::Node::create();
    // The local reference keeps the node alive outside the scene, and no time passes in the test,
    // so the delay is still running when the checks look.
    kept->runAction(eng::DelayTime::create(10));
    checks.sceneStarted(Screen(scene.get()), "stage 4");
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("stage 4: 1 actions run on nodes that are not in the new scene")));
}

// A node with a do-nothing method, because schedule needs a member function to call.
struct Ticker : eng::Node {
    void tick(float) {}
};

TEST_F(SoakChecksTest, ATimerOnANodeOutsideTheSceneFails) {
    auto kept = eng::makeRef<Ticker>();
    kept->schedule(&Ticker::tick, 1.0f);
    checks.sceneStarted(Screen(scene.get()), "stage 6");
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("stage 6: 1 timers run on nodes that are not in the new scene")));
}

// The counterpart of the test above: the same timer is allowed once its node is a child of the
// scene.
TEST_F(SoakChecksTest, TimersOfTheScenesOwnNodesPass) {
    auto ticker = eng::makeRef<Ticker>();
    ticker->schedule(&Ticker::tick, 1.0f);
    scene->addChild(ticker);
    checks.sceneStarted(Screen(scene.get()), "stage 6");
    EXPECT_EQ(checks.failure(), std::nullopt);
}

TEST_F(SoakChecksTest, ActionsOfTheScenesOwnNodesPass) {
    // The child added in SetUp, given the same action that fails on a node outside the scene.
    scene->getChildren().front()->runAction(eng::DelayTime::create(10));
    checks.sceneStarted(Screen(scene.get()), "stage 4");
    EXPECT_EQ(checks.failure(), std::nullopt);
}

TEST_F(SoakChecksTest, ObjectsLeftOverFromAnEarlierSceneFail) {
    checks.sceneStarted(Screen(scene.get()), "stage 2");
    auto leftOver = eng::Node::create();  // as if a timer or a cycle kept it
    checks.sceneStarted(Screen(scene.get()), "stage 2");
    EXPECT_THAT(checks.failure(),
                Optional(HasSubstr("stage 2: 1 more objects alive at its start than the first time")));
}

// Takes the log through three states: no file, an empty file, one link. The first two must leave
// no failure before the third is tried.
TEST_F(SoakChecksTest, ALinkPastTheGateFailsAndAnEmptyOrMissingLinkLogPasses) {
    checks.gateClosed(dir.file("no-such.log"), Screen(scene.get()));
    writeTextFile(dir.file("links.log"), "");
    checks.gateClosed(dir.file("links.log"), Screen(scene.get()));
    EXPECT_EQ(checks.failure(), std::nullopt);
    writeTextFile(dir.file("links.log"), "https://a.example/apps\n");
    checks.gateClosed(dir.file("links.log"), Screen(scene.get()));
    EXPECT_THAT(checks.failure(),
                Optional(HasSubstr("a link left the game past the grown-ups' gate: https://a.example/apps")));
}

// The link log is never written here, so the failure can only come from what the scene shows: the
// first call passes, and adding the corner's panel picture makes the second fail.
TEST_F(SoakChecksTest, TheGrownUpsCornerOpenPastTheGateFails) {
    checks.gateClosed(dir.file("links.log"), Screen(scene.get()));
    EXPECT_EQ(checks.failure(), std::nullopt);
    auto& textures = eng::TextureCache::instance();
    textures.setSearchPath(LOORUSH_TEST_ASSET_DIR "/images");
    textures.setImageProbe([](const std::string&) { return std::optional<eng::ImageInfo>(eng::ImageInfo{64, 64}); });
    scene->addChild(eng::Sprite::create("corner_panel.png"));
    checks.gateClosed(dir.file("links.log"), Screen(scene.get()));
    EXPECT_THAT(checks.failure(), Optional(HasSubstr("the grown-ups' corner opened past the grown-ups' gate")));
}

}  // namespace
