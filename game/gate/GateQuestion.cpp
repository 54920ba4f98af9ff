#include "gate/GateQuestion.h"

namespace {

constexpr const char* kNumberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// SplitMix64: every bit of the seed moves every bit of the result, so
// neighbouring seeds give unrelated questions.
std::uint64_t mixed(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

GateQuestion GateQuestion::drawn(std::uint64_t seed) {
    GateQuestion question;
    std::uint64_t bits = mixed(seed);
    for (int& digit : question.digits) {
        digit = static_cast<int>(bits % 10);
        bits /= 10;
    }
    return question;
}

std::string GateQuestion::words() const {
    std::string text;
    for (int digit : digits) {
        if (!text.empty()) text += ", ";
        text += kNumberWords[digit];
    }
    return text;
}
