/*
 * Gets the bot from one stage to the next by pressing one button at a time. A press is followed by
 * a pause, so the same button is not tapped again while the game reacts.
 */
#include "Flow.h"

namespace {
constexpr int kPauseAfterPress = 20;
constexpr double kRateNowChance = 0.25;
}  // namespace

bool dialogOpen(const Screen& screen) {
    return screen.shows("RATE-US.png") || screen.shows("EXIT.png") || screen.shows("Feedback.png") ||
           screen.shows("gate_panel.png");
}

void Flow::act(const Screen& screen, Controls& controls) {
    // A finger still down, perhaps from a stage, is lifted first, and that takes up this call.
    if (controls.finger.isDown()) {
        controls.finger.up();
        return;
    }
    if (pause_ > 0) {
        --pause_;
        return;
    }
    if (const Seen* button = choose(screen, controls)) {
        controls.finger.tap(button->center());
        pause_ = kPauseAfterPress;
    }
}

const Seen* Flow::choose(const Screen& screen, Controls& controls) const {
    // The grown-ups' gate is above everything else; a child who cannot read goes back.
    if (screen.shows("gate_panel.png")) return screen.button("gate_back-1.png");
    if (screen.shows("RATE-US.png")) {
        // One time in four the child agrees to rate.
        return screen.button(controls.chance(kRateNowChance) ? "Rate-Now-1.png" : "Rate-Later-1.png");
    }
    if (screen.shows("EXIT.png")) return screen.button("No-1.png");
    if (screen.shows("Feedback.png")) return screen.button("Close-Button.png");
    // The first of these on the screen wins, so the order matters if two show together.
    for (const char* next : {"btnNextScene1.png", "btnReplay1.png", "btnPlay1.png"}) {
        if (const Seen* button = screen.button(next)) return button;
    }
    return nullptr;
}
