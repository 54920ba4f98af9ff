/*
 * Holds one pace for the whole process, Normal until setPace changes it, and derives the stretch
 * factor from it on each call.
 */
#include "pace/Pace.h"

namespace {

Pace& pace() {
    static Pace p = Pace::Normal;
    return p;
}

}  // namespace

void setPace(Pace p) { pace() = p; }

Pace currentPace() { return pace(); }

std::optional<Pace> paceNamed(std::string_view name) {
    if (name == "normal") return Pace::Normal;
    if (name == "relaxed") return Pace::Relaxed;
    return std::nullopt;
}

int paceStretch() { return pace() == Pace::Relaxed ? 2 : 1; }
