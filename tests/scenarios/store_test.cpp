/*
 * Each test runs the whole program through runScenario on a data folder in a chosen state, then
 * checks what the run leaves on disk. The folder may be absent, hold a damaged or partly wrong
 * store.json, or be impossible to create. Tests that inspect or prepare the folder own it through
 * a TempDir declared before the run, so it is still there for the checks afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "Scenario.h"

namespace {

ScenarioOptions inFolder(const std::string& dataDir) {
    ScenarioOptions options;
    options.dataDir = dataDir;
    return options;
}

TEST(StoreFileTest, MissingFoldersAreCreatedAndTheFileIsPrivate) {
    TempDir base;
    // None of the three levels exists in the fresh temporary folder, so the run has to make them
    // all.
    const std::string data = base.file("deep/er/loorush");
    ScenarioResult r = runScenario("wait 0.1\n", inFolder(data));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    struct stat info {};
    ASSERT_EQ(stat((data + "/store.json").c_str(), &info), 0);
    // st_mode also carries the file type, so the mask keeps the permission bits alone: 0100600
    // becomes 0600, read and write for the owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(StoreFileTest, ValuesAreJsonBooleansAndNumbers) {
    ScenarioResult r = runScenario("wait 0.1\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto members = storeMembers(r.storeText);
    EXPECT_EQ(members["init"], "true");
    EXPECT_EQ(members["DayNumber"], "1");
    EXPECT_EQ(members["C1"], "false");
}

// A file that is not a JSON object: the game starts as on a new device, and
// the damaged file is kept aside beside the new one.
TEST(StoreFileTest, DamagedFileIsKeptAsideAndTheGameStarts) {
    TempDir data;
    // Cut off inside the word true and without a closing brace, so the text cannot parse as a
    // whole.
    const std::string damaged = "{\"highScore\": 5, \"init\": tr";
    writeTextFile(data.file("store.json"), damaged);
    ScenarioResult r = runScenario("wait 0.2\n", inFolder(data.path()));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto members = storeMembers(r.storeText);
    EXPECT_EQ(members["init"], "true");
    EXPECT_EQ(members["DayNumber"], "1");

    // The kept file's name is left open: any other entry with exactly the damaged text counts.
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        if (entry.path().filename() != "store.json" && readTextFile(entry.path()) == damaged) keptAside = true;
    }
    EXPECT_TRUE(keptAside);
}

// One member of the wrong type is dropped; every other value survives.
TEST(StoreFileTest, WrongMemberLosesNothingElse) {
    TempDir data;
    // DayNumber is 4 because a fresh store has 1, so a full reset would show. The two wrong
    // members are strings where a number and a boolean belong.
    writeTextFile(data.file("store.json"),
                  R"({"init": true, "DayNumber": 4, "highScore": "lots", "gamePlayCount": 2, "FIRST_RUN": true,
                      "key_sound": false, "key_music": "yes"})");
    ScenarioResult r = runScenario("wait 0.2\n", inFolder(data.path()));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto members = storeMembers(r.storeText);
    EXPECT_EQ(members["init"], "true");
    EXPECT_EQ(members["DayNumber"], "4");
    EXPECT_EQ(members["gamePlayCount"], "2");
    EXPECT_EQ(members["highScore"], "0");
    EXPECT_EQ(members["key_sound"], "false");
    EXPECT_EQ(members["key_music"], "false");
}

// A folder that cannot be made plays without saving, and says so once.
TEST(StoreFileTest, DataFolderThatCannotBeMadePlaysWithoutSaving) {
    TempDir base;
    writeTextFile(base.file("taken"), "");
    // Three ways to fail: a plain file stands at the path, a plain file stands where the parent
    // should be, and /proc takes no new folders, even from root.
    for (const std::string& data : {base.file("taken"), base.file("taken/below"), std::string("/proc/loorush")}) {
        SCOPED_TRACE(data);
        ScenarioResult r = runScenario("wait 0.5\ndown 520 280\nup 520 280\nwait 1\n", inFolder(data));
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(std::count_if(r.log.begin(), r.log.end(),
                                [](const std::string& line) {
                                    return line.find("without saving") != std::string::npos;
                                }),
                  1);
        EXPECT_THAT(r.log, ::testing::Contains(::testing::HasSubstr(data)));
        EXPECT_THAT(r.log, ::testing::Not(::testing::Contains(::testing::HasSubstr("not saved"))));
        EXPECT_GT(r.trace.size(), 1u);  // the game went on to a stage
    }
    // The file in the way must come through all the runs still empty.
    EXPECT_EQ(readTextFile(base.file("taken")), "");
}

}  // namespace
