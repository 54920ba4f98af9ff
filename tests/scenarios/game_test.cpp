// Whole games through the program: three lost stages to the game over, a won
// stage and the high score, the rate-us dialog answered later and then now,
// and the way back home.
#include <gmock/gmock.h>

#include "GameFlow.h"
#include "bridge/HostBridge.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace flow;
using stagerun::drawnIn;
using stagerun::kTimeOutFrames;
using stagerun::secondOf;

namespace {

constexpr long kClock = 1700000000;

// A game written into a script: the frames on which each drawn stage starts.
struct Game {
    std::vector<int> draws;
    int gameOver = 0;  // the game-over screen is up by this frame
};

// From a stage that starts on `start`: it and the two stages drawn after it
// are lost by waiting, each next button tapped mid-second.
Game loseThreeStages(Script& s, int start) {
    Game g;
    g.draws.push_back(stagerun::nextAfterTimeOut(s, start));
    g.draws.push_back(stagerun::nextAfterTimeOut(s, g.draws.back()));
    g.gameOver = g.draws.back() + kTimeOutFrames;
    s.waitUntil(g.gameOver + 60);
    return g;
}

// The stages the draws of a game start, each never the one drawn before.
std::vector<std::string> drawnStages(const Game& g) {
    std::vector<std::string> stages;
    int last = 0;
    for (int frame : g.draws) {
        last = drawnIn(secondOf(kClock, frame), last);
        stages.push_back(stageFor(last));
    }
    return stages;
}

std::string json(const std::string& method) { return HostBridge::toJson({method, std::nullopt}); }
const std::string kRateUrl = HostBridge::toJson({"openUrl", {{{"url", HostBridge::appStoreUrl()}}}});

TEST(GameScenario, ThreeLostStagesEndTheGameAndHomeLeadsBackToTheMenu) {
    Script s;
    s.wait(30);
    s.tap(kPlay);
    Game game = loseThreeStages(s, s.frames());
    s.tap(kRateLater);
    s.wait(30);
    s.tap(kHome);
    s.wait(30);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    auto drawn = drawnStages(game);
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer", drawn[0], drawn[1], "MainMenuScene"));
    // The interstitial at the second failure screen, the other one at the game over.
    EXPECT_THAT(methodsOf(r.hostLog), ElementsAre("loadAds", "showAdMob", "showHeyzapp", "showAdMobInterstitial",
                                                  "showChartBoostInterstitial", "showAdMob", "showHeyzapp"));
    auto failures = timesOf(r.audioLog, "effect sound_Failed.ogg");
    auto gameOverMusic = timesOf(r.audioLog, "music sound_GameOver.ogg");
    ASSERT_THAT(failures, ::testing::SizeIs(2));
    ASSERT_THAT(gameOverMusic, ::testing::SizeIs(1));
    EXPECT_GT(gameOverMusic[0], failures[1]);
    EXPECT_LE(gameOverMusic[0], secondsOf(game.gameOver) + 1e-3);
    EXPECT_THAT(timesOf(r.audioLog, "music sound_MainMenu.ogg"), ::testing::SizeIs(2));
    EXPECT_EQ(countOf(r.log, "*************************  GAME OVER"), 1);
    EXPECT_EQ(countOf(r.log, "FAILED 2 = Ad Mob Interstitial"), 1);
    auto store = storeMembers(r.storeText);
    EXPECT_EQ(store.at("highScore"), "0");
    EXPECT_EQ(store.at("APP_RATE_STATUS"), "false");
}

TEST(GameScenario, AWonStageIsTheNewHighScoreSavedAtTheGameOver) {
    Script s;
    s.wait(30);
    int timerStart = s.frames() + 1 + stagerun::kIntroFrames;
    s.tap(kPlay);
    rub(s, timerStart, 90);
    const int draw = timerStart + 66 + stagerun::kWinToEndScene + stagerun::kResultToNextStage;
    ASSERT_TRUE(stagerun::wellInsideASecond(draw));
    s.waitUntil(draw);
    Game rest = loseThreeStages(s, draw);
    s.tap(kRateLater);
    s.wait(30);
    s.tap(kReplay);
    s.wait(30);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    Game whole{{draw, rest.draws[0], rest.draws[1]}, rest.gameOver};
    auto drawn = drawnStages(whole);
    EXPECT_THAT(scenesOf(r.trace),
                ElementsAre("MainMenuScene", "Scene1Layer", drawn[0], drawn[1], drawn[2], "Scene1Layer"));
    EXPECT_EQ(storeMembers(r.storeText).at("highScore"), "1");
    // The won stage's jingle, and the new best's at the game over.
    EXPECT_EQ(timesOf(r.audioLog, "effect sound_Completed.ogg").size(), 2u);
    // Replay starts the game music again over the game-over music.
    EXPECT_THAT(timesOf(r.audioLog, "music sound_GamePlay.ogg"), ::testing::SizeIs(2));
}

TEST(GameScenario, RateLaterAtOneGameOverAndRateNowAtTheNextThenNoMoreOffers) {
    Script s;
    s.wait(30);
    s.tap(kPlay);
    loseThreeStages(s, s.frames());
    s.tap(kRateLater);
    s.wait(30);
    s.tap(kReplay);
    int second = s.frames();
    loseThreeStages(s, second);
    s.tap(kRateNow);
    s.wait(30);
    s.tap(kGateBack);  // the store page waits behind the grown-ups' gate
    s.wait(30);
    s.tap(kHome);
    s.wait(30);
    s.tap(kPlay);
    loseThreeStages(s, s.frames());
    // No dialog any more: the rate-now spot is empty and home answers at once.
    s.tap(kRateNow);
    s.wait(30);
    s.tap(kHome);
    s.wait(30);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    auto methods = methodsOf(r.hostLog);
    EXPECT_EQ(countOf(r.hostLog, kRateUrl), 1);
    EXPECT_EQ(countOf(r.hostLog, json("showChartBoostInterstitial")), 3);
    EXPECT_EQ(countOf(r.hostLog, json("showAdMobInterstitial")), 1) << "failures keep counting across games";
    // The store page is opened at the second game over, after its interstitial.
    auto overs = std::vector<std::size_t>{};
    for (std::size_t i = 0; i < methods.size(); ++i)
        if (methods[i] == "showChartBoostInterstitial") overs.push_back(i);
    ASSERT_EQ(overs.size(), 3u);
    EXPECT_EQ(methods[overs[1] + 1], "openUrl");
    auto scenes = scenesOf(r.trace);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "MainMenuScene");
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "MainMenuScene"), 3);
    EXPECT_EQ(storeMembers(r.storeText).at("APP_RATE_STATUS"), "true");
    EXPECT_EQ(countOf(r.log, "*************************  GAME OVER"), 3);
}

}  // namespace
