#pragma once
// Single-touch dispatch with priorities: lower numbers are served first, equal
// priorities in the order they registered. Handlers added or removed while a
// touch event is being dispatched take effect after it; a handler removed
// mid-touch receives nothing more of that touch. A new touch began for a
// finger that is still down (its end was lost) ends the old touch first, at
// its last point, as an ordinary end.
#include <memory>
#include <vector>

#include "eng/Touch.h"

namespace eng {

constexpr int kMenuHandlerPriority = -128;

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addHandler(TouchHandler* handler, int priority);
    void removeHandler(TouchHandler* handler);
    bool hasHandler(const TouchHandler* handler) const;
    void setPriority(TouchHandler* handler, int priority);
    // The handlers served at `priority`, in their order.
    std::vector<TouchHandler*> handlersAt(int priority) const;

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Cancels every touch that is down, where it last was.
    void cancelAll();
    // A touch has begun and not ended yet, whether or not a handler claimed it.
    bool anyTouchDown() const { return !active_.empty(); }

    void clear();

private:
    struct Entry;
    struct Active;
    void flushPending();
    void deliver(int id, Vec2 location, int phase);

    std::vector<std::shared_ptr<Entry>> handlers_;
    std::vector<std::shared_ptr<Entry>> pendingAdds_;
    std::vector<std::unique_ptr<Active>> active_;
    int dispatching_ = 0;
    unsigned long long order_ = 0;
};

}  // namespace eng
