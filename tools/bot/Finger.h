#pragma once
// The bot's one finger on the screen. Every event goes to the session for the
// next frame; a finger that is not down cannot move or lift.
#include "Session.h"

class Finger {
public:
    explicit Finger(Session& session) : session_(session) {}

    void down(eng::Vec2 p);  // lifts first if it is down somewhere else
    void move(eng::Vec2 p);  // nothing when it is not down
    void up();               // nothing when it is not down
    void cancel();           // the system takes the touch away (nothing when not down)
    void tap(eng::Vec2 p) {
        down(p);
        up();
    }

    bool isDown() const { return down_; }
    eng::Vec2 where() const { return where_; }

private:
    void lift(eng::TouchPhase phase);

    Session& session_;
    bool down_ = false;
    eng::Vec2 where_;
};
