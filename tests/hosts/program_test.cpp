#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "Program.h"
#include "Scenario.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = loorushMain(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(ProgramTest, HelpGoesToStandardOutput) {
    Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_THAT(r.out, StartsWith("Usage: loorush"));
    EXPECT_EQ(r.err, "");
}

TEST(ProgramTest, VersionIsOneLine) {
    Outcome r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("loorush ") + LOORUSH_VERSION + "\n");
}

TEST(ProgramTest, BadArgumentExitsTwoAndPointsToHelp) {
    Outcome r = run({"--window", "0x5", "--headless", "--script", "s"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, StartsWith("loorush: --window: '0x5' is not WIDTHxHEIGHT"));
    EXPECT_THAT(r.err, HasSubstr("Try 'loorush --help'"));
    EXPECT_EQ(r.out, "");
}

TEST(ProgramTest, BadScriptLineExitsTwoBeforeTheGameStarts) {
    TempDir folder;
    writeTextFile(folder.file("play.txt"), "wait 1\nhop\n");
    Outcome r = run({"--headless", "--script", folder.file("play.txt"), "--data-dir", folder.file("data")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, folder.file("play.txt") + ":2: unknown command 'hop'\n");
    EXPECT_EQ(readTextFile(folder.file("data/store.json")), "");  // nothing ran, nothing was stored
}

TEST(ProgramTest, MissingScriptExitsTwo) {
    Outcome r = run({"--headless", "--script", "/nonexistent/play.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "/nonexistent/play.txt: cannot read the script\n");
}

}  // namespace
