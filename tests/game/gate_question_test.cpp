// The gate's question: number words for digits drawn evenly from a seed.
#include <gmock/gmock.h>

#include <array>

#include "gate/GateQuestion.h"

namespace {

TEST(GateQuestionTest, WritesItsDigitsAsNumberWords) {
    GateQuestion question;
    question.digits = {7, 2, 5, 0, 9};
    EXPECT_EQ(question.words(), "seven, two, five, zero, nine");
    question.digits = {1, 3, 4, 6, 8};
    EXPECT_EQ(question.words(), "one, three, four, six, eight");
}

TEST(GateQuestionTest, TheSameSeedAsksTheSameAndTheNextSeedSomethingElse) {
    EXPECT_EQ(GateQuestion::drawn(42).digits, GateQuestion::drawn(42).digits);
    EXPECT_NE(GateQuestion::drawn(42).digits, GateQuestion::drawn(43).digits);
}

// Every digit at every place comes up a tenth of the time, from neighbouring
// seeds as a clock gives them: no answer is likelier than another.
TEST(GateQuestionTest, DigitsAreEvenAtEveryPlace) {
    constexpr int kDraws = 100000;
    std::array<std::array<int, 10>, GateQuestion::kDigits> counts{};
    for (std::uint64_t seed = 1700000000000000; seed < 1700000000000000 + kDraws; ++seed) {
        GateQuestion question = GateQuestion::drawn(seed);
        for (int place = 0; place < GateQuestion::kDigits; ++place) ++counts[place][question.digits[place]];
    }
    for (int place = 0; place < GateQuestion::kDigits; ++place) {
        for (int digit = 0; digit < 10; ++digit) {
            EXPECT_NEAR(counts[place][digit], kDraws / 10, kDraws / 100) << "digit " << digit << " at " << place;
        }
    }
}

}  // namespace
