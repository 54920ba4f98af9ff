#pragma once
// The one record of the game's state: the running game (score, lives, which
// stages were won last time) and the values kept in the user-default store.
// Created on first use from the store and never freed; users change its
// fields directly.
#include <set>
#include <string>

#include "eng/UserDefault.h"

class GamePrefs {
public:
    static GamePrefs* instace();
    static GamePrefs* gamePrefsFromDefaults();
    // The next instace() reads the record from the store again, as a new
    // process would; the record stays at the same address.
    static void reloadAtNextUse();
    // The stored fields read again from the store (another program saved it
    // meanwhile); the running game's fields stay, and the high score is the
    // better of the two.
    void reloadStoredFields();
    int persistGamePrefs();
    // Every key that the record keeps in the store.
    static const eng::UserDefault::KnownKeys& storedKeys();

    bool initDone = false;
    int dayNumber = 0;
    bool isAppRated = false;
    int seletedTruck = 0;
    int seletedTruckS = 0;
    bool storedFlags[8] = {};  // "S1" "S2" "S3" "C1" "C2" "C3" "C4" "FB"
    int capturecount = 0;
    int gamePlayCount = 0;
    bool wonLastTime[8] = {};  // Scene1 ... Scene8
    int score = 0;
    int lives = 3;
    int lastSceneNumber = 0;
    bool lastStageWon = false;
    int highScore = 0;
    int resultCount = 0;

private:
    void readStoredFields();
};
