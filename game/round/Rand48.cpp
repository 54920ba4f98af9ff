/*
 * Steps a 48-bit state by a multiply and an add, masked to 48 bits, and returns its top 31 bits.
 */
#include "round/Rand48.h"

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (std::uint64_t{1} << 48) - 1;
constexpr std::uint64_t kSeedLowBits = 0x330E;

}  // namespace

void Rand48::seed(long value) { state_ = (std::uint64_t(std::uint32_t(value)) << 16) | kSeedLowBits; }

long Rand48::next() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return long(state_ >> 17);
}
