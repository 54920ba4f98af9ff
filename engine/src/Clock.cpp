/*
 * Supplies the time the game sees, either a stored value moved by advance() or the live system
 * clock, with time() giving it in whole seconds.
 */
#include "eng/Clock.h"

#include <chrono>
#include <cmath>

namespace eng {

namespace {
double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock::Clock() : now_(systemSeconds()) {}

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

void Clock::set(double unixSeconds) {
    now_ = unixSeconds;
    followsSystem_ = false;
}

// now_ goes stale from here on, which is harmless because set() overwrites it when it ends this
// mode.
void Clock::followSystemTime() { followsSystem_ = true; }

void Clock::advance(double seconds) {
    if (!followsSystem_) now_ += seconds;
}

double Clock::now() const { return followsSystem_ ? systemSeconds() : now_; }

void Clock::reset() { set(systemSeconds()); }

std::time_t time(std::time_t* out) {
    // floor also rounds down before 1970: -0.5 gives -1, where a plain cast would give 0.
    auto t = static_cast<std::time_t>(std::floor(Clock::instance().now()));
    if (out) *out = t;
    return t;
}

}  // namespace eng
