// The bot against the real game: the perfect player wins everything at both
// window shapes and at the relaxed pace, the idle one loses everything, and
// bad arguments stop it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "BotRun.h"
#include "CaseName.h"
#include "TestFiles.h"

using ::testing::HasSubstr;

namespace {

struct Window {
    const char* name;
    const char* size;
    const char* pace = "normal";
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.size; }

class PerfectBotTest : public ::testing::TestWithParam<Window> {};

TEST_P(PerfectBotTest, WinsEveryStageInEveryVariant) {
    // Seed 9 draws every stage's harder variant at least seven times in 150 stages.
    BotRunResult r = runBot({"--policy", "perfect", "--stages", "150", "--seed", "9", "--window", GetParam().size,
                             "--pace", GetParam().pace});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.summary, "stages 150 won 150 lost 0 games 1 best 150");
    ASSERT_EQ(r.rows.size(), 15u) << r.out;  // seven stages with two variants, spraying with one
    for (const BotRow& row : r.rows) {
        EXPECT_GT(row.played, 0) << row.stage << " " << row.variant << " never came up\n" << r.out;
        EXPECT_EQ(row.lost, 0) << row.stage << " " << row.variant << "\n" << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PerfectBotTest,
                         ::testing::Values(Window{"Design", "1024x768"}, Window{"Wide", "1280x720"},
                                           Window{"DesignRelaxed", "1024x768", "relaxed"}),
                         CaseName());

TEST(IdleBotTest, LosesEveryStageThreeAGame) {
    BotRunResult r = runBot({"--policy", "idle", "--stages", "30"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.summary, "stages 30 won 0 lost 30 games 10 best 0");
}

// A soak failure can be replayed from its seed.
// Random hands once reopened the dialogs and the gate for ever and never pressed
// play again: seed 81 got stuck after 251 stages. They now take the way out.
TEST(RandomBotTest, GetsOutOfEveryDialogAndGate) {
    BotRunResult r = runBot({"--policy", "random", "--stages", "400", "--seed", "81"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.summary, ::testing::StartsWith("stages 400 "));
}

// Random hands, alone or by turns with the perfect player, press the menu's
// gear and leave the gate it opens by Back, as a child who cannot read does;
// the grown-ups' corner behind it never opens (the bot's checks fail if it does).
class GearBotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GearBotTest, PressesTheGearAndLeavesItsGateByBack) {
    BotRunResult r = runBot({"--policy", GetParam(), "--stages", "400", "--seed", "81"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::smatch gear;
    ASSERT_TRUE(std::regex_search(r.out, gear, std::regex(R"(gear pressed (\d+), its gate left by Back (\d+))")))
        << r.out;
    EXPECT_GT(std::stol(gear[2]), 0) << r.out;
    EXPECT_LE(std::stol(gear[2]), std::stol(gear[1])) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Policies, GearBotTest, ::testing::Values("random", "mixed"),
                         [](const auto& policy) { return std::string(policy.param); });

TEST(BotProgramTest, TheSameSeedPlaysTheSameRun) {
    const std::vector<std::string> args{"--policy", "random", "--stages", "40", "--seed", "77"};
    BotRunResult first = runBot(args), second = runBot(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.out, first.out);
}

TEST(BotProgramTest, BadArgumentsExitWithStatusTwoAndSayWhy) {
    BotRunResult r = runBot({"--policy", "perfect", "--stages", "many"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr("--stages: 'many' is not a whole number"));
    EXPECT_EQ(r.out, "");
}

// The bot checks every save against the file, so a data folder where nothing
// can be saved stops it before it plays, saying so.
TEST(BotProgramTest, DataFolderWhereNothingCanBeSavedIsRefused) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("store.json"));
    for (const std::string& data : {std::string("/dev/null"), dir.path()}) {
        BotRunResult r = runBot({"--policy", "mixed", "--stages", "20", "--data-dir", data});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_THAT(r.err, HasSubstr("nothing can be saved in the data folder " + data));
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
