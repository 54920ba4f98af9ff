#pragma once
// Fixed-step frame pacing: how many steps of `step` seconds are due at a given
// time. After a stall longer than `maxLag` the pacer skips ahead and runs one
// step instead of a burst, so the game slows down rather than jumps.
namespace eng {

class FramePacer {
public:
    FramePacer(double step, double maxLag) : step_(step), maxLag_(maxLag) {}

    // Starts (or starts again, after a pause) with a step due right now.
    void restart(double now) { next_ = now; }
    // Steps to run now; the pacer counts them as done.
    int stepsDue(double now);
    // Seconds until the next step is due (0 when one is due already).
    double secondsUntilNext(double now) const { return next_ > now ? next_ - now : 0; }

private:
    double step_, maxLag_;
    double next_ = 0;
};

}  // namespace eng
