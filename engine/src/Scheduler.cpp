/*
 * Fires member callbacks on nodes at intervals, with one live timer per pair of target and
 * callback. Unscheduling only marks a timer dead, because a callback may do it while update walks
 * the list; update erases the dead ones at its end. Pausing works by target and holds all of its
 * timers at once.
 */
#include "eng/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
// 1/60 added up six times falls just short of 0.1; a timer is due within this margin.
constexpr double kEpsilon = 1e-7;
}  // namespace

struct Scheduler::Timer {
    Node* target;
    TimerCallback callback;
    double interval;
    unsigned repeat;
    double delay;
    double elapsed = 0;
    unsigned executed = 0;
    bool waitingForDelay;
    std::uint64_t scheduledInFrame;
    bool dead = false;
};

void Scheduler::schedule(Node* target, TimerCallback cb, double interval, unsigned repeat, double delay, bool paused) {
    // Scheduling again replaces the old timer: it starts counting afresh.
    unschedule(target, cb);
    auto t = std::make_shared<Timer>(Timer{target, cb, std::max(0.0, interval), repeat, std::max(0.0, delay), 0, 0,
                                           delay > 0, currentFrame_, false});
    timers_.push_back(std::move(t));
    // A request that is not paused does not lift an existing pause.
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(Node* target, TimerCallback cb) {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->callback == cb) t->dead = true;
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
}

bool Scheduler::isScheduled(const Node* target, TimerCallback cb) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->dead && t->target == target && t->callback == cb; });
}

void Scheduler::pauseTarget(Node* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
}

void Scheduler::resumeTarget(Node* target) { std::erase(pausedTargets_, target); }

bool Scheduler::isTargetPaused(const Node* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::update(double dt) {
    // The copy shares the timers, so callbacks may add or clear entries without upsetting the
    // loop, and a timer killed by an earlier callback is seen as dead.
    auto snapshot = timers_;
    for (auto& t : snapshot) {
        // Timers made during this frame start counting in the next one.
        if (t->dead || t->scheduledInFrame >= currentFrame_ || isTargetPaused(t->target)) continue;
        t->elapsed += dt;
        // The delay stands in for the first interval: delay 1 and interval 0.5 fire at 1, 1.5 and
        // 2.
        double due = t->waitingForDelay ? t->delay : t->interval;
        if (t->elapsed + kEpsilon < due) continue;
        // The remainder counts towards the next firing: at 0.04 a frame and interval 0.1 the timer
        // fires at 0.12, then at 0.20.
        t->elapsed -= due;
        // At most one firing a frame: a backlog is dropped, not replayed.
        if (t->elapsed + kEpsilon >= t->interval) t->elapsed = 0;
        t->waitingForDelay = false;
        ++t->executed;
        // Repeat counts the firings after the first, so a repeat of 2 fires three times.
        bool last = t->repeat != kRepeatForever && t->executed > t->repeat;
        if (last) t->dead = true;
        Pin pin(t->target);
        (t->target->*(t->callback))(float(dt));
    }
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
}

std::size_t Scheduler::timerCount() const {
    return std::size_t(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

std::size_t Scheduler::timerCountFor(const Node* target) const {
    return std::size_t(std::count_if(timers_.begin(), timers_.end(),
                                     [target](const auto& t) { return !t->dead && t->target == target; }));
}

void Scheduler::clear() {
    // An update under way still holds these in its copy and must skip them.
    for (auto& t : timers_) t->dead = true;
    timers_.clear();
    pausedTargets_.clear();
    currentFrame_ = 0;
}

}  // namespace eng
