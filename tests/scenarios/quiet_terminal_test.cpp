// What the loorush program prints on standard error: only problems, unless
// asked for every line with -v/--verbose; --log FILE gets every line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "CaseName.h"
#include "Scenario.h"
#include "ScopedEnv.h"
#include "XServer.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Taps Play and lets the first stage start, which logs the stage's number.
const char* const kIntoAStage = "wait 0.5\ndown 520 280\nup 520 280\nwait 1.5\n";
const char* const kStageLine = "init Called";

struct TerminalCase {
    const char* name;
    std::vector<std::string> extra;
    bool stageLineOnTerminal;
    bool stageLineInFile;
};

class QuietTerminalTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(QuietTerminalTest, GameLinesGoWhereAsked) {
    const TerminalCase& c = GetParam();
    TempDir dir;
    writeTextFile(dir.file("play.txt"), kIntoAStage);
    std::vector<std::string> args = {"--headless", "--script", dir.file("play.txt"), "--data-dir", dir.file("data")};
    for (const std::string& arg : c.extra) args.push_back(arg == "LOG" ? dir.file("game.log") : arg);
    ProgramResult r = runLoorush(args);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    if (c.stageLineOnTerminal) {
        EXPECT_THAT(r.stderrText, HasSubstr(kStageLine));
    } else {
        EXPECT_EQ(r.stderrText, "");
    }
    EXPECT_EQ(readTextFile(dir.file("game.log")).find(kStageLine) != std::string::npos, c.stageLineInFile);
}

INSTANTIATE_TEST_SUITE_P(Runs, QuietTerminalTest,
                         ::testing::Values(TerminalCase{"Plain", {}, false, false},
                                           TerminalCase{"Verbose", {"--verbose"}, true, false},
                                           TerminalCase{"ShortVerbose", {"-v"}, true, false},
                                           TerminalCase{"LogFile", {"--log", "LOG"}, false, true},
                                           TerminalCase{"LogFileAndVerbose", {"--log", "LOG", "-v"}, true, true}),
                         CaseName());

TEST(QuietTerminalTest, ProblemsAreAlwaysPrinted) {
    TempDir dir;
    writeTextFile(dir.file("play.txt"), "wait 0.1\n");
    std::filesystem::create_directories(dir.file("data"));
    writeTextFile(dir.file("data/store.json"), "not a store");
    ProgramResult r = runLoorush({"--headless", "--script", dir.file("play.txt"), "--data-dir", dir.file("data"),
                                  "--log", dir.file("game.log")});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(r.stderrText, HasSubstr("store: " + dir.file("data/store.json")));
    EXPECT_THAT(r.stderrText, Not(HasSubstr(kStageLine)));
    EXPECT_THAT(readTextFile(dir.file("game.log")), HasSubstr("moved it to"));
}

// In a window the sound device is opened, through ALSA here: on a machine
// without a sound card ALSA's complaints are not printed (-v shows them).
TEST(QuietTerminalTest, SoundSystemStartUpIsQuietInAWindow) {
    XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    // No desktop session beside the server: no D-Bus for SDL to reach (libdbus
    // keeps what it allocated to the end of the process).
    ScopedEnv display("DISPLAY", server.display()), video("SDL_VIDEODRIVER", "x11"), audio("SDL_AUDIODRIVER", "alsa"),
        bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    TempDir dir;
    writeTextFile(dir.file("play.txt"), "wait 1\n");
    ProgramResult r = runLoorush({"--script", dir.file("play.txt"), "--data-dir", dir.file("data")});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText, "");
}

}  // namespace
