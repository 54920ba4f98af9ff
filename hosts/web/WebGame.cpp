#include "WebGame.h"

#include <algorithm>
#include <memory>

#include "WebHost.h"
#include "app/StartupGlue.h"
#include "bridge/HostBridge.h"
#include "eng/Engine.h"
#include "eng_sdl/DeferredMixerAudio.h"
#include "eng_sdl/TrueTypeText.h"
#include "menus/MainMenuScene.h"
#include "pace/Pace.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"

namespace {

// Where the site's preloaded files and the browser's storage appear in the
// program's file system (the page mounts the store's folder).
constexpr const char* kImages = "/assets/images";
constexpr const char* kSounds = "/assets/sounds";
constexpr const char* kStoreFile = "/save/store.json";

bool showsMainMenu(const eng::Scene* scene) {
    if (!scene) return false;
    const auto& children = scene->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](const auto& child) { return dynamic_cast<const MainMenuScene*>(child.get()) != nullptr; });
}

}  // namespace

WebGame::~WebGame() { stop(); }

void WebGame::start() {
    if (started_) return;
    eng::setLogSink(webhost::logSink());
    eng::sdl::useTrueTypeTextMeasure();
    eng::TextureCache::instance().setSearchPath(kImages);
    auto& audio = eng::AudioEngine::instance();
    audio.setSearchPath(kSounds);
    // Opened once the first frame is on the page (openSoundDevice): making the
    // browser's audio context would otherwise hold that frame up.
    auto sound = std::make_unique<eng::sdl::DeferredMixerAudio>();
    sound_ = sound.get();
    audio.setBackend(std::move(sound));
    audio.setRecording(false);
    audio.setListener(webhost::audioListener());
    eng::UserDefault::instance().setFilePath(kStoreFile);
    HostBridge::setReceiver(webhost::receive);
    setPace(paceNamed(webhost::askedPace()).value_or(Pace::Normal));  // unknown names read as normal
    started_ = true;

    startupGlue::libraryLoaded(nullptr);  // no virtual machine to record
    eng::Size size = surfaceSize();
    startupGlue::surfaceCreated(int(size.width), int(size.height));
}

// With no threads in the page, the device opens here, on the page's thread.
void WebGame::openSoundDevice() {
    if (sound_) sound_->startOpening();
}

void WebGame::background() {
    if (!started_ || inBackground_) return;
    inBackground_ = true;
    if (auto* app = eng::Application::instance()) app->applicationDidEnterBackground();
}

void WebGame::foreground() {
    if (!started_ || !inBackground_) return;
    inBackground_ = false;
    if (auto* app = eng::Application::instance()) app->applicationWillEnterForeground();
}

void WebGame::surfaceRecreated() {
    eng::Size size = surfaceSize();
    if (started_) startupGlue::surfaceCreated(int(size.width), int(size.height));
}

void WebGame::reloadStore() {
    if (!started_) return;
    auto* conf = GameConf::sharedConfigurations();
    const bool soundWasOn = conf->isSoundOn(), musicWasOn = conf->isMusicOn();
    eng::UserDefault::instance().setFilePath(kStoreFile);
    GameConf::reloadAtNextUse();
    conf = GameConf::sharedConfigurations();
    GamePrefs::instace()->reloadStoredFields();
    if (conf->isSoundOn() == soundWasOn && conf->isMusicOn() == musicWasOn) return;
    auto& audio = eng::AudioEngine::instance();
    if (!conf->isSoundOn()) audio.stopAllEffects();
    if (!conf->isMusicOn()) audio.pauseBackgroundMusic();
    else if (!inBackground_) audio.resumeBackgroundMusic();
    // Its switches show the settings they were made with: a menu on screen is made anew.
    auto& director = eng::Director::instance();
    if (showsMainMenu(director.getRunningScene())) director.replaceScene(MainMenuScene::scene());
}

void WebGame::stop() {
    if (!started_) return;
    started_ = false;
    HostBridge::setReceiver(nullptr);
    eng::AudioEngine::instance().setListener(nullptr);
    eng::Director::instance().reset();
    // The sound device stays open, silent: closing the browser's audio
    // context would fail a resume that a touch may still have pending.
    auto& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.pauseBackgroundMusic();
}
