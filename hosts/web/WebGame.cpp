#include "WebGame.h"

#include <memory>

#include "WebHost.h"
#include "eng_sdl/DeferredMixerAudio.h"

void WebGame::start() {
    if (started()) return;
    // Where the site's preloaded files and the browser's storage appear in
    // the program's file system (the page mounts the store's folder).
    Setup setup;
    setup.imagesFolder = "/assets/images";
    setup.soundsFolder = "/assets/sounds";
    setup.storeFile = "/save/store.json";
    setup.log = webhost::logSink();
    // Opened once the first frame is on the page (openSoundDevice): making the
    // browser's audio context would otherwise hold that frame up.
    auto sound = std::make_unique<eng::sdl::DeferredMixerAudio>();
    sound_ = sound.get();
    setup.sound = std::move(sound);
    setup.audioListener = webhost::audioListener();
    setup.handStarted = webhost::handListener();
    setup.hostMessages = webhost::receive;
    setup.pace = webhost::askedPace();
    // ?lang= is this visit's alone; the corner's stored setting comes next, then
    // the browser's. The page fetched the pictures of the same choice, made
    // from its copy of the corner's setting, which the game keeps up to date.
    setup.language = webhost::askedLanguage();
    setup.preferredLanguages = webhost::browserLanguages();
    setup.cornerLanguageChanged = webhost::keepCornerLanguage;
    setup.formerPace = webhost::formerPace();
    setup.reducedMotion = webhost::prefersReducedMotion();
    // A tab can neither quit nor stop its own closing: the corner offers neither.
    setup.canQuit = false;
    setup.cornerFirstOpened = webhost::keepStoreForGood;
    GameHost::start(std::move(setup));
}

// With no threads in the page, the device opens here, on the page's thread.
void WebGame::openSoundDevice() {
    if (sound_) sound_->startOpening();
}
