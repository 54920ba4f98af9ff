#pragma once
// The wall clock the game reads (seeding its random draws). It starts at the
// real time or at a time a host sets, and moves on with game time, so a
// scripted run with a fixed start is fully repeatable.
#include <ctime>

namespace eng {

class Clock {
public:
    static Clock& instance();
    void set(double unixSeconds);   // start the clock at this time
    void advance(double seconds);   // game time moved on
    double now() const;             // seconds since the epoch, with fractions
private:
    Clock();
    double now_;
};

// Drop-in for the C library's time(): whole seconds of the engine clock.
std::time_t time(std::time_t* out);

}  // namespace eng
