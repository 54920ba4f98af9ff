#pragma once
// One bot run: the game in this process, played by a policy for a number of
// stages, with the soak checks after every result and every new scene; a
// stage that the perfect player played (also in turns of mixed) must be won.
#include <cstdint>
#include <ostream>

#include "BotOptions.h"

namespace eng {
class Renderer;
}

// Plays, prints the table to `out` and any failure to `err`; returns the
// exit status (0 done, 1 a check failed, the game got stuck or ended). With a
// renderer, each frame the game steps is drawn into it too (benchmarks).
int runBot(const BotOptions& options, std::ostream& out, std::ostream& err, eng::Renderer* renderer = nullptr);

// The game clock's start for a seed: whole seconds from 1700000000 on.
double clockForSeed(std::uint64_t seed);
