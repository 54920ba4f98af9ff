#pragma once
// What the child played, day by day: the minutes the game was in the
// foreground and the stages played and won, over the last seven local days.
// Days are told by the engine's clock in the local time zone, so --clock and
// TZ decide them. Kept in the store on the device only, in seven slots (a
// day's number modulo seven), each holding its day's number so that a slot
// left from an older week reads as nothing played.
#include <string>
#include <vector>

#include "eng/UserDefault.h"

class PlayRecord {
public:
    static constexpr int kDays = 7;
    struct Day {
        int number = 0;  // days since 1 January 1970, local time
        int seconds = 0;
        int played = 0;
        int won = 0;
    };

    static PlayRecord& instance();
    // The next instance() reads the record from the store again (a new process).
    static void reloadAtNextUse();
    static const eng::UserDefault::KnownKeys& storedKeys();
    // The local day of a Unix time.
    static int localDayNumber(double unixSeconds);

    // Adds the game time since the last note to today (game time runs only
    // while the game is in the foreground), and saves it.
    void noteTime();
    // A stage ended, won or lost: counted for today, with the time, and saved.
    void stageEnded(bool won);
    // Today first, then each day before it, kDays in all; days with no slot of
    // their own read as nothing played.
    std::vector<Day> lastDays() const;
    // Forgets every day, and saves.
    void clear();

private:
    void load();
    void save() const;
    Day& today();

    Day slots_[kDays];
    double notedUpTo_ = 0;  // game time already counted
};
