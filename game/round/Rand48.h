#pragma once
// The C library's 48-bit linear congruential generator (srand48/lrand48),
// written out so that the round owns its state: the same seed gives the same
// numbers as the C library's, and nothing else can move them.
#include <cstdint>

class Rand48 {
public:
    Rand48() = default;  // the C library's state before any seed
    explicit Rand48(long seed) { this->seed(seed); }

    // As srand48: the seed's low 32 bits become the state's high bits.
    void seed(long value);
    // As lrand48: the next number in [0, 2^31).
    long next();

private:
    std::uint64_t state_ = 0;
};
