#pragma once
// The wall clock the game reads (seeding its random draws). By default it
// starts at the real time and moves on with game time, so a scripted run with
// a fixed start (set) is fully repeatable. A host whose frames stop while the
// app is in the background makes it follow the system clock instead, so that
// the seconds stay those of the real world.
#include <ctime>

namespace eng {

class Clock {
public:
    static Clock& instance();
    void set(double unixSeconds);  // game time from this time on
    void followSystemTime();       // the system clock's time from now on
    void advance(double seconds);  // game time moved on; nothing while following the system clock
    double now() const;            // seconds since the epoch, with fractions
    void reset();                  // as at start: game time from the real time
private:
    Clock();
    double now_;
    bool followsSystem_ = false;
};

// Drop-in for the C library's time(): whole seconds of the engine clock.
std::time_t time(std::time_t* out);

}  // namespace eng
