#pragma once
// Per-target timers, keyed by (target, callback).
//
// Frame rules the game depends on:
//  - a timer scheduled during a frame starts counting in the next frame;
//  - an interval timer fires when its accumulated time reaches the interval,
//    keeps the remainder and fires at most once a frame (an interval shorter
//    than a frame fires every frame); so "every 0.1 s" at 60 fps fires on every
//    sixth frame without drift;
//  - timers run in the order they were scheduled; a callback may unschedule or
//    reschedule itself or others while timers are being run;
//  - pausing a target pauses only that target's timers.
#include <cstdint>
#include <memory>
#include <vector>

#include "eng/Node.h"

namespace eng {

class Scheduler {
public:
    void schedule(Node* target, TimerCallback cb, double interval, unsigned repeat, double delay, bool paused);
    void unschedule(Node* target, TimerCallback cb);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, TimerCallback cb) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Marks the start of a frame: timers scheduled from now on (also by this
    // frame's touches) start counting in the next frame.
    void beginFrame(std::uint64_t frame) { currentFrame_ = frame; }
    // Advances every timer by dt.
    void update(double dt);
    std::size_t timerCount() const;                       // live timers, for leak checks
    std::size_t timerCountFor(const Node* target) const;  // that target's live timers
    void clear();

private:
    struct Timer;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<const Node*> pausedTargets_;
    std::uint64_t currentFrame_ = 0;
};

}  // namespace eng
