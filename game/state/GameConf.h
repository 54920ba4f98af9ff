#pragma once
// Settings (sound, music, rated) and the only way the game plays sound: every
// name passes the switches and becomes the name of its .ogg file.
#include <set>
#include <string>

#include "eng/UserDefault.h"

class GameConf {
public:
    static GameConf* sharedConfigurations();
    // The next sharedConfigurations() reads the settings from the store again,
    // as at its first use in a new process.
    static void reloadAtNextUse();

    bool isSoundOn() const { return soundOn; }
    bool isMusicOn() const { return musicOn; }
    void setSoundState(bool on);
    void setMusicState(bool on);
    bool isAppRated() const { return appRated; }
    void setAppRated();
    void synchronizeConfigurations();
    // Every key that the settings keep in the store.
    static const eng::UserDefault::KnownKeys& storedKeys();

    static unsigned playEffectt(const char* name);
    static void stopEffect(unsigned id);
    static void playBackgroundMusic(const char* name);

    // The name with its last three characters replaced by "ogg"; names
    // shorter than three characters give an empty string (nothing plays).
    static std::string oggName(const char* name);

    bool soundOn = true;
    bool musicOn = true;
    bool appRated = false;
    bool firstRunDone = false;

private:
    GameConf() = default;
    void loadFromStore();
};
