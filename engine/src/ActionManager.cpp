/*
 * Steps running actions once per update and drops them when they finish or are removed. Removal
 * only marks an entry dead and stops its action; the list itself shrinks at the end of update(),
 * so counts and searches skip dead entries. Pausing is kept per target, apart from the entries.
 */
#include "eng/ActionManager.h"

#include <algorithm>

#include "eng/Node.h"

namespace eng {

struct ActionManager::Entry {
    Node* target;
    RefPtr<Action> action;
    bool dead = false;

    // Stopped actions are let go at once, not at the end of the next update.
    void kill() {
        // Marking the entry dead and emptying it before stop() makes a nested removal skip it; the
        // local reference keeps the action alive until stop() returns.
        dead = true;
        RefPtr<Action> a = std::move(action);
        a->stop();
    }
};

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    // Running an action that is already running restarts it.
    removeAction(action.get());
    action->startWithTarget(target);
    entries_.push_back(std::make_shared<Entry>(Entry{target, std::move(action)}));
    // This pauses the target's other actions too, while passing false does not resume a paused
    // target.
    if (paused) pauseTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_)
        if (!e->dead && e->action.get() == action) e->kill();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : entries_)
        if (!e->dead && e->target == target) e->kill();
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return unsigned(std::count_if(entries_.begin(), entries_.end(),
                                  [target](const auto& e) { return !e->dead && e->target == target; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (std::find(pausedTargets_.begin(), pausedTargets_.end(), target) == pausedTargets_.end())
        pausedTargets_.push_back(target);
}

void ActionManager::resumeTarget(Node* target) { std::erase(pausedTargets_, target); }

void ActionManager::update(double dt) {
    // Iterating a copy lets a step add actions; those get their first step in the next update.
    auto snapshot = entries_;
    for (auto& e : snapshot) {
        if (e->dead) continue;
        if (std::find(pausedTargets_.begin(), pausedTargets_.end(), e->target) != pausedTargets_.end()) continue;
        // The entry holds a bare pointer, so the target is kept alive in case the step releases
        // its last reference.
        Pin pin(e->target);
        RefPtr<Action> action = e->action;
        action->step(dt);
        // The step may have removed its own action, leaving the entry with a null one.
        if (!e->dead && action->isDone()) e->kill();
    }
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

std::size_t ActionManager::actionCount() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void ActionManager::clear() {
    entries_.clear();
    pausedTargets_.clear();
}

}  // namespace eng
