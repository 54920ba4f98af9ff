/*
 * Holds the switches in one shared object that is loaded from the user-default store on first use.
 * The sound and music setters change the field, act on the audio engine at once and flush their
 * own key, while synchronizeConfigurations writes all four. Playback asks the same object, so a
 * changed switch counts from the next call.
 */
#include "state/GameConf.h"

#include <cstring>

#include "eng/Audio.h"
#include "eng/UserDefault.h"

const eng::UserDefault::KnownKeys& GameConf::storedKeys() {
    using Rule = eng::UserDefault::KeyRule;
    static const eng::UserDefault::KnownKeys keys = {{"key_sound", Rule::flag()},
                                                     {"key_music", Rule::flag()},
                                                     {"APP_RATE_STATUS", Rule::flag()},
                                                     {"FIRST_RUN", Rule::flag()}};
    return keys;
}

namespace {
bool gReloadAtNextUse = false;
}  // namespace

GameConf* GameConf::sharedConfigurations() {
    static GameConf* conf = [] {
        auto* c = new GameConf();
        c->loadFromStore();
        return c;
    }();
    // The reload fills the existing object, so pointers handed out earlier stay valid and see the
    // new values.
    if (gReloadAtNextUse) {
        gReloadAtNextUse = false;
        conf->loadFromStore();
    }
    return conf;
}

void GameConf::reloadAtNextUse() { gReloadAtNextUse = true; }

void GameConf::loadFromStore() {
    auto& store = eng::UserDefault::instance();
    firstRunDone = store.getBoolForKey("FIRST_RUN");
    // Until FIRST_RUN is stored as true the other keys are not read: sound and music start
    // switched on, and the defaults are saved at once so that the next load takes the first
    // branch.
    if (firstRunDone) {
        soundOn = store.getBoolForKey("key_sound");
        musicOn = store.getBoolForKey("key_music");
        appRated = store.getBoolForKey("APP_RATE_STATUS");
    } else {
        soundOn = true;
        musicOn = true;
        appRated = false;
        firstRunDone = true;
        synchronizeConfigurations();
    }
}

void GameConf::setSoundState(bool on) {
    soundOn = on;
    // playEffectt only holds back new effects; those already playing have to be stopped here.
    if (!on) eng::AudioEngine::instance().stopAllEffects();
    auto& store = eng::UserDefault::instance();
    store.setBoolForKey("key_sound", on);
    store.flush();
}

void GameConf::setMusicState(bool on) {
    musicOn = on;
    auto& audio = eng::AudioEngine::instance();
    if (on) {
        audio.resumeBackgroundMusic();
    } else {
        audio.pauseBackgroundMusic();
    }
    auto& store = eng::UserDefault::instance();
    store.setBoolForKey("key_music", on);
    store.flush();
}

void GameConf::setAppRated() {
    appRated = true;
    synchronizeConfigurations();
}

void GameConf::synchronizeConfigurations() {
    auto& store = eng::UserDefault::instance();
    store.setBoolForKey("key_sound", soundOn);
    store.setBoolForKey("key_music", musicOn);
    store.setBoolForKey("APP_RATE_STATUS", appRated);
    store.setBoolForKey("FIRST_RUN", firstRunDone);
    store.flush();
}

std::string GameConf::oggName(const char* name) {
    if (!name) return {};
    std::size_t length = std::strlen(name);
    if (length < 3) return {};
    // The dot is kept: "click.wav" has 9 characters, the first 6 stay and the result is
    // "click.ogg". A four-letter extension would leave its first letter behind.
    return std::string(name, length - 3) + "ogg";
}

unsigned GameConf::playEffectt(const char* name) {
    std::string file = oggName(name);
    if (file.empty() || !sharedConfigurations()->soundOn) return 0;
    return eng::AudioEngine::instance().playEffect(file, false);
}

void GameConf::stopEffect(unsigned id) { eng::AudioEngine::instance().stopEffect(id); }

void GameConf::playBackgroundMusic(const char* name) {
    std::string file = oggName(name);
    if (file.empty()) return;
    auto& audio = eng::AudioEngine::instance();
    audio.playBackgroundMusic(file, true);
    // Music is started even when switched off and then paused, so that setMusicState(true) has
    // something to resume.
    if (!sharedConfigurations()->musicOn) audio.pauseBackgroundMusic();
}
