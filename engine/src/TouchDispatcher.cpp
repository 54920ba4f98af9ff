/*
 * Delivers touches to handlers in ascending priority, ties going to the one added first. A began
 * touch is offered down that list until a handler claims it by returning true; its moves and its
 * end or cancel then go to that owner alone. Handlers may add or remove handlers while being
 * called, so dispatching_ counts the nesting: until it is back to zero, additions wait in
 * pendingAdds_ and removals only mark entries dead, and then flushPending applies both.
 */
#include "eng/TouchDispatcher.h"

#include <algorithm>

#include "eng/Ref.h"

namespace eng {

struct TouchDispatcher::Entry {
    TouchHandler* handler;
    int priority;
    unsigned long long order;
    // Set on removal instead of erasing at once, so that a running snapshot or a touch's owner
    // still holding the entry skips its handler.
    bool dead = false;
};

struct TouchDispatcher::Active {
    Touch touch;
    std::shared_ptr<Entry> owner;  // the handler that claimed it, if any
};

namespace {
enum Phase { kBegan, kMoved, kEnded, kCancelled };

// Handlers that are engine objects stay alive while they handle a touch,
// even if they remove themselves from the scene.
Ref* asRef(TouchHandler* h) { return dynamic_cast<Ref*>(h); }
}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addHandler(TouchHandler* handler, int priority) {
    if (!handler || hasHandler(handler)) return;
    auto entry = std::make_shared<Entry>(Entry{handler, priority, ++order_});
    if (dispatching_ > 0) {
        pendingAdds_.push_back(std::move(entry));
        return;
    }
    handlers_.push_back(std::move(entry));
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    for (auto* list : {&handlers_, &pendingAdds_})
        for (auto& e : *list)
            if (e->handler == handler) e->dead = true;
    if (dispatching_ == 0) flushPending();
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    for (const auto* list : {&handlers_, &pendingAdds_})
        for (const auto& e : *list)
            if (!e->dead && e->handler == handler) return true;
    return false;
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    for (auto* list : {&handlers_, &pendingAdds_})
        for (auto& e : *list)
            if (!e->dead && e->handler == handler) e->priority = priority;
    // This may run during a dispatch: deliver walks its own copy of the list, so the new order
    // counts from the next began touch.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}

std::vector<TouchHandler*> TouchDispatcher::handlersAt(int priority) const {
    std::vector<TouchHandler*> found;
    for (const auto& e : handlers_)
        if (!e->dead && e->priority == priority) found.push_back(e->handler);
    return found;
}

void TouchDispatcher::flushPending() {
    std::erase_if(handlers_, [](const auto& e) { return e->dead; });
    // The waiting entries must leave pendingAdds_ before addHandler runs, as its hasHandler check
    // would otherwise find each one there and refuse it. They get fresh order numbers and so rank
    // behind equals already listed.
    auto adds = std::move(pendingAdds_);
    pendingAdds_.clear();
    for (auto& e : adds)
        if (!e->dead) addHandler(e->handler, e->priority);
}

void TouchDispatcher::touchBegan(int id, Vec2 location) { deliver(id, location, kBegan); }
void TouchDispatcher::touchMoved(int id, Vec2 location) { deliver(id, location, kMoved); }
void TouchDispatcher::touchEnded(int id, Vec2 location) { deliver(id, location, kEnded); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { deliver(id, location, kCancelled); }

void TouchDispatcher::cancelAll() {
    // Copied first because each touchCancelled erases from active_, which would upset a loop over
    // it.
    std::vector<std::pair<int, Vec2>> down;
    for (const auto& a : active_) down.emplace_back(a->touch.id, a->touch.location);
    for (auto [id, location] : down) touchCancelled(id, location);
}

void TouchDispatcher::deliver(int id, Vec2 location, int phase) {
    auto it = std::find_if(active_.begin(), active_.end(), [id](const auto& a) { return a->touch.id == id; });
    if (phase == kBegan) {
        // Its end was lost: the old touch ends where it last was, as any touch ends
        // (some handlers stop a sound or let a capture go only then), and the new one begins.
        if (it != active_.end()) deliver(id, (*it)->touch.location, kEnded);
        // The id is unique in active_ here, since the recursive call above erased any old touch.
        // Held by pointer, an Active keeps its address when a handler's nested touch makes the
        // vector grow.
        active_.push_back(std::make_unique<Active>(Active{Touch{id, location, location, location}, nullptr}));
        it = active_.end() - 1;
    } else if (it == active_.end()) {
        return;  // never began here
    }
    Active& active = **it;
    // After a touch at (10, 10), a move to (14, 10) gives previous (10, 10) and location (14, 10);
    // for a began touch both are equal.
    active.touch.previous = active.touch.location;
    active.touch.location = location;

    ++dispatching_;
    if (phase == kBegan) {
        auto snapshot = handlers_;
        for (auto& e : snapshot) {
            if (e->dead) continue;
            Pin pin(asRef(e->handler));
            if (e->handler->touchBegan(&active.touch)) {
                active.owner = e;
                break;
            }
        }
    } else if (auto owner = active.owner; owner && !owner->dead) {
        Pin pin(asRef(owner->handler));
        // A copy, since the handler may end this same touch through a nested call, which erases
        // the Active behind it.
        Touch touch = active.touch;
        if (phase == kMoved) owner->handler->touchMoved(&touch);
        else if (phase == kEnded) owner->handler->touchEnded(&touch);
        else owner->handler->touchCancelled(&touch);
    }
    --dispatching_;

    if (phase == kEnded || phase == kCancelled)
        std::erase_if(active_, [id](const auto& a) { return a->touch.id == id; });
    if (dispatching_ == 0) flushPending();
}

// Drops the touches without telling their owners; cancelAll is what notifies them.
void TouchDispatcher::clear() {
    handlers_.clear();
    pendingAdds_.clear();
    active_.clear();
}

}  // namespace eng
