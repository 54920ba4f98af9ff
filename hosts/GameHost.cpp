/*
 * Leads the engine, the stored settings and the game's scenes through one run. start() puts the
 * Setup in place and launches; background(), foreground(), focusChanged(), reloadStore() and the
 * like do nothing unless started_ is set. The settings live in process-wide singletons, so the
 * object holds little more than the surface, the store's path and saving mode, and two flags.
 * stop() clears started_, so saveAtTheEnd() has to be called before it to have an effect.
 */
#include "GameHost.h"

#include <algorithm>
#include <set>

#include "app/GameReset.h"
#include "app/StartupGlue.h"
#include "app/StoredKeys.h"
#include "bridge/HostBridge.h"
#include "corner/CornerLayer.h"
#include "corner/CornerSettings.h"
#include "corner/PlayRecord.h"
#include "eng/Engine.h"
#include "eng_sdl/TrueTypeText.h"
#include "gate/GrownUpsGate.h"
#include "gate/LeavingLink.h"
#include "gate/LinkInFront.h"
#include "hand/Demonstration.h"
#include "menus/MainMenuScene.h"
#include "pace/Pace.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"
#include "words/LanguageChoice.h"
#include "words/Words.h"

namespace {

// Looks at the scene's direct children, since the menu is a child of the running scene and not the
// scene itself. No scene counts as no menu.
bool showsMainMenu(const eng::Scene* scene) {
    if (!scene) return false;
    const auto& children = scene->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](const auto& child) { return dynamic_cast<const MainMenuScene*>(child.get()) != nullptr; });
}

}  // namespace

bool GameHost::isPaceName(const std::string& name) { return paceNamed(name).has_value(); }

bool GameHost::isLanguage(const std::string& code) { return words::isLanguage(code); }

std::string GameHost::languageCodes() { return words::languageCodes(); }

std::vector<std::string> GameHost::desktopLanguages() {
    return words::desktopPreferences(words::localeVariablesOfEnvironment());
}

std::optional<GameHost::LeavingLink> GameHost::leavingLink(const std::string& json, const std::string& feedbackUrl) {
    // The leading :: picks the gate's own type and function; without it the names would mean the
    // members of GameHost. The result is copied into the host's type, so a host needs no header of
    // the gate.
    std::optional<::LeavingLink> link = ::leavingLink(json, feedbackUrl);
    if (!link) return std::nullopt;
    return LeavingLink{link->url, link->feedback};
}

void GameHost::askGrownUps(const std::string& url, std::function<void(const std::string& url)> open) {
    GrownUpsGate::ask(url, std::move(open));
}

void GameHost::start(Setup setup) {
    // stop() clears the flag, so a start after a stop goes through all the steps again.
    if (started_) return;
    // The log comes first, so that what the later steps report, such as the saving problem,
    // reaches the host's sink.
    eng::setLogSink(std::move(setup.log));
    // Labels take the size their text has when drawn, in every kind of run alike.
    eng::sdl::useTrueTypeTextMeasure();

    auto& pictures = eng::TextureCache::instance();
    pictures.setSearchPath(setup.imagesFolder);
    // The surface is what is drawn until a window says otherwise (it follows its size as it changes).
    pictures.setPictureSet(setup.pictures);
    pictures.followDrawScale(eng::pictureDrawScale(surface_));
    auto& audio = eng::AudioEngine::instance();
    audio.setSearchPath(setup.soundsFolder);
    if (setup.sound) audio.setBackend(std::move(setup.sound));
    audio.setRecording(false);  // the listener has every event; nothing piles up in memory
    audio.setListener(std::move(setup.audioListener));

    auto& store = eng::UserDefault::instance();
    // Every key the game reads, so that the store can recover them from a damaged or oversized file.
    store.setKnownKeys(everyStoredKey());
    if (!setup.savingProblem.empty()) eng::logProblem("%s", setup.savingProblem.c_str());
    storeFile_ = setup.storeFile;
    saving_ = setup.saving ? eng::UserDefault::Saving::On : eng::UserDefault::Saving::Off;
    // The store gets its path before CornerSettings is first asked for below, because the corner's
    // settings are held in the store.
    store.setFilePath(storeFile_, saving_);
    if (setup.maySave) store.setBeforeSave(std::move(setup.maySave));

    CornerSettings& corner = CornerSettings::instance();
    // Once the corner has a pace, this one or another, the older page's value no longer counts.
    // Saving it here makes that hold for later starts too, as far as this run may save.
    if (std::optional<Pace> former = paceNamed(setup.formerPace); former && !corner.pace) {
        corner.pace = former;
        corner.save();
    }
    corner.keepOpenForThisRun = setup.keepOpen;
    // startingLanguage() is handed just the run's choice, so the preferred languages must be in
    // the corner before it is called.
    corner.preferredLanguages = setup.preferredLanguages;
    words::setLanguage(corner.startingLanguage(setup.language));
    setPace(corner.startingPace(paceNamed(setup.pace), setup.reducedMotion));
    CornerLayer::offerQuitAndKeepOpen(setup.canQuit);
    CornerLayer::whenFirstOpened(std::move(setup.cornerFirstOpened));
    // Called before the next line moves the function away; after the move it could no longer be
    // relied on to hold anything.
    if (setup.cornerLanguageChanged) setup.cornerLanguageChanged(corner.language);
    CornerLayer::whenLanguageChosen(std::move(setup.cornerLanguageChanged));

    if (setup.sceneChanged) eng::Director::instance().setSceneChangeListener(std::move(setup.sceneChanged));
    if (setup.handStarted) {
        // Translates the game's hand event into the host's own HandStart. The callback is moved
        // into the lambda, as the Setup ends with this call.
        setHandStartListener([told = std::move(setup.handStarted)](const ::HandStart& hand) {
            told({hand.stage, hand.gesture, hand.designPoint});
        });
    }
    HostBridge::setReceiver(std::move(setup.hostMessages));
    // Set before the launch, so a callback that runs during it already finds started() true.
    started_ = true;

    startupGlue::libraryLoaded(nullptr);  // no virtual machine to record
    startupGlue::surfaceCreated(int(surface_.width), int(surface_.height));
}

