#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "FileSizeLimit.h"
#include "Scenario.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// Plays a game: the menu, the hand-washing stage, its result and whatever
// stage is drawn next, with touches on the way.
const char* const kGameScript =
    "wait 1\n"
    "down 520 280\nup 520 280\n"
    "wait 2\n"
    "drag 300 300 700 400 1.5\n"
    "wait 6\n"
    "background\nwait 0.5\nforeground\n"
    "wait 4\n";

TEST(ProgramRunTest, SameScriptAndClockGiveTheSameRunByteForByte) {
    ScenarioResult first = runScenario(kGameScript);
    ScenarioResult second = runScenario(kGameScript);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_GT(first.trace.size(), 1u);  // the run left the menu
    EXPECT_EQ(first.hostLog, second.hostLog);
    EXPECT_EQ(first.audioLog, second.audioLog);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.storeText, second.storeText);
}

TEST(ProgramRunTest, BadScriptLineStopsBeforeAnythingRuns) {
    ScenarioResult r = runScenario("wait 1\ndown 10 10\njump 3\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.stderrText, r.scriptPath + ":3: unknown command 'jump'\n");
    EXPECT_FALSE(r.storeExists);
    EXPECT_THAT(r.trace, IsEmpty());
    EXPECT_THAT(r.hostLog, IsEmpty());
}

TEST(ProgramRunTest, BadOptionExitsTwo) {
    ProgramResult r = runLoorush({"--headless", "--script", "x", "--clock", "noon"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.stderrText, StartsWith("loorush: --clock: 'noon' is not a number"));
}

TEST(ProgramRunTest, HeadlessNeedsAScript) {
    ProgramResult r = runLoorush({"--headless"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.stderrText, HasSubstr("--headless needs a script"));
}

TEST(ProgramRunTest, HelpAndVersion) {
    ProgramResult help = runLoorush({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.stdoutText, HasSubstr("--script FILE"));
    ProgramResult version = runLoorush({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.stdoutText, StartsWith("loorush "));
}

TEST(ProgramRunTest, ShotWritesAPng) {
    TempDir out;
    ScenarioResult r = runScenario("wait 0.1\nshot " + out.file("menu.png") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(readTextFile(out.file("menu.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// A shot that is not written whole fails the run, naming the file (a full
// disk and /dev/full once left a cut PNG and exit 0).
TEST(ProgramRunTest, ShotThatCannotBeWrittenFailsTheRun) {
    for (const char* file : {"/nonexistent/folder/menu.png", "/dev/full"}) {
        ScenarioResult r = runScenario("wait 0.1\nshot " + std::string(file) + "\nwait 1\n");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.stderrText, HasSubstr(std::string("cannot write ") + file + ": "));
        EXPECT_THAT(r.stderrText, HasSubstr(r.scriptPath + ":2: could not write the screenshot " + file));
    }
}

TEST(ProgramRunTest, ShotOnAFullDiskLeavesTheOldFileWhole) {
    TempDir out;
    const std::string shot = out.file("menu.png");
    writeTextFile(shot, "the last shot");
    // The run may not grow a file past 64 KiB: the PNG's writes fail half-way.
    ScenarioResult r = underFileSizeLimit(64 << 10, [&] { return runScenario("wait 0.1\nshot " + shot + "\n"); });

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.stderrText, HasSubstr("cannot write " + shot + ": "));
    EXPECT_EQ(readTextFile(shot), "the last shot");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), std::filesystem::directory_iterator()), 1);
}

TEST(ProgramRunTest, LogFileThatCannotBeWrittenIsAClearError) {
    ScenarioOptions options;
    options.extraArgs = {"--trace", "/nonexistent/folder/trace.log"};
    ScenarioResult r = runScenario("wait 0.1\n", options);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.stderrText, HasSubstr("cannot write /nonexistent/folder/trace.log"));
    EXPECT_FALSE(r.storeExists);
}

// A log that loses a line is reported once and fails the run (a full disk
// and /dev/full once ended in exit 0).
TEST(ProgramRunTest, LogThatCannotBeWrittenIsReportedOnceAndFailsTheRun) {
    for (const char* option : {"--host-log", "--audio-log", "--trace", "--log"}) {
        SCOPED_TRACE(option);
        ScenarioOptions options;
        options.extraArgs = {option, "/dev/full"};
        ScenarioResult r = runScenario("wait 1\ndown 520 280\nup 520 280\nwait 3\n", options);
        EXPECT_EQ(r.exitCode, 1);
        const std::string said = "cannot write /dev/full: No space left on device";
        const auto first = r.stderrText.find(said);
        EXPECT_NE(first, std::string::npos) << r.stderrText;
        EXPECT_EQ(r.stderrText.find(said, first + 1), std::string::npos) << r.stderrText;
        EXPECT_TRUE(r.storeExists);  // the game itself ran on
    }
}

}  // namespace
