#pragma once
// What the grown-ups' gate asks: five digits written as number words
// ("seven, two, five, one, nine") to be entered on a keypad of digits.
//
// The odds of a child who cannot read: the digits are drawn uniformly and
// independently of anything on the screen the child could go by, so whatever
// keys a child taps, five taps match all five digits with a chance of
// (1/10)^5 = 1 in 100,000 an attempt. Each attempt draws a new question, so
// nothing learnt from one helps with the next, and the gate waits after every
// wrong answer (GrownUpsGate::kPauseAfterWrongAnswer) before it takes keys again.
#include <array>
#include <cstdint>
#include <string>

struct GateQuestion {
    static constexpr int kDigits = 5;
    std::array<int, kDigits> digits{};

    // The question drawn from a seed: the same seed, the same digits.
    static GateQuestion drawn(std::uint64_t seed);
    // "seven, two, five, one, nine", in the language in use ("sieben, zwei, fünf, eins, neun")
    std::string words() const;
};
