/*
 * Starts the program with short scripts and checks what a launch leaves behind: the stored values,
 * the ad request to the host and the scenes in the trace. The results are read from what
 * runScenario returns, after the exit code has been asserted. Tests of repeated launches keep one
 * TempDir and pass its path each time, so that store.json carries over from run to run.
 * kFirstLaunchStore is the shared measure of a fresh start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Scenario.h"

using ::testing::ElementsAre;

namespace {

using Members = std::map<std::string, std::string>;

// What a first launch on a device leaves in the store: the record's first
// values and the default settings.
const Members kFirstLaunchStore = {{"APP_RATE_STATUS", "false"},
                                   {"C1", "false"},
                                   {"C2", "false"},
                                   {"C3", "false"},
                                   {"C4", "false"},
                                   {"DayNumber", "1"},
                                   {"FB", "false"},
                                   {"FIRST_RUN", "true"},
                                   {"S1", "true"},
                                   {"S2", "true"},
                                   {"S3", "true"},
                                   {"SeletedTruck", "0"},
                                   {"SeletedTruckS", "0"},
                                   {"capturecount", "0"},
                                   {"gamePlayCount", "0"},
                                   {"highScore", "0"},
                                   {"init", "true"},
                                   {"isAppRated", "false"},
                                   {"key_music", "true"},
                                   {"key_sound", "true"}};

// The full line as the host log holds it, parameters included, so a change in the JSON's form or
// in ads_status fails the tests too.
const char* const kLoadAds = R"({"calling_method_name":"loadAds","calling_method_params":{"ads_status":"false"}})";

// Counts lines equal to the given one from end to end. A line that merely contains the text does
// not count.
long countOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

TEST(LaunchTest, FirstLaunchStoresTheFirstValuesAndShowsTheMenu) {
    ScenarioResult r = runScenario("wait 0.5\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The whole map is compared, so an extra member in the store fails just as a missing or
    // changed one does.
    EXPECT_EQ(storeMembers(r.storeText), kFirstLaunchStore) << r.storeText;
    ASSERT_FALSE(r.hostLog.empty());
    EXPECT_EQ(r.hostLog.front(), kLoadAds);
    EXPECT_EQ(countOf(r.hostLog, kLoadAds), 1);
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(r.trace.front(), "0.000 scene MainMenuScene");
}

TEST(LaunchTest, SecondLaunchWritesBackWhatWasStored) {
    TempDir data;
    ScenarioOptions options;
    options.dataDir = data.path();
    ASSERT_EQ(runScenario("wait 0.1\n", options).exitCode, 0);
    ScenarioResult second = runScenario("wait 0.1\n", options);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    // Still the first launch's values, DayNumber 1 and gamePlayCount 0 among them: a second launch
    // by itself counts nothing up.
    EXPECT_EQ(storeMembers(second.storeText), kFirstLaunchStore);
}

// A device that has played before: nothing of the first launch repeats, the
// high score and the settings survive.
TEST(LaunchTest, LaterLaunchKeepsTheStoredValues) {
    TempDir data;
    writeTextFile(data.file("store.json"),
                  R"({"init": true, "DayNumber": 7, "highScore": 5, "gamePlayCount": 3, "S1": false, "C2": true,
                      "capturecount": 2, "FIRST_RUN": true, "key_sound": false, "key_music": true,
                      "APP_RATE_STATUS": true})");
    ScenarioOptions options;
    options.dataDir = data.path();
    // The first pass reads the file written above, the second reads what the first one saved. A
    // value lost in saving would show up in the second.
    for (int launch = 0; launch < 2; ++launch) {
        ScenarioResult r = runScenario("wait 0.1\n", options);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        // A copy that is not const, since operator[] adds a missing member as an empty string.
        // Such a member then fails its comparison.
        Members store = storeMembers(r.storeText);
        EXPECT_EQ(store["highScore"], "5");
        EXPECT_EQ(store["DayNumber"], "7");
        EXPECT_EQ(store["gamePlayCount"], "3");
        EXPECT_EQ(store["capturecount"], "2");
        EXPECT_EQ(store["S1"], "false");
        // S2 is not in the file above. It comes out as false, not as the true of a first launch,
        // which shows that the first values are not filled in again for a store that has init.
        EXPECT_EQ(store["S2"], "false");
        EXPECT_EQ(store["C2"], "true");
        EXPECT_EQ(store["key_sound"], "false");
        EXPECT_EQ(store["APP_RATE_STATUS"], "true");
    }
}

TEST(LaunchTest, EmptyScriptStillLaunches) {
    // A comment line gives the script no command and no time to run, yet the launch must still
    // store its values and show the menu.
    ScenarioResult r = runScenario("# nothing to do\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(storeMembers(r.storeText), kFirstLaunchStore);
    EXPECT_THAT(r.trace, ElementsAre("0.000 scene MainMenuScene"));
}

TEST(LaunchTest, SurfaceMadeAgainDoesNotLaunchAgain) {
    // Each surface command has the drawing surface made again in mid-run. A second launch would
    // show as another loadAds or another menu scene.
    ScenarioResult r = runScenario("wait 0.5\nsurface\nwait 0.5\nsurface\nwait 0.1\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(countOf(r.hostLog, kLoadAds), 1);
    EXPECT_THAT(r.trace, ElementsAre("0.000 scene MainMenuScene"));
}

// The play button sits at (520, 280) of the design space on every window.
const char* const kPressPlay = "wait 0.5\ndown 520 280\nup 520 280\nwait 0.5\n";

// The script gives points of the design space, so the same tap must hit the button at twice the
// size (2048x1536) and in a wider shape (1280x720).
TEST(LaunchTest, ScriptTouchesReachTheGameOnEveryWindow) {
    for (const char* window : {"1024x768", "2048x1536", "1280x720"}) {
        ScenarioOptions options;
        options.window = window;
        ScenarioResult r = runScenario(kPressPlay, options);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        // The stage's hand comes in at the same design point on every window.
        EXPECT_THAT(r.trace, ElementsAre("0.000 scene MainMenuScene", ::testing::EndsWith(" scene Scene1Layer"),
                                         ::testing::EndsWith(" hand 1 rub 512 184")))
            << window;
    }
}

TEST(LaunchTest, QuitEndsTheRunAtOnce) {
    // The press follows quit and must never be played; if it were, Scene1Layer would appear in the
    // trace. The std::string is needed because two character pointers cannot be added.
    ScenarioResult r = runScenario(std::string("quit\n") + kPressPlay);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(r.trace, ElementsAre("0.000 scene MainMenuScene"));
}

}  // namespace
