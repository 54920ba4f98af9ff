#include "gate/GateQuestion.h"

#include "words/Words.h"

namespace {

// The digits' words, in the language in use when asked.
constexpr const char* kNumberWords[] = {words::mark("zero"),  words::mark("one"),   words::mark("two"),
                                        words::mark("three"), words::mark("four"),  words::mark("five"),
                                        words::mark("six"),   words::mark("seven"), words::mark("eight"),
                                        words::mark("nine")};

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
        text += words::tr(kNumberWords[digit]);
    }
    return text;
}
