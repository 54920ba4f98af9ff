#pragma once
#include "eng/Geometry.h"

namespace eng {

// One finger on the screen, in window pixels with y up.
struct Touch {
    int id = 0;
    Vec2 location;  // where it is now
    Vec2 previous;  // where it was at the last event
    Vec2 start;     // where it began
};

// Receives single touches. Whoever claims a touch at began gets its moves and
// its end; a claim also hides the touch from every handler served after it.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch* touch) { touchEnded(touch); }
};

}  // namespace eng