void GameHost::background() {
    // The flag pairs the calls: a second background() without a foreground() between them is
    // dropped. reloadStore() reads it too, to keep music silent in the background.
    if (!started_ || inBackground_) return;
    inBackground_ = true;
    if (auto* app = eng::Application::instance()) app->applicationDidEnterBackground();
}

void GameHost::foreground() {
    if (!started_ || !inBackground_) return;
    inBackground_ = false;
    if (auto* app = eng::Application::instance()) app->applicationWillEnterForeground();
}

void GameHost::surfaceRecreated() {
    // The same call as in start(), with the size given to the constructor.
    if (started_) startupGlue::surfaceCreated(int(surface_.width), int(surface_.height));
}

void GameHost::focusChanged(bool focused) {
    if (!started_) return;
    if (focused) {
        linkInFront::focusGained();
    } else {
        linkInFront::focusLost();
    }
}

void GameHost::reloadStore() {
    if (!started_) return;
    auto* conf = GameConf::sharedConfigurations();
    // Read before the reload, because the comparison further down needs the switches as they were.
    const bool soundWasOn = conf->isSoundOn(), musicWasOn = conf->isMusicOn();
    // Setting the same path again makes the store read its file anew. It has to come before the
    // settings are asked for again, or they would be filled from the old values.
    eng::UserDefault::instance().setFilePath(storeFile_, saving_);
    GameConf::reloadAtNextUse();
    CornerSettings::reloadAtNextUse();
    PlayRecord::reloadAtNextUse();
    CornerSettings::instance().applyVolumes();
    // Asked for again, since the reload takes effect at the next use and the checks below need the
    // new switches.
    conf = GameConf::sharedConfigurations();
    GamePrefs::instace()->reloadStoredFields();
    // With both switches unchanged, the sound and the scene on screen are left alone.
    if (conf->isSoundOn() == soundWasOn && conf->isMusicOn() == musicWasOn) return;
    auto& audio = eng::AudioEngine::instance();
    if (!conf->isSoundOn()) audio.stopAllEffects();
    // Music switched off is paused; switched on, it resumes unless the app is in the background.
    if (!conf->isMusicOn()) audio.pauseBackgroundMusic();
    else if (!inBackground_) audio.resumeBackgroundMusic();
    // Its switches show the settings they were made with: a menu on screen is made anew.
    auto& director = eng::Director::instance();
    if (showsMainMenu(director.getRunningScene())) director.replaceScene(MainMenuScene::scene());
}

void GameHost::stop() {
    if (!started_) return;
    started_ = false;
    // The receiver and the audio listener go before the Director is reset, so what the closing
    // scene still sends or plays does not reach the host.
    HostBridge::setReceiver(nullptr);
    eng::AudioEngine::instance().setListener(nullptr);
    eng::Director::instance().reset();
    // The sound device stays open, silent: closing a browser's audio context
    // would fail a resume that a touch may still have pending.
    auto& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.pauseBackgroundMusic();
}

bool GameHost::closeRequested() {
    // Only answers the question: ending the run is left to the caller.
    if (!CornerSettings::instance().keepsGameOpen()) return true;
    eng::log("the window was asked to close: ignored, the game is kept open");
    return false;
}

void GameHost::saveAtTheEnd() {
    if (!started_) return;
    // The time is noted before the flush, so that the save includes it.
    PlayRecord::instance().noteTime();
    eng::UserDefault::instance().flush();
}

void GameHost::resetProcess() {
    // The game's state goes back first, while the engine is still as the run left it.
    resetGame();
    eng::resetEngine();
}
