#pragma once
// How long a stage gives the child. Relaxed, for the youngest players, waits
// twice as many timer ticks before the time-out and shrinks the bar half as
// much a tick, so a stage lasts six seconds instead of three; every count a
// stage needs (ticks of rubbing, strokes, moves, hits) stays the same.
#include <optional>
#include <string_view>

enum class Pace { Normal, Relaxed };

// The pace of every stage started from now on (the host sets it at start-up).
void setPace(Pace pace);
Pace currentPace();

// "normal" or "relaxed"; nothing for any other name.
std::optional<Pace> paceNamed(std::string_view name);

// How many times longer than normal the current pace makes a stage: 1 or 2.
int paceStretch();
