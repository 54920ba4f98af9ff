#pragma once
// What a policy may use to play: the one finger, the app's lifecycle (as a
// child pressing the home button), and the bot's own random numbers.
#include <random>

#include "Finger.h"

struct Controls {
    Finger& finger;
    Session& session;
    std::mt19937_64& rng;

    // A whole number from lo to hi, both included.
    int roll(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
};
