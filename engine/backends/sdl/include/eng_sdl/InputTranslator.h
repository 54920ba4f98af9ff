#pragma once
// Turns the window's pointer and visibility notifications into what the game
// takes: one touch at a time in surface pixels with y up, and one background
// or foreground per real change.
#include <cstdint>
#include <deque>
#include <optional>

#include "eng/Geometry.h"
#include "eng_sdl/WindowEvent.h"

namespace eng::sdl {

class InputTranslator {
    using Kind = WindowEvent::Kind;

public:
    explicit InputTranslator(Size surface) : surface_(surface) {}

    // The left mouse button and the mouse's moves, in the surface's pixels
    // counted from its top left (SDL's logical coordinates).
    void mouseButton(bool down, Vec2 at);
    void mouseMotion(Vec2 at);
    // A finger on a touch screen, at coordinates from 0 to 1 across the surface.
    enum class FingerPhase { Down, Motion, Up };
    void finger(FingerPhase phase, std::int64_t id, Vec2 normalised);
    // The window was hidden or minimised (false), or shown or restored (true).
    void visibility(bool visible);
    void push(WindowEvent e) { pending_.push_back(e); }

    // The next event for the game, in order.
    std::optional<WindowEvent> next();
    bool empty() const { return pending_.empty(); }

private:
    Vec2 fromTopLeft(Vec2 at) const { return {at.x, surface_.height - at.y}; }
    void touch(Kind kind, Vec2 at);

    Size surface_;
    // The mouse or one finger is followed from its press until it lifts; the
    // others are ignored meanwhile, since the game takes a single touch.
    enum class Pointer { None, Mouse, Finger } pointer_ = Pointer::None;
    std::int64_t finger_ = 0;
    Vec2 last_;  // where the touch under way was last
    bool background_ = false;
    std::deque<WindowEvent> pending_;
};

}  // namespace eng::sdl
