// A short soak: random and mixed hands for 150 stages each, some fifty
// games. The bot checks lives, score, high score and store, missing assets
// and what outlives a scene after every result and scene change, that no
// link gets past a grown-ups' gate the hands meet, and fails
// on the first fault; the sanitizer build adds memory and undefined behaviour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BotRun.h"

namespace {

struct SoakCase {
    const char* policy;
    const char* seed;
};
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.policy << " seed " << c.seed; }

class ShortSoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(ShortSoakTest, RunsCleanThroughManyGames) {
    BotRunResult r = runBot({"--policy", GetParam().policy, "--stages", "150", "--seed", GetParam().seed});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.summary, ::testing::StartsWith("stages 150 won ")) << r.out;
    EXPECT_THAT(r.out, ::testing::ContainsRegex("grown-ups' gates met [1-9]")) << "the hands met the gate";
}

INSTANTIATE_TEST_SUITE_P(Policies, ShortSoakTest, ::testing::Values(SoakCase{"random", "5"}, SoakCase{"mixed", "6"}),
                         [](const auto& test) { return std::string(test.param.policy); });

}  // namespace
