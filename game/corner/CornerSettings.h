#pragma once
// What a grown-up sets in the corner: the pace, keeping the game open, the
// music's and the effects' volumes, and the language. Kept in the store beside the game's record
// under keys of their own; a missing or damaged value reads as its default and
// costs nothing else. Loaded from the store at first use.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "eng/UserDefault.h"
#include "pace/Pace.h"
#include "words/LanguageChoice.h"

class CornerSettings {
public:
    // The volume steps, in per cent of the sounds as made.
    static constexpr std::array<int, 5> kVolumeSteps = {0, 25, 50, 75, 100};

    static CornerSettings& instance();
    // The next instance() reads the settings from the store again (a new process).
    static void reloadAtNextUse();
    // Every key that the settings keep in the store.
    static const eng::UserDefault::KnownKeys& storedKeys();

    // The pace a run starts at: the run's own choice (the command line, the
    // page's address), else the corner's, else the browser's wish for less
    // motion (relaxed), else normal.
    Pace startingPace(std::optional<Pace> runChoice, bool reducedMotion) const;
    // The language a run plays in: the run's own choice (a code or ""), else the
    // corner's unless automatic, else the preferred languages', else English.
    std::string startingLanguage(std::string_view runChoice) const;
    // Keep-open is on: set in the corner, or asked for by this run alone.
    bool keepsGameOpen() const { return keepOpen || keepOpenForThisRun; }

    // Writes every corner key into the store and saves it.
    void save() const;
    // Hands the volumes to the audio engine.
    void applyVolumes() const;

    std::optional<Pace> pace;  // none: never chosen in the corner
    bool keepOpen = false;
    int musicVolume = 100;                    // one of kVolumeSteps
    int effectsVolume = 100;                  // one of kVolumeSteps
    bool keepOpenForThisRun = false;          // --keep-open; never stored
    std::string language{words::kAutomatic};  // a shipped code, or automatic
    // What the desktop or the browser prefers, best first, for automatic; never stored.
    std::vector<std::string> preferredLanguages;

private:
    void load();
};
