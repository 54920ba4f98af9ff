/*
 * Checks how a GamePrefs record is loaded from the store, written back and refreshed while a game
 * runs. Some fields have a key in the store; score, lives and the last scene's results live in
 * memory only and start afresh with a new record. The tests put values in the store, load a record
 * and compare, or fill a record, persist it and reload the store from disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "TempStore.h"
#include "state/GamePrefs.h"

namespace {

// Index i here is index i of storedFlags, so changing the order breaks the link between flag and
// key.
const char* const kFlagKeys[8] = {"S1", "S2", "S3", "C1", "C2", "C3", "C4", "FB"};

// Takes ownership of the raw pointer, so the record is deleted when the caller's unique_ptr goes.
std::unique_ptr<GamePrefs> loaded() { return std::unique_ptr<GamePrefs>(GamePrefs::gamePrefsFromDefaults()); }

// Checks the fields that do not come from the store; it must hold after loading an empty store and
// a filled one alike.
void expectFreshGame(const GamePrefs& p) {
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.lastSceneNumber, 0);
    EXPECT_FALSE(p.lastStageWon);
    EXPECT_EQ(p.resultCount, 0);
    for (bool won : p.wonLastTime) EXPECT_FALSE(won);
}

TEST(GamePrefsTest, EmptyStoreGivesZerosAndAFreshGame) {
    TempStore store;
    auto p = loaded();
    EXPECT_FALSE(p->initDone);
    EXPECT_EQ(p->dayNumber, 0);
    EXPECT_FALSE(p->isAppRated);
    EXPECT_EQ(p->seletedTruck, 0);
    EXPECT_EQ(p->seletedTruckS, 0);
    for (bool flag : p->storedFlags) EXPECT_FALSE(flag);
    EXPECT_EQ(p->capturecount, 0);
    EXPECT_EQ(p->gamePlayCount, 0);
    EXPECT_EQ(p->highScore, 0);
    expectFreshGame(*p);
}

TEST(GamePrefsTest, LoadsEveryStoredFieldFromItsKey) {
    TempStore store;
    auto& s = eng::UserDefault::instance();
    s.setIntegerForKey("DayNumber", 4);
    s.setIntegerForKey("SeletedTruck", 2);
    s.setIntegerForKey("SeletedTruckS", 3);
    s.setBoolForKey("init", true);
    s.setBoolForKey("isAppRated", true);
    // Sets flags 0, 3 and 6, a mix that a record with equal flags throughout cannot match.
    for (int i = 0; i < 8; ++i) s.setBoolForKey(kFlagKeys[i], i % 3 == 0);
    s.setIntegerForKey("capturecount", 9);
    s.setIntegerForKey("gamePlayCount", 11);
    s.setIntegerForKey("highScore", 5);
    // Keys of other parts of the game, and the in-memory fields' names, are not read.
    s.setIntegerForKey("score", 40);
    // With 1 stored here, expectFreshGame() must still find 3 lives.
    s.setIntegerForKey("lives", 1);

    auto p = loaded();
    EXPECT_TRUE(p->initDone);
    EXPECT_EQ(p->dayNumber, 4);
    EXPECT_TRUE(p->isAppRated);
    EXPECT_EQ(p->seletedTruck, 2);
    EXPECT_EQ(p->seletedTruckS, 3);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p->storedFlags[i], i % 3 == 0) << kFlagKeys[i];
    EXPECT_EQ(p->capturecount, 9);
    EXPECT_EQ(p->gamePlayCount, 11);
    EXPECT_EQ(p->highScore, 5);
    expectFreshGame(*p);
}

TEST(GamePrefsTest, PersistWritesEveryStoredFieldToDisk) {
    TempStore store;
    GamePrefs p;
    p.initDone = true;
    p.dayNumber = 1;
    p.isAppRated = true;
    p.seletedTruck = 6;
    p.seletedTruckS = 7;
    for (int i = 0; i < 8; ++i) p.storedFlags[i] = i < 3;
    p.capturecount = 2;
    p.gamePlayCount = 12;
    p.highScore = 7;
    p.score = 99;  // in memory only
    EXPECT_EQ(p.persistGamePrefs(), 0);

    store.reload();  // what a new process finds on disk
    auto& s = eng::UserDefault::instance();
    // Eight flags and eight other fields make 16; a newly stored field changes this number.
    EXPECT_EQ(s.values().size(), 16u);
    EXPECT_TRUE(s.getBoolForKey("init"));
    EXPECT_EQ(s.getIntegerForKey("DayNumber"), 1);
    EXPECT_TRUE(s.getBoolForKey("isAppRated"));
    EXPECT_EQ(s.getIntegerForKey("SeletedTruck"), 6);
    EXPECT_EQ(s.getIntegerForKey("SeletedTruckS"), 7);
    // The default is the opposite of the expected value, so a missing key fails.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.getBoolForKey(kFlagKeys[i], !(i < 3)), i < 3) << kFlagKeys[i];
    EXPECT_EQ(s.getIntegerForKey("capturecount"), 2);
    EXPECT_EQ(s.getIntegerForKey("gamePlayCount"), 12);
    EXPECT_EQ(s.getIntegerForKey("highScore"), 7);
    EXPECT_FALSE(s.hasKey("score"));
    // The list the store recovers from a damaged file is exactly what is written.
    std::set<std::string> written, known;
    for (const auto& [key, value] : s.values()) {
        written.insert(key);
        EXPECT_TRUE(GamePrefs::storedKeys().count(key) && GamePrefs::storedKeys().at(key).allows(value)) << key;
    }
    for (const auto& [key, rule] : GamePrefs::storedKeys()) known.insert(key);
    EXPECT_EQ(written, known);
}

TEST(GamePrefsTest, NegativeHighScoreLoadsAsZero) {
    TempStore store;
    // The second value is the smallest 32-bit int, written as a difference because 2147483648 does
    // not fit an int before the minus is applied.
    for (int stored : {-1, -2147483647 - 1}) {
        eng::UserDefault::instance().setIntegerForKey("highScore", stored);
        EXPECT_EQ(loaded()->highScore, 0) << stored;
    }
}

TEST(GamePrefsTest, LoadThenPersistWritesBackWhatWasLoaded) {
    TempStore store;
    auto& s = eng::UserDefault::instance();
    s.setIntegerForKey("highScore", 5);
    s.setIntegerForKey("DayNumber", 3);
    s.setBoolForKey("FB", true);
    s.setBoolForKey("key_music", false);  // a setting, not part of the record
    // A copy, so that neither persisting nor reloading can change what is compared.
    auto before = s.values();

    // The temporary record lives until the end of this statement, so the write is done before it
    // is deleted.
    loaded()->persistGamePrefs();
    store.reload();
    // Looks only at the keys that were there before, since persisting also adds the record's other
    // fields. at() throws if a key was lost, which fails the test.
    for (const auto& [key, value] : before) EXPECT_EQ(s.values().at(key), value) << key;
}

TEST(GamePrefsTest, ReloadingTheStoredFieldsKeepsTheRunningGameAndTheBetterHighScore) {
    struct Case {
        const char* name;
        int inMemory, stored, expected;
    };
    // The larger high score wins: 10 in memory and 30 stored gives 30, while 50 and 30 gives 50.
    // The other stored fields are simply taken from the store.
    for (const Case& c : {Case{"the store's is better", 10, 30, 30}, Case{"this game's is better", 50, 30, 50}}) {
        TempStore store;
        auto p = loaded();
        p->score = 7;
        p->lives = 1;
        p->lastSceneNumber = 4;
        p->highScore = c.inMemory;
        auto& s = eng::UserDefault::instance();
        s.setIntegerForKey("highScore", c.stored);
        s.setIntegerForKey("gamePlayCount", 12);
        s.setBoolForKey("FB", true);

        p->reloadStoredFields();
        EXPECT_EQ(p->highScore, c.expected) << c.name;
        EXPECT_EQ(p->gamePlayCount, 12) << c.name;
        EXPECT_TRUE(p->storedFlags[7]) << c.name;
        EXPECT_EQ(p->score, 7) << c.name;
        EXPECT_EQ(p->lives, 1) << c.name;
        EXPECT_EQ(p->lastSceneNumber, 4) << c.name;
    }
}

}  // namespace
