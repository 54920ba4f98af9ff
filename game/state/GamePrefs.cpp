#include "state/GamePrefs.h"

#include <algorithm>

#include "eng/UserDefault.h"

namespace {
constexpr const char* kStoredFlagKeys[8] = {"S1", "S2", "S3", "C1", "C2", "C3", "C4", "FB"};
}  // namespace

const std::set<std::string>& GamePrefs::storedKeys() {
    static const std::set<std::string> keys = {"DayNumber", "SeletedTruck", "SeletedTruckS", "init",       "isAppRated",
                                               "S1",        "S2",           "S3",            "C1",         "C2",
                                               "C3",        "C4",           "FB",            "capturecount",
                                               "gamePlayCount", "highScore"};
    return keys;
}

GamePrefs* GamePrefs::instace() {
    static GamePrefs* record = gamePrefsFromDefaults();
    return record;
}

GamePrefs* GamePrefs::gamePrefsFromDefaults() {
    auto& store = eng::UserDefault::instance();
    auto* prefs = new GamePrefs();
    prefs->dayNumber = store.getIntegerForKey("DayNumber");
    prefs->seletedTruck = store.getIntegerForKey("SeletedTruck");
    prefs->seletedTruckS = store.getIntegerForKey("SeletedTruckS");
    prefs->initDone = store.getBoolForKey("init");
    prefs->isAppRated = store.getBoolForKey("isAppRated");
    for (int i = 0; i < 8; ++i) prefs->storedFlags[i] = store.getBoolForKey(kStoredFlagKeys[i]);
    prefs->capturecount = store.getIntegerForKey("capturecount");
    prefs->gamePlayCount = store.getIntegerForKey("gamePlayCount");
    // A score is never below zero, whatever the file says.
    prefs->highScore = std::max(0, store.getIntegerForKey("highScore"));
    return prefs;
}

int GamePrefs::persistGamePrefs() {
    auto& store = eng::UserDefault::instance();
    store.setIntegerForKey("DayNumber", dayNumber);
    store.setBoolForKey("init", initDone);
    store.setBoolForKey("isAppRated", isAppRated);
    for (int i = 0; i < 8; ++i) store.setBoolForKey(kStoredFlagKeys[i], storedFlags[i]);
    store.setIntegerForKey("capturecount", capturecount);
    store.setIntegerForKey("SeletedTruck", seletedTruck);
    store.setIntegerForKey("SeletedTruckS", seletedTruckS);
    store.setIntegerForKey("gamePlayCount", gamePlayCount);
    store.setIntegerForKey("highScore", highScore);
    store.flush();
    return 0;
}
