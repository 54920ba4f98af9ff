// The main menu through the program: what each item does for a child, what
// the host and the store get, and the dialogs in front of it.
#include <gmock/gmock.h>

#include "GameFlow.h"
#include "bridge/HostBridge.h"

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace flow;

namespace {

// The host log's line for a call without parameters.
std::string json(const std::string& method) { return HostBridge::toJson({method, std::nullopt}); }

TEST(MenuScenario, ItsMusicPlaysAndTheBannerAdsAreAskedForAfterLaunch) {
    ScenarioResult r = runScenario("wait 0.5\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(methodsOf(r.hostLog), ElementsAre("loadAds", "showAdMob", "showHeyzapp"));
    // This is the whole audio log, so the menu must start its track once and make no other sound.
    EXPECT_THAT(r.audioLog, ElementsAre("0.000 music sound_MainMenu.ogg"));
}

TEST(MenuScenario, PlayClicksAndStartsHandWashingWithItsMusic) {
    Script s;
    s.wait(30);
    s.tap(kPlay);
    s.wait(60);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer"));
    // The script waits 30 frames and the tap acts on the next one, hence frame 31.
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_ButtonClick.ogg"), ElementsAre(DoubleNear(secondsOf(31), 1e-3)));
    // timesOf matches the start of the call, so "music" finds the menu's track at 0 and the
    // stage's at the tap, but not "pause-music".
    EXPECT_THAT(timesOf(r.audioLog, "music"), ElementsAre(0.0, DoubleNear(secondsOf(31), 1e-3)));
    EXPECT_THAT(timesOf(r.audioLog, "music sound_GamePlay.ogg"), ::testing::SizeIs(1));
}

TEST(MenuScenario, WithSoundOffPlayIsSilentAndStillStartsTheGame) {
    TempDir data;
    writeTextFile(data.file("store.json"),
                  R"({"FIRST_RUN": true, "key_sound": false, "key_music": true, "APP_RATE_STATUS": false})");
    Script s;
    s.wait(30);
    s.tap(kPlay);
    s.wait(120);
    ScenarioOptions options;
    options.dataDir = data.path();
    ScenarioResult r = runScenario(s.text(), options);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer"));
    // The bare "effect" covers every sound effect, whatever its file.
    EXPECT_THAT(timesOf(r.audioLog, "effect"), IsEmpty());
}

TEST(MenuScenario, ExitAsksForTheInterstitialAndYesEndsTheProgramAtOnce) {
    Script s;
    s.wait(30);
    s.tap(kExit);
    s.wait(30);
    s.tap(kYes);
    // Taken right after the tap, so it is the frame on which yes acts.
    int yes = s.frames();
    s.wait(60);
    // A tap on play after the end: if the program were still running, it would click and open
    // Scene1Layer.
    s.tap(kPlay);
    s.wait(120);
    ScenarioResult r = runScenario(s.text());
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(methodsOf(r.hostLog), ElementsAre("loadAds", "showAdMob", "showHeyzapp", "showAdMobInterstitial"));
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene"));
    EXPECT_THAT(timesOf(r.audioLog, "effect sound_ButtonClick.ogg"), ElementsAre(DoubleNear(secondsOf(31), 1e-3)));
    // The dialog's buttons play ButtonClick.ogg and the menu's items sound_ButtonClick.ogg, so the
    // two clicks can be told apart.
    EXPECT_THAT(timesOf(r.audioLog, "effect ButtonClick.ogg"), ElementsAre(DoubleNear(secondsOf(yes), 1e-3)));
    ASSERT_FALSE(r.audioLog.empty());
    // An empty prefix matches every line, so this is the time of the last audio call of the run.
    EXPECT_NEAR(timesOf(r.audioLog, "").back(), secondsOf(yes), 1e-3) << "nothing happens after yes";
}

TEST(MenuScenario, ExitNoClosesTheDialogAndTheMenuWorksAgain) {
    Script s;
    s.wait(30);
    s.tap(kExit);
    s.wait(30);
    s.tap(kNo);
    s.wait(30);
    s.tap(kPlay);
    s.wait(60);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer"));
    // The interstitial is asked for when the dialog opens. Closing it with no must not ask again.
    EXPECT_EQ(countOf(r.hostLog, json("showAdMobInterstitial")), 1);
}

TEST(MenuScenario, AnOpenDialogLetsNoTapThroughToTheMenu) {
    Script s;
    s.wait(30);
    s.tap(kFeedback);
    s.wait(30);
    // Exit, more games, the sound switch and play, all below the feedback dialog.
    for (eng::Vec2 below : {kExit, kMoreGames, kSound, kPlay + eng::Vec2{0, -100}}) {
        s.tap(below);
        s.wait(12);
    }
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(methodsOf(r.hostLog), ElementsAre("loadAds", "showAdMob", "showHeyzapp"));
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene"));
    // A tap that reached the sound switch would have turned this to false.
    EXPECT_EQ(storeMembers(r.storeText).at("key_sound"), "true");
    EXPECT_EQ(timesOf(r.audioLog, "effect").size(), 1u) << "only the feedback item's click";
}

// A screen that loses an up: two downs and one up once froze the menu and the dialog's close for good.
TEST(MenuScenario, ALostUpLeavesTheMenuAndTheDialogsCloseWorking) {
    Script s;
    s.wait(30);
    s.tap(kFeedback);
    s.wait(30);
    // Two downs and one up stand for the lost up. The play button gets the same treatment below,
    // and the stage opens only if the dialog has closed and the menu answers again.
    s.down(kClose);
    s.down(kClose);
    s.up(kClose);
    s.wait(30);
    s.down(kPlay);
    s.down(kPlay);
    s.up(kPlay);
    s.wait(60);
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer"));
}

TEST(MenuScenario, FeedbackSendsItsMessageOnlyFromItsButtonAndCloseSendsNothing) {
    Script s;
    s.wait(30);
    // The feedback mail waits behind the grown-ups' gate, which Back closes.
    for (eng::Vec2 tap : {kFeedback, kClose, kFeedback, kSendFeedback, kGateBack, kMoreGames}) {
        s.tap(tap);
        s.wait(30);
    }
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(methodsOf(r.hostLog),
                ElementsAre("loadAds", "showAdMob", "showHeyzapp", "showFeedbackMenu", "openUrl"));
    // More games is tapped last, so its openUrl at the end of the log shows that the menu works
    // again after Back has closed the gate.
    EXPECT_EQ(r.hostLog.back(), HostBridge::toJson({"openUrl", {{{"url", HostBridge::publisherAppsUrl()}}}}));
    // One click is the dialog's close and one its send button.
    EXPECT_EQ(timesOf(r.audioLog, "effect ButtonClick.ogg").size(), 2u);
}

TEST(MenuScenario, TheSwitchesStoreTheirSettingsAndTheMusicPausesAndResumes) {
    Script s;
    s.wait(30);
    // One tap turns the sound off. Three taps take the music off, on and off again, which gives
    // the two pauses, the one resume and the stored false expected below.
    for (eng::Vec2 tap : {kSound, kMusic, kMusic, kMusic}) {
        s.tap(tap);
        s.wait(30);
    }
    ScenarioResult r = runScenario(s.text());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto store = storeMembers(r.storeText);
    EXPECT_EQ(store.at("key_sound"), "false");
    EXPECT_EQ(store.at("key_music"), "false");
    EXPECT_EQ(timesOf(r.audioLog, "stop-all").size(), 1u);
    EXPECT_EQ(timesOf(r.audioLog, "pause-music").size(), 2u);
    EXPECT_EQ(timesOf(r.audioLog, "resume-music").size(), 1u);
    EXPECT_THAT(timesOf(r.audioLog, "effect"), IsEmpty()) << "the switches do not click";
    EXPECT_THAT(timesOf(r.audioLog, "music"), ElementsAre(0.0)) << "the same track, never restarted";
}

}  // namespace
