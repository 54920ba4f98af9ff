/*
 * Holds the corner's choices in one process-wide object, read from the store at first use and
 * written back as a whole by save(). Values are checked as they are read, so a missing or odd one
 * turns into its default. The starting pace and language are worked out from the stored choice
 * together with what the run and the host ask for.
 */
#include "corner/CornerSettings.h"

#include <algorithm>

#include "eng/Audio.h"
#include "eng/UserDefault.h"
#include "words/Words.h"

namespace {

constexpr const char* kPaceKey = "cornerPace";  // 0 normal, 1 relaxed
constexpr const char* kKeepOpenKey = "cornerKeepOpen";
constexpr const char* kMusicVolumeKey = "cornerMusicVolume";
constexpr const char* kEffectsVolumeKey = "cornerEffectsVolume";
// 0 automatic, else 1 + the language's place in words::languages() (English 1).
constexpr const char* kLanguageKey = "cornerLanguage";
constexpr int kNoValue = -1;

// Set by reloadAtNextUse() and used up by the next instance(), so asking for a reload doesn't
// touch the store by itself.
bool gReloadAtNextUse = false;

bool isVolumeStep(int percent) {
    return std::find(CornerSettings::kVolumeSteps.begin(), CornerSettings::kVolumeSteps.end(), percent) !=
           CornerSettings::kVolumeSteps.end();
}

int storedVolume(const char* key) {
    // kNoValue is not a step, so a missing key ends at 100, as does a stored 60.
    int percent = eng::UserDefault::instance().getIntegerForKey(key, kNoValue);
    return isVolumeStep(percent) ? percent : 100;
}

std::string storedLanguage() {
    const int number = eng::UserDefault::instance().getIntegerForKey(kLanguageKey, 0);
    const auto& all = words::languages();
    // Stored numbers start at 1, so number 1 is the list's first entry. They depend on the list's
    // order: moving a language would change what saved numbers mean.
    if (number < 1 || number > int(all.size())) return std::string(words::kAutomatic);
    return std::string(all[number - 1].code);
}

int languageNumber(std::string_view code) {
    const auto& all = words::languages();
    for (std::size_t k = 0; k < all.size(); ++k)
        if (all[k].code == code) return int(k) + 1;
    // The automatic setting matches no code and is stored as 0, which storedLanguage() reads back
    // as automatic.
    return 0;
}

}  // namespace

CornerSettings& CornerSettings::instance() {
    static CornerSettings* settings = [] {
        auto* s = new CornerSettings();
        s->load();
        return s;
    }();
    // The object is overwritten in place, so references handed out earlier stay valid.
    // keepOpenForThisRun falls back to false.
    if (gReloadAtNextUse) {
        gReloadAtNextUse = false;
        std::vector<std::string> preferred = std::move(settings->preferredLanguages);  // the run's, not the store's
        *settings = CornerSettings();
        settings->preferredLanguages = std::move(preferred);
        settings->load();
    }
    return *settings;
}

void CornerSettings::reloadAtNextUse() { gReloadAtNextUse = true; }

const eng::UserDefault::KnownKeys& CornerSettings::storedKeys() {
    using Rule = eng::UserDefault::KeyRule;
    // The volume rules accept the whole range, wider than the five steps; storedVolume() narrows
    // it on reading. The language's upper bound is the list's size because its numbers start at 1.
    static const eng::UserDefault::KnownKeys keys = {{kPaceKey, Rule::range(0, 1)},
                                                     {kKeepOpenKey, Rule::flag()},
                                                     {kMusicVolumeKey, Rule::range(0, 100)},
                                                     {kEffectsVolumeKey, Rule::range(0, 100)},
                                                     {kLanguageKey, Rule::range(0, int(words::languages().size()))}};
    return keys;
}

void CornerSettings::load() {
    auto& store = eng::UserDefault::instance();
    switch (store.getIntegerForKey(kPaceKey, kNoValue)) {
        case 0: pace = Pace::Normal; break;
        case 1: pace = Pace::Relaxed; break;
        // Unset is kept apart from normal, so that startingPace() can still follow the wish for
        // less motion.
        default: pace.reset(); break;
    }
    keepOpen = store.getBoolForKey(kKeepOpenKey, false);
    musicVolume = storedVolume(kMusicVolumeKey);
    effectsVolume = storedVolume(kEffectsVolumeKey);
    language = storedLanguage();
}

void CornerSettings::save() const {
    auto& store = eng::UserDefault::instance();
    // Written only once chosen; otherwise saving a volume would turn "never chosen" into a fixed
    // pace.
    if (pace) store.setIntegerForKey(kPaceKey, *pace == Pace::Relaxed ? 1 : 0);
    store.setBoolForKey(kKeepOpenKey, keepOpen);
    store.setIntegerForKey(kMusicVolumeKey, musicVolume);
    store.setIntegerForKey(kEffectsVolumeKey, effectsVolume);
    store.setIntegerForKey(kLanguageKey, languageNumber(language));
    store.flush();
}

Pace CornerSettings::startingPace(std::optional<Pace> runChoice, bool reducedMotion) const {
    if (runChoice) return *runChoice;
    if (pace) return *pace;
    return reducedMotion ? Pace::Relaxed : Pace::Normal;
}

std::string CornerSettings::startingLanguage(std::string_view runChoice) const {
    return words::chosenLanguage(runChoice, language, preferredLanguages);
}

void CornerSettings::applyVolumes() const {
    // Per cent become fractions: 75 is handed over as 0.75.
    eng::AudioEngine::instance().setVolumes(float(musicVolume) / 100, float(effectsVolume) / 100);
}
