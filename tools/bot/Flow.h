#pragma once
// Everything between stages, as a child who wants to play on: play on the
// menu, next after a lost stage, replay after a game over, an answer to any
// dialog that opens (the rate-us dialog mostly "later") and back from the
// grown-ups' gate.
#include "Controls.h"
#include "Screen.h"

class Flow {
public:
    void act(const Screen& screen, Controls& controls);

private:
    // The button to press now, or null to wait.
    const Seen* choose(const Screen& screen, Controls& controls) const;
    int pause_ = 0;  // frames to wait after a press, for it to take effect
};

// Whether a dialog or the grown-ups' gate covers the screen (it takes every touch while it is open).
bool dialogOpen(const Screen& screen);
