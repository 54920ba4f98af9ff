#pragma once
// Runs every node's actions each frame, after the timers.
#include <memory>
#include <vector>

#include "eng/Actions.h"

namespace eng {

class ActionManager {
public:
    void addAction(RefPtr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps every action that was running when the update began; actions
    // added during the update take their first step in the next frame.
    void update(double dt);
    std::size_t actionCount() const;  // for leak checks
    void clear();

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<const Node*> pausedTargets_;
};

}  // namespace eng
