/*
 * Turns mouse, finger and visibility reports into window events, queued until next() hands them
 * out oldest first. Only one pointer is followed at a time: pointer_ says whether the mouse or a
 * finger holds the touch, and the other inputs are ignored until it ends or is cancelled.
 */
#include "eng_sdl/InputTranslator.h"

namespace eng::sdl {

void InputTranslator::touch(Kind kind, Vec2 at) {
    last_ = at;
    push({kind, at});
}

void InputTranslator::mouseButton(bool down, Vec2 at) {
    if (down && pointer_ == Pointer::None) {
        pointer_ = Pointer::Mouse;
        touch(Kind::TouchBegan, fromTopLeft(at));
    } else if (!down && pointer_ == Pointer::Mouse) {
        pointer_ = Pointer::None;
        touch(Kind::TouchEnded, fromTopLeft(at));
    }
}

void InputTranslator::mouseMotion(Vec2 at) {
    if (pointer_ == Pointer::Mouse) touch(Kind::TouchMoved, fromTopLeft(at));
}

void InputTranslator::finger(FingerPhase phase, std::int64_t id, Vec2 normalised) {
    // 0 and 1 are the first and the last pixel.
    Vec2 at = fromTopLeft({normalised.x * (surface_.width - 1), normalised.y * (surface_.height - 1)});
    if (phase == FingerPhase::Down) {
        if (pointer_ != Pointer::None) return;
        pointer_ = Pointer::Finger;
        finger_ = id;
        touch(Kind::TouchBegan, at);
        return;
    }
    // Only the finger that began the touch may move or end it; a second finger's reports stop
    // here.
    if (pointer_ != Pointer::Finger || id != finger_) return;
    if (phase == FingerPhase::Motion) {
        touch(Kind::TouchMoved, at);
    } else {
        pointer_ = Pointer::None;
        touch(Kind::TouchEnded, at);
    }
}

void InputTranslator::visibility(bool visible) {
    // A repeated report of the same state queues nothing.
    if (visible == !background_) return;
    background_ = !visible;
    if (background_ && pointer_ != Pointer::None) {
        // The touch under way cannot end while the game is away.
        pointer_ = Pointer::None;
        // A visibility change carries no position, so the cancel uses the last one queued. It goes
        // in ahead of the Background event.
        push({Kind::TouchCancelled, last_});
    }
    push({background_ ? Kind::Background : Kind::Foreground, {}});
}

std::optional<WindowEvent> InputTranslator::next() {
    if (pending_.empty()) return std::nullopt;
    WindowEvent e = pending_.front();
    pending_.pop_front();
    return e;
}

}  // namespace eng::sdl
