/*
 * Turns the bot's gestures into touches in a valid order: each press is lifted or cancelled before
 * the next, at the place last reported.
 */
#include "Finger.h"

void Finger::down(eng::Vec2 p) {
    if (down_) up();
    session_.touch(eng::TouchPhase::Began, p);
    down_ = true;
    where_ = p;
}

void Finger::move(eng::Vec2 p) {
    if (!down_) return;
    session_.touch(eng::TouchPhase::Moved, p);
    where_ = p;
}

void Finger::up() { lift(eng::TouchPhase::Ended); }
void Finger::cancel() { lift(eng::TouchPhase::Cancelled); }

void Finger::lift(eng::TouchPhase phase) {
    if (!down_) return;
    session_.touch(phase, where_);
    down_ = false;
}
