/*
 * Sends the program to the background and back by script and checks the audio log and the scene
 * trace. Audio lines begin with their time, so a test matches the whole line where the moment
 * matters and goes through calls() and countOf where the number of calls does. The touches aim at
 * the play button, so a trace that holds nothing but the menu's scene shows that none of them was
 * acted on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Scenario.h"

using ::testing::Not;

namespace {

// The audio log's lines without their times, for looking at the order of calls.
std::vector<std::string> calls(const std::vector<std::string>& audioLog) {
    std::vector<std::string> out;
    // "0.500 pause-music" becomes "pause-music". In a line without a space, npos + 1 wraps to 0
    // and the line is kept whole.
    for (const auto& line : audioLog) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

long countOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

// The options carry just the folder's path, so the caller's TempDir must live until the run is
// over.
ScenarioOptions withStore(const TempDir& data, const std::string& storeJson) {
    writeTextFile(data.file("store.json"), storeJson);
    ScenarioOptions options;
    options.dataDir = data.path();
    return options;
}

TEST(LifecycleTest, MusicOnPausesInTheBackgroundAndComesBack) {
    ScenarioResult r = runScenario("wait 0.5\nbackground\nwait 1\nforeground\nwait 0.5\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(r.audioLog, ::testing::Contains("0.500 pause-music"));
    // Script time goes on in the background: 0.5 s before it and 1 s in it make 1.5.
    EXPECT_THAT(r.audioLog, ::testing::Contains("1.500 resume-music"));
    EXPECT_EQ(countOf(calls(r.audioLog), "pause-music"), 1);
    EXPECT_EQ(countOf(calls(r.audioLog), "resume-music"), 1);
}

TEST(LifecycleTest, MusicOffStaysPausedAfterTheBackground) {
    TempDir data;
    ScenarioResult r = runScenario("wait 0.5\nbackground\nwait 1\nforeground\nwait 0.5\n",
                                   withStore(data, R"({"FIRST_RUN": true, "key_sound": true, "key_music": false})"));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(r.audioLog, ::testing::Contains("0.500 pause-music"));  // whatever the setting
    EXPECT_THAT(calls(r.audioLog), Not(::testing::Contains("resume-music")));
}

TEST(LifecycleTest, RepeatedEventsCountOnce) {
    ScenarioResult r = runScenario("wait 0.1\nbackground\nbackground\nwait 0.1\nforeground\nforeground\nwait 0.1\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(countOf(calls(r.audioLog), "pause-music"), 1);
    EXPECT_EQ(countOf(calls(r.audioLog), "resume-music"), 1);
}

// In the background no frame runs: the menu does not react.
TEST(LifecycleTest, NoFramesRunInTheBackground) {
    ScenarioResult r = runScenario("wait 0.5\nbackground\ndown 520 280\nup 520 280\nwait 2\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(r.trace, ::testing::ElementsAre("0.000 scene MainMenuScene"));
}

// Touches made in the background are dropped, and a touch still down when
// the app left is cancelled: the play button does nothing on return.
TEST(LifecycleTest, TouchesOfTheBackgroundAreNotActedOnAtReturn) {
    // The down comes in the background, then right before it with no frame between, then 0.1 s
    // before it, when the game has had frames to see the press.
    const char* scripts[] = {
        "wait 0.5\nbackground\ndown 520 280\nup 520 280\nforeground\nwait 2\n",
        "wait 0.5\ndown 520 280\nbackground\nup 520 280\nforeground\nwait 2\n",
        "wait 0.5\ndown 520 280\nwait 0.1\nbackground\nwait 0.1\nforeground\nup 520 280\nwait 2\n",
    };
    for (const char* script : scripts) {
        ScenarioResult r = runScenario(script);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_THAT(r.trace, ::testing::ElementsAre("0.000 scene MainMenuScene")) << script;
    }
}

}  // namespace
