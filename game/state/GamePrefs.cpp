#include "state/GamePrefs.h"

#include <algorithm>
#include <memory>
#include <variant>

#include "eng/UserDefault.h"

namespace {

// Every stored field with its key, in the order they are written. Reading
// order does not matter: the store hands back what it holds.
using Field = std::variant<int GamePrefs::*, bool GamePrefs::*, bool (GamePrefs::*)[8]>;
struct StoredField {
    const char* key;
    Field field;
    int index = 0;  // into storedFlags
};
const StoredField kStored[] = {
    {"DayNumber", &GamePrefs::dayNumber},         {"init", &GamePrefs::initDone},
    {"isAppRated", &GamePrefs::isAppRated},       {"S1", &GamePrefs::storedFlags, 0},
    {"S2", &GamePrefs::storedFlags, 1},           {"S3", &GamePrefs::storedFlags, 2},
    {"C1", &GamePrefs::storedFlags, 3},           {"C2", &GamePrefs::storedFlags, 4},
    {"C3", &GamePrefs::storedFlags, 5},           {"C4", &GamePrefs::storedFlags, 6},
    {"FB", &GamePrefs::storedFlags, 7},           {"capturecount", &GamePrefs::capturecount},
    {"SeletedTruck", &GamePrefs::seletedTruck},   {"SeletedTruckS", &GamePrefs::seletedTruckS},
    {"gamePlayCount", &GamePrefs::gamePlayCount}, {"highScore", &GamePrefs::highScore},
};

// The next use reads the record from the store again.
bool gReloadAtNextUse = false;

}  // namespace

const eng::UserDefault::KnownKeys& GamePrefs::storedKeys() {
    using Rule = eng::UserDefault::KeyRule;
    static const eng::UserDefault::KnownKeys keys = [] {
        eng::UserDefault::KnownKeys k;
        for (const auto& s : kStored) {
            // Flags are booleans; the day, the counts and the choices are whole numbers from 0; the high score is never
            // lowered.
            const bool isNumber = std::holds_alternative<int GamePrefs::*>(s.field);
            k[s.key] = !isNumber ? Rule::flag() : std::string(s.key) == "highScore" ? Rule::score() : Rule::count();
        }
        return k;
    }();
    return keys;
}

GamePrefs* GamePrefs::instace() {
    static GamePrefs* record = gamePrefsFromDefaults();
    if (gReloadAtNextUse) {
        gReloadAtNextUse = false;
        std::unique_ptr<GamePrefs> fresh(gamePrefsFromDefaults());
        *record = *fresh;  // in place: the record stays where it always was
    }
    return record;
}

void GamePrefs::reloadAtNextUse() { gReloadAtNextUse = true; }

GamePrefs* GamePrefs::gamePrefsFromDefaults() {
    auto* prefs = new GamePrefs();
    prefs->readStoredFields();
    return prefs;
}

void GamePrefs::readStoredFields() {
    auto& store = eng::UserDefault::instance();
    for (const auto& s : kStored) {
        std::visit(
            [&](auto field) {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, int GamePrefs::*>) this->*field = store.getIntegerForKey(s.key);
                else if constexpr (std::is_same_v<F, bool GamePrefs::*>) this->*field = store.getBoolForKey(s.key);
                else (this->*field)[s.index] = store.getBoolForKey(s.key);
            },
            s.field);
    }
    // A score is never below zero, whatever the file says.
    highScore = std::max(0, highScore);
}

void GamePrefs::reloadStoredFields() {
    const int best = highScore;
    readStoredFields();
    highScore = std::max(best, highScore);
}

int GamePrefs::persistGamePrefs() {
    auto& store = eng::UserDefault::instance();
    for (const auto& s : kStored) {
        std::visit(
            [&](auto field) {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, int GamePrefs::*>) store.setIntegerForKey(s.key, this->*field);
                else if constexpr (std::is_same_v<F, bool GamePrefs::*>) store.setBoolForKey(s.key, this->*field);
                else store.setBoolForKey(s.key, (this->*field)[s.index]);
            },
            s.field);
    }
    store.flush();
    return 0;
}
