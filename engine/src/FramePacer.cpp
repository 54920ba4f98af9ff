/*
 * Works out how many fixed steps are due, dropping the backlog when it exceeds maxLag_.
 */
#include "eng/FramePacer.h"

#include <cmath>

namespace eng {

int FramePacer::stepsDue(double now) {
    if (now < next_) return 0;
    double lag = now - next_;
    if (lag > maxLag_) {
        next_ = now + step_;
        return 1;
    }
    // With a step of 0.1 and a lag of 0.25 this gives 3 steps and puts next_ 0.05 after now.
    int steps = int(std::floor(lag / step_)) + 1;
    next_ += steps * step_;
    return steps;
}

}  // namespace eng
