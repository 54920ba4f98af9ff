#include "WebGame.h"

#include "WebHost.h"
#include "app/StartupGlue.h"
#include "bridge/HostBridge.h"
#include "eng/Engine.h"
#include "eng_sdl/MixerAudio.h"
#include "eng_sdl/TrueTypeText.h"
#include "stages/Pace.h"

namespace {

// Where the site's preloaded files and the browser's storage appear in the
// program's file system (the page mounts the store's folder).
constexpr const char* kImages = "/assets/images";
constexpr const char* kSounds = "/assets/sounds";
constexpr const char* kStoreFile = "/save/store.json";

}  // namespace

WebGame::~WebGame() { stop(); }

void WebGame::start() {
    if (started_) return;
    eng::setLogSink(webhost::logSink());
    eng::sdl::useTrueTypeTextMeasure();
    eng::TextureCache::instance().setSearchPath(kImages);
    auto& audio = eng::AudioEngine::instance();
    audio.setSearchPath(kSounds);
    // Opening the browser's audio takes no time: no thread to open it on.
    audio.setBackend(eng::sdl::MixerAudio::open());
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
