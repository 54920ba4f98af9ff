#include "eng/Clock.h"

#include <chrono>
#include <cmath>

namespace eng {

Clock::Clock()
    : now_(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()) {}

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

void Clock::set(double unixSeconds) { now_ = unixSeconds; }
void Clock::advance(double seconds) { now_ += seconds; }
double Clock::now() const { return now_; }

std::time_t time(std::time_t* out) {
    auto t = static_cast<std::time_t>(std::floor(Clock::instance().now()));
    if (out) *out = t;
    return t;
}

}  // namespace eng
