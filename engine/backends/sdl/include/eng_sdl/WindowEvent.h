#pragma once
// What the desktop window tells the game: its single touch and its comings and goings.
#include <optional>

#include "eng/Director.h"
#include "eng/Geometry.h"

namespace eng::sdl {

struct WindowEvent {
    enum class Kind {
        Quit,        // the window was closed
        Background,  // minimised or hidden
        Foreground,  // restored or shown again
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        DeviceReset,  // the renderer lost its textures and made them again
        FocusLost,    // another window took the keyboard focus
        FocusGained,  // the window has the keyboard focus again
    };
    Kind kind;
    Vec2 location;  // touches: surface pixels, y up
};

// The touch phase a window event stands for; nothing for the other events.
inline std::optional<TouchPhase> touchPhase(WindowEvent::Kind kind) {
    switch (kind) {
        case WindowEvent::Kind::TouchBegan: return TouchPhase::Began;
        case WindowEvent::Kind::TouchMoved: return TouchPhase::Moved;
        case WindowEvent::Kind::TouchEnded: return TouchPhase::Ended;
        case WindowEvent::Kind::TouchCancelled: return TouchPhase::Cancelled;
        default: return std::nullopt;
    }
}

}  // namespace eng::sdl
