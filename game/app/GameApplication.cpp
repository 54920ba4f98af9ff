/*
 * Starts the game and carries it through trips to the background. Launch fills in the record if it
 * was never initialised, stores it and applies the settings before it readies the director and
 * runs the main menu. Going to the background stops the frame loop, and returning restarts it.
 */
#include "app/GameApplication.h"

#include "bridge/HostBridge.h"
#include "corner/CornerSettings.h"
#include "corner/PlayRecord.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "menus/MainMenuScene.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"

namespace {
// "S1" to "S3" are set on the first launch and cleared in memory on every launch.
constexpr int kLaunchFlags = 3;
constexpr int kStoredFlags = 8;
}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
    GamePrefs* prefs = GamePrefs::instace();
    if (!prefs->initDone) {
        prefs->initDone = true;
        prefs->dayNumber = 1;
        // Of the eight flags, 0 to 2 start true and 3 to 7 false; initDone keeps later launches
        // from repeating this.
        for (int i = 0; i < kStoredFlags; ++i) prefs->storedFlags[i] = i < kLaunchFlags;
        prefs->gamePlayCount = 0;
    }
    prefs->persistGamePrefs();

    GameConf::sharedConfigurations()->synchronizeConfigurations();
    CornerSettings::instance().applyVolumes();

    // Must come after persistGamePrefs, so that on a first launch that call still finds these
    // three true.
    for (int i = 0; i < kLaunchFlags; ++i) prefs->storedFlags[i] = false;

    auto& director = eng::Director::instance();
    director.setOpenGLView(eng::View::shared());
    director.setDisplayStats(false);
    director.setAnimationInterval(eng::kStepSeconds);

    HostBridge::send("loadAds", {{"ads_status", "false"}});

    director.runWithScene(MainMenuScene::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    PlayRecord::instance().noteTime();
    eng::Director::instance().stopAnimation();
    eng::AudioEngine::instance().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    if (GameConf::sharedConfigurations()->isMusicOn()) eng::AudioEngine::instance().resumeBackgroundMusic();
}
