#include "corner/CornerSettings.h"

#include <algorithm>

#include "eng/Audio.h"
#include "eng/UserDefault.h"

namespace {

constexpr const char* kPaceKey = "cornerPace";  // 0 normal, 1 relaxed
constexpr const char* kKeepOpenKey = "cornerKeepOpen";
constexpr const char* kMusicVolumeKey = "cornerMusicVolume";
constexpr const char* kEffectsVolumeKey = "cornerEffectsVolume";
constexpr int kNoValue = -1;

bool gReloadAtNextUse = false;

bool isVolumeStep(int percent) {
    return std::find(CornerSettings::kVolumeSteps.begin(), CornerSettings::kVolumeSteps.end(), percent) !=
           CornerSettings::kVolumeSteps.end();
}

int storedVolume(const char* key) {
    int percent = eng::UserDefault::instance().getIntegerForKey(key, kNoValue);
    return isVolumeStep(percent) ? percent : 100;
}

}  // namespace

CornerSettings& CornerSettings::instance() {
    static CornerSettings* settings = [] {
        auto* s = new CornerSettings();
        s->load();
        return s;
    }();
    if (gReloadAtNextUse) {
        gReloadAtNextUse = false;
        *settings = CornerSettings();
        settings->load();
    }
    return *settings;
}

void CornerSettings::reloadAtNextUse() { gReloadAtNextUse = true; }

const eng::UserDefault::KnownKeys& CornerSettings::storedKeys() {
    using Rule = eng::UserDefault::KeyRule;
    static const eng::UserDefault::KnownKeys keys = {{kPaceKey, Rule::range(0, 1)},
                                                     {kKeepOpenKey, Rule::flag()},
                                                     {kMusicVolumeKey, Rule::range(0, 100)},
                                                     {kEffectsVolumeKey, Rule::range(0, 100)}};
    return keys;
}

void CornerSettings::load() {
    auto& store = eng::UserDefault::instance();
    switch (store.getIntegerForKey(kPaceKey, kNoValue)) {
        case 0: pace = Pace::Normal; break;
        case 1: pace = Pace::Relaxed; break;
        default: pace.reset(); break;
    }
    keepOpen = store.getBoolForKey(kKeepOpenKey, false);
    musicVolume = storedVolume(kMusicVolumeKey);
    effectsVolume = storedVolume(kEffectsVolumeKey);
}

void CornerSettings::save() const {
    auto& store = eng::UserDefault::instance();
    if (pace) store.setIntegerForKey(kPaceKey, *pace == Pace::Relaxed ? 1 : 0);
    store.setBoolForKey(kKeepOpenKey, keepOpen);
    store.setIntegerForKey(kMusicVolumeKey, musicVolume);
    store.setIntegerForKey(kEffectsVolumeKey, effectsVolume);
    store.flush();
}

Pace CornerSettings::startingPace(std::optional<Pace> runChoice, bool reducedMotion) const {
    if (runChoice) return *runChoice;
    if (pace) return *pace;
    return reducedMotion ? Pace::Relaxed : Pace::Normal;
}

void CornerSettings::applyVolumes() const {
    eng::AudioEngine::instance().setVolumes(float(musicVolume) / 100, float(effectsVolume) / 100);
}
