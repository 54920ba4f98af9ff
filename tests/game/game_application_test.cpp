/*
 * Drives GameApplication's launch, background and foreground callbacks in the test process and
 * checks what they leave in the preferences record, the store, the director, the audio engine and
 * the host messages. A test first puts the shared state where it wants it, then calls the
 * callbacks, launch before background before foreground. Where saved values matter it reloads the
 * store first, so that the check sees the disk and not what memory still holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneHarness.h"
#include "TempStore.h"
#include "app/GameApplication.h"
#include "menus/MainMenuScene.h"
#include "state/GameConf.h"

namespace {

// The order follows the index of storedFlags; the first launch stores true for the first three and
// false for the rest.
const char* const kFlagKeys[8] = {"S1", "S2", "S3", "C1", "C2", "C3", "C4", "FB"};

// The launch and the background in this process, on the harness's fresh
// director, record and settings, with the store in a file of its own.
class GameApplicationTest : public SceneHarness {
protected:
    TempStore store_;
    GameApplication app_;
};

TEST_F(GameApplicationTest, FirstLaunchStoresTheFirstValuesAndKeepsTheLaunchFlagsOnlyOnDisk) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());

    GamePrefs& p = prefs();
    EXPECT_TRUE(p.initDone);
    EXPECT_EQ(p.dayNumber, 1);
    EXPECT_EQ(p.gamePlayCount, 0);
    for (bool flag : p.storedFlags) EXPECT_FALSE(flag);  // "S1" to "S3" were cleared after storing

    store_.reload();
    auto& s = eng::UserDefault::instance();
    // The default is the opposite of the expected value, so a key that was not written fails too:
    // "S1" defaults to false and must read true.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.getBoolForKey(kFlagKeys[i], i >= 3), i < 3) << kFlagKeys[i];
    EXPECT_TRUE(s.getBoolForKey("init"));
    EXPECT_EQ(s.getIntegerForKey("DayNumber"), 1);
    EXPECT_TRUE(s.getBoolForKey("FIRST_RUN"));
}

TEST_F(GameApplicationTest, LaterLaunchChangesNothingOfTheFirst) {
    GamePrefs& p = prefs();
    // Marks the record as already set up before the launch, which would otherwise set dayNumber to
    // 1.
    p.initDone = true;
    p.dayNumber = 7;
    p.gamePlayCount = 4;
    p.storedFlags[3] = true;
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    EXPECT_EQ(p.dayNumber, 7);
    EXPECT_EQ(p.gamePlayCount, 4);
    EXPECT_TRUE(p.storedFlags[3]);
    store_.reload();
    EXPECT_EQ(eng::UserDefault::instance().getIntegerForKey("DayNumber"), 7);
}

TEST_F(GameApplicationTest, LaunchSetsUpTheDirectorAndShowsTheMenu) {
    auto& director = eng::Director::instance();
    // These start at values the launch must change, so a launch that skips one of them fails.
    director.setOpenGLView(nullptr);
    director.setDisplayStats(true);
    director.setAnimationInterval(1.0 / 30);
    ASSERT_TRUE(app_.applicationDidFinishLaunching());

    EXPECT_EQ(director.getOpenGLView(), eng::View::shared());
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_NE(runningLayerAs<MainMenuScene>(), nullptr);
    ASSERT_FALSE(hostMessages.empty());
    EXPECT_EQ(hostMessages.front(),
              R"({"calling_method_name":"loadAds","calling_method_params":{"ads_status":"false"}})");
}

TEST_F(GameApplicationTest, BackgroundStopsTheLoopAndPausesTheMusic) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    auto& audio = eng::AudioEngine::instance();
    app_.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    EXPECT_TRUE(audio.isMusicPaused());

    app_.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::instance().isAnimating());
    EXPECT_FALSE(audio.isMusicPaused());
    EXPECT_EQ(audio.currentMusic(), "sound_MainMenu.ogg");
}

TEST_F(GameApplicationTest, MusicSwitchedOffStaysPausedAfterTheBackground) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    // Switched off after the launch has started the menu's music, so coming back must resume the
    // loop but still respect the switch.
    GameConf::sharedConfigurations()->setMusicState(false);
    app_.applicationDidEnterBackground();
    app_.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::instance().isAnimating());
    EXPECT_TRUE(eng::AudioEngine::instance().isMusicPaused());
}

}  // namespace
