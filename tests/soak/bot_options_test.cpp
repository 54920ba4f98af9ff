/*
 * Checks the bot's command line without starting the bot: argument lists go straight into
 * parseBotOptions, and the tests look at the outcome, the parsed fields or the error text. Good
 * lists assert the Run outcome before any field is compared, with the parser's error as the
 * failure message. Bad lists sit in one parameter table that shares a single test body. The usage
 * text is checked for its layout as well as its words.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BotOptions.h"
#include "CaseName.h"

using ::testing::HasSubstr;

namespace {

using Outcome = ParsedBotOptions::Outcome;

TEST(BotOptionsTest, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so a parser going through a signed
    // or narrower type would fail here. The window and pace differ from the defaults, which shows
    // that they were really read.
    ParsedBotOptions p = parseBotOptions({"--policy", "mixed", "--stages", "400", "--seed", "18446744073709551615",
                                          "--window", "1280x720", "--data-dir", "/tmp/x", "--pace", "relaxed"});
    ASSERT_EQ(p.outcome, Outcome::Run) << p.error;
    EXPECT_EQ(p.options.policy, PolicyKind::Mixed);
    EXPECT_EQ(p.options.stages, 400);
    EXPECT_EQ(p.options.seed, 18446744073709551615u);
    EXPECT_EQ(p.options.width, 1280);
    EXPECT_EQ(p.options.height, 720);
    EXPECT_EQ(p.options.dataDir, "/tmp/x");
    EXPECT_EQ(p.options.pace, "relaxed");
}

TEST(BotOptionsTest, DefaultsAreTheDesignWindowAndAFreshFolder) {
    // Only the two required options are given, so every field checked below must come from its
    // default.
    ParsedBotOptions p = parseBotOptions({"--stages", "1", "--policy", "idle"});
    ASSERT_EQ(p.outcome, Outcome::Run) << p.error;
    EXPECT_EQ(p.options.width, 1024);
    EXPECT_EQ(p.options.height, 768);
    EXPECT_EQ(p.options.dataDir, "");
    EXPECT_EQ(p.options.pace, "normal");
}

TEST(BotOptionsTest, ValuesAfterAnEqualsSign) {
    ParsedBotOptions p = parseBotOptions({"--policy=random", "--stages=7", "--window=800x600"});
    ASSERT_EQ(p.outcome, Outcome::Run) << p.error;
    EXPECT_EQ(p.options.policy, PolicyKind::Random);
    EXPECT_EQ(p.options.stages, 7);
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
}

TEST(BotOptionsTest, HelpWinsOverEverythingAfterIt) {
    // An unknown option is an error by itself, so getting Help here shows that what follows --help
    // cannot turn the outcome into an error.
    EXPECT_EQ(parseBotOptions({"--help", "--nonsense"}).outcome, Outcome::Help);
    EXPECT_EQ(parseBotOptions({"-h"}).outcome, Outcome::Help);
    EXPECT_THAT(botUsageText(), HasSubstr("--policy perfect|idle|random|mixed --stages N"));
}

TEST(BotOptionsTest, HelpListsEveryOptionOnItsOwnLine) {
    const std::string usage = botUsageText();
    // The six leading blanks are as wide as "  -h, ", which lines the long names up under --help.
    // The newline and the blank added in the check pin the option to the start of a line and end
    // its placeholder there.
    for (const char* option : {"      --policy P", "      --stages N", "      --seed S", "      --window WxH",
                               "      --data-dir DIR", "      --pace normal|relaxed", "  -h, --help"}) {
        EXPECT_THAT(usage, HasSubstr(std::string("\n") + option + " ")) << option;
    }
    // A help of two lines goes on under its first line's column.
    std::string secondLine(30, ' ');
    // The newline in the match comes right before these 30 blanks, so moving the help column by
    // even one place fails the test.
    secondLine.append("random: touches anywhere");
    EXPECT_THAT(usage, HasSubstr("never touches a stage;\n" + secondLine));
}

// The error is a fragment to be found in the message, so a case can quote just the part that
// matters to it.
struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// BadArguments; without it a failing case would be printed as raw bytes.
void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

class BadBotOptionsTest : public ::testing::TestWithParam<BadArguments> {};

TEST_P(BadBotOptionsTest, NamesTheProblem) {
    ParsedBotOptions p = parseBotOptions(GetParam().args);
    EXPECT_EQ(p.outcome, Outcome::Error);
    EXPECT_THAT(p.error, HasSubstr(GetParam().error));
}

// The seed, window, pace and data folder cases also carry a valid policy and stage count, so that
// a missing required option cannot be the error reported instead. Several values sit just outside
// a limit: 0 stages against a minimum of 1, and a seed of 2^64, one more than the largest seed
// accepted above. 99999x768 has a valid height, so only the width can be refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadBotOptionsTest,
    ::testing::Values(
        BadArguments{"NoPolicy", {"--stages", "3"}, "--policy is required"},
        BadArguments{"NoStages", {"--policy", "idle"}, "--stages is required"},
        BadArguments{"UnknownPolicy", {"--policy", "lucky", "--stages", "3"}, "'lucky' is not one of"},
        BadArguments{"ZeroStages",
                     {"--policy", "idle", "--stages", "0"},
                     "--stages: '0' is not a whole number from 1 to 100000000"},
        BadArguments{"NegativeStages", {"--policy", "idle", "--stages", "-4"}, "--stages: '-4'"},
        BadArguments{"StagesWithUnits", {"--policy", "idle", "--stages", "3x"}, "--stages: '3x'"},
        BadArguments{"NegativeSeed",
                     {"--policy", "idle", "--stages", "3", "--seed", "-1"},
                     "--seed: '-1' is not a whole number from 0 up"},
        BadArguments{"SeedTooBig",
                     {"--policy", "idle", "--stages", "3", "--seed", "18446744073709551616"},
                     "--seed: '18446744073709551616'"},
        BadArguments{"WindowWithoutHeight",
                     {"--policy", "idle", "--stages", "3", "--window", "1024"},
                     "--window: '1024' is not WIDTHxHEIGHT"},
        BadArguments{"UnknownPace",
                     {"--policy", "idle", "--stages", "3", "--pace", "slow"},
                     "--pace: 'slow' is not a pace: normal or relaxed"},
        BadArguments{"WindowTooSmall",
                     {"--policy", "idle", "--stages", "3", "--window", "10x10"},
                     "--window: '10x10' is not WIDTHxHEIGHT with whole numbers from 64 to 8192"},
        BadArguments{"WindowTooLarge",
                     {"--policy", "idle", "--stages", "3", "--window", "99999x768"},
                     "--window: '99999x768'"},
        BadArguments{"EmptyDataDir",
                     {"--policy", "idle", "--stages", "3", "--data-dir", ""},
                     "--data-dir needs a value: --data-dir DIR"},
        BadArguments{"MissingValue", {"--policy", "idle", "--stages"}, "--stages needs a value: --stages N"},
        BadArguments{"UnknownOption", {"--policy", "idle", "--stages", "3", "--fast"}, "unknown option '--fast'"},
        BadArguments{"HelpWithAValue", {"--help=1"}, "--help takes no value"},
        BadArguments{"LooseWord", {"--policy", "idle", "--stages", "3", "fast"}, "unexpected argument 'fast'"}),
    CaseName());

}  // namespace
