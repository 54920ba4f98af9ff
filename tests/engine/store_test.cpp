/*
 * Runs the key-value store eng::UserDefault against real files in a temporary folder and checks
 * both what it holds in memory and what it leaves on disk. The store is one instance for the whole
 * process, so the fixture gives it key rules and a log sink before a test and empties it
 * afterwards. A test points the store at its file with reopen(), sets values, calls flush(), and
 * then reads the file, the folder or the collected log lines. The later tests put damaged, foreign
 * or unreadable things in the file's place first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "CaseName.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "eng/Clock.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace fs = std::filesystem;
using Values = std::map<std::string, eng::UserDefault::Value>;

namespace {

// The stream is a temporary, so it is closed at the end of the statement and the bytes are in the
// file before the next line runs.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Sorted because directory_iterator gives entries in no set order, while the tests compare with an
// exact list. A leftover file of any name therefore makes such a comparison fail.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The mask drops the set-id and sticky bits, which leaves a number to compare with modes such as
// 0600.
unsigned modeOf(const std::string& path) { return unsigned(fs::status(path).permissions()) & 0777u; }

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only problems are kept: every line of the store is one.
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Problem) logLines.push_back(line);
        });
        using Rule = eng::UserDefault::KeyRule;
        // Keys outside this list can still be stored: "lowest" and "negative" in the first test
        // come back without a log line.
        store().setKnownKeys({{"init", Rule::flag()},
                              {"highScore", Rule::score()},
                              {"FB", Rule::flag()},
                              {"DayNumber", Rule::count()},
                              {"key_sound", Rule::flag()},
                              {"lives", Rule::range(0, 5)}});
    }
    // The sink from SetUp captures this fixture, so it has to be replaced before the fixture is
    // destroyed. The file path is dropped before the values are cleared, which leaves the next
    // test an empty store without a file.
    void TearDown() override {
        store().setKnownKeys({});
        store().setFilePath("");
        store().clear();
        eng::setLogSink([](eng::LogLevel, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }
    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
    // Opens the store on its file again, as a new process would.
    void reopen() { store().setFilePath(path); }

    TempDir dir;
    // Uses dir, so it must stay declared after it: members are initialised in the order of their
    // declaration.
    std::string path = dir.file("store.json");
    std::vector<std::string> logLines;
};

}  // namespace

TEST_F(StoreTest, ValuesSurviveAFlushAndAReload) {
    reopen();
    // The int limits catch any narrowing on the way through the file, and the last key needs both
    // JSON escaping and text beyond ASCII.
    const Values written{{"init", true},       {"FB", false},    {"highScore", 7},     {"lowest", INT_MIN},
                         {"highest", INT_MAX}, {"negative", -3}, {"quote \" and é", 1}};
    for (const auto& [key, value] : written) {
        // The type held by the variant picks the setter, so false is stored as a boolean and not
        // as the integer 0.
        if (std::holds_alternative<bool>(value)) store().setBoolForKey(key, std::get<bool>(value));
        else store().setIntegerForKey(key, std::get<int>(value));
    }
    ASSERT_TRUE(store().flush());
    // With memory emptied first, the values compared below have to come from the file.
    store().clear();
    reopen();
    EXPECT_EQ(store().values(), written);
    EXPECT_TRUE(store().getBoolForKey("init"));
    EXPECT_EQ(store().getIntegerForKey("highScore"), 7);
    EXPECT_TRUE(store().quarantinedFile().empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(StoreTest, FileIsOneObjectOfJsonBooleansAndNumbers) {
    reopen();
    store().setBoolForKey("key_sound", true);
    store().setIntegerForKey("highScore", 12);
    ASSERT_TRUE(store().flush());
    json_error_t error;
    // The file is parsed with jansson directly, not through the store, so a mistake made alike in
    // writing and reading would still show. json_object_get lends its result, hence only root is
    // released.
    json_t* root = json_load_file(path.c_str(), 0, &error);
    ASSERT_TRUE(root) << error.text;
    EXPECT_TRUE(json_is_object(root));
    EXPECT_EQ(json_object_size(root), 2u);
    EXPECT_TRUE(json_is_true(json_object_get(root, "key_sound")));
    json_t* score = json_object_get(root, "highScore");
    EXPECT_TRUE(json_is_integer(score));
    EXPECT_EQ(json_integer_value(score), 12);
    json_decref(root);
}

TEST_F(StoreTest, GettersGiveTheDefaultForAbsentKeysAndOtherTypes) {
    reopen();
    store().setIntegerForKey("number", 5);
    store().setBoolForKey("flag", true);
    EXPECT_EQ(store().getIntegerForKey("absent"), 0);
    EXPECT_EQ(store().getIntegerForKey("absent", 9), 9);
    EXPECT_FALSE(store().getBoolForKey("absent"));
    EXPECT_TRUE(store().getBoolForKey("absent", true));
    EXPECT_TRUE(store().getBoolForKey("number", true));  // an integer is not a boolean
    // The flag holds true, which would convert to 1; getting 4 shows that the caller's default is
    // used and nothing is converted.
    EXPECT_EQ(store().getIntegerForKey("flag", 4), 4);
    store().setBoolForKey("number", false);  // a key changes type when set again
    // The default passed here is true, so false can only be the stored value.
    EXPECT_FALSE(store().getBoolForKey("number", true));
}

TEST_F(StoreTest, FlushCreatesMissingFoldersPrivately) {
    // Neither "a" nor "a/b" exists yet. Opening the store there just gives an empty one; the
    // folders are checked after the flush.
    path = dir.file("a/b/store.json");
    reopen();
    EXPECT_TRUE(store().values().empty());
    store().setIntegerForKey("highScore", 1);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(modeOf(dir.file("a")), 0700u);
    EXPECT_EQ(modeOf(dir.file("a/b")), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(entriesOf(dir.file("a/b")), std::vector<std::string>{"store.json"});  // no temporary left
}

TEST_F(StoreTest, ReplacedFileKeepsPrivateModeAndLeavesNoTemporary) {
    writeFile(path, "{\"highScore\": 2}");
    // The old file starts out readable by everyone, so 0600 below shows that a save does not carry
    // the old mode over.
    fs::permissions(path, fs::perms(0644));
    reopen();
    store().setIntegerForKey("highScore", 3);
    ASSERT_TRUE(store().flush());
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"store.json", "store.json.bak"}));
}

TEST_F(StoreTest, FailedWriteKeepsTheOldFileWholeAndTheValuesInMemory) {
    reopen();
    store().setIntegerForKey("highScore", 5);
    ASSERT_TRUE(store().flush());
    const std::string before = readTextFile(path);

    // The values must differ from those on disk, because a flush with nothing new to write would
    // not touch the file and could not fail.
    store().setIntegerForKey("highScore", 9);
    store().setBoolForKey("isAppRated", true);
    // Files may not grow past 8 bytes: the write of the new store fails half-way.
    bool written = underFileSizeLimit(8, [] { return store().flush(); });

    EXPECT_FALSE(written);
    EXPECT_TRUE(store().lastSaveFailed());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("not saved"), std::string::npos) << logLines[0];
    EXPECT_EQ(readTextFile(path), before);
    // The first save had no earlier file to back up, so this backup dates from the failed one. The
    // half-written temporary is gone.
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"store.json", "store.json.bak"}));
    EXPECT_EQ(store().getIntegerForKey("highScore"), 9);

    ASSERT_TRUE(store().flush());  // once the disk takes it again, nothing was lost
    EXPECT_FALSE(store().lastSaveFailed());
    reopen();
    EXPECT_EQ(store().getIntegerForKey("highScore"), 9);
    EXPECT_TRUE(store().getBoolForKey("isAppRated"));
}

// A full disk fails every save; the log says so once, then at most once a minute, and when it is over.
TEST_F(StoreTest, FullDiskIsSaidOnceAMinuteAndWhenItIsOver) {
    reopen();
    ASSERT_TRUE(store().flush());
    auto& clock = eng::Clock::instance();
    // A clock set by hand makes the one-minute limit on log lines exact and independent of how
    // long the saves take.
    clock.set(1700000000);
    underFileSizeLimit(8, [&] {
        for (int i = 1; i <= 2000; ++i) {
            store().setIntegerForKey("highScore", i);
            EXPECT_FALSE(store().flush());
            clock.advance(0.02);  // 2000 saves in 40 s: one line
        }
        // The first failure is logged at 0 s and the loop ends at 2000 x 0.02 = 40 s; 21 s more
        // makes 61 s, past the minute. The 1999 silent failures of the loop are the number named
        // in the second line.
        clock.advance(21);
        store().setIntegerForKey("highScore", 2001);
        EXPECT_FALSE(store().flush());  // over a minute after the first line: the second
        return 0;
    });
    // Reset before the assertions, since a failing ASSERT leaves the test at once and would keep
    // the clock set for later tests.
    clock.reset();
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_THAT(logLines[0], ::testing::StartsWith("store: not saved: "));
    EXPECT_THAT(logLines[1], ::testing::StartsWith("store: still not saved (1999 more saves failed): "));
    store().setIntegerForKey("highScore", 2002);
    ASSERT_TRUE(store().flush());
    // A second good save adds no line: the recovery is reported once.
    store().setIntegerForKey("highScore", 2003);
    ASSERT_TRUE(store().flush());
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_EQ(logLines[2], "store: saved again to " + path);
}

// Another program (a second copy on another folder's lock, a person with an
// editor) changed the file: the next save keeps its higher high score and
// this run's other values, the edit becomes the backup, and it is said once.
TEST_F(StoreTest, EditFromOutsideKeepsTheHigherHighScoreAndIsSaidOnce) {
    reopen();
    store().setIntegerForKey("highScore", 5);
    store().setBoolForKey("key_sound", false);
    ASSERT_TRUE(store().flush());
    const auto editFromOutside = [&](const std::string& text) {
        // Renaming a finished side file over the store replaces it in one step, so the store
        // cannot meet a half-written edit.
        writeFile(path + ".edit", text);
        fs::rename(path + ".edit", path);
    };
    editFromOutside(R"({"highScore": 9, "key_sound": true, "DayNumber": 4})");
    store().setIntegerForKey("highScore", 6);
    ASSERT_TRUE(store().flush());
    // The score is the larger of 6 in memory and 9 in the edit. key_sound keeps this run's false,
    // and DayNumber, which only the edit had, is not taken over.
    EXPECT_EQ(storeMembers(readTextFile(path)),
              (std::map<std::string, std::string>{{"highScore", "9"}, {"key_sound", "false"}}));
    EXPECT_EQ(readTextFile(path + ".bak"), R"({"highScore": 9, "key_sound": true, "DayNumber": 4})");
    // The game's record, still at its own best, does not lower it at a later save.
    store().setIntegerForKey("highScore", 7);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(storeMembers(readTextFile(path))["highScore"], "9");
    // A lower high score from outside changes nothing; nothing more is said.
    editFromOutside(R"({"highScore": 2})");
    // Gives the flush something new to save after the second edit; the score stays 9 against the 2
    // from outside.
    store().setBoolForKey("init", true);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(storeMembers(readTextFile(path))["highScore"], "9");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_THAT(logLines[0], ::testing::HasSubstr(path + " was changed by another program"));
}

TEST_F(StoreTest, FlushWithoutAFileFailsAndSaysSo) {
    store().setFilePath("");
    store().setBoolForKey("init", true);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(logLines.size(), 1u);
    // A flush that fails is counted like any other.
    EXPECT_EQ(store().flushCount(), 1u);
    EXPECT_TRUE(store().getBoolForKey("init"));
}

// Damaged files: what can be read is kept, a file that is not a store is moved aside whole.
struct DamagedCase {
    const char* name;
    // A std::string with its own length, because one case holds a zero byte.
    std::string bytes;
    Values kept;
    // True when the file is expected under a ".damaged-N" name, even if some of its values could
    // be kept.
    bool movedAside;
};
// GoogleTest finds this by argument type and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, KeepsWhatCanBeReadAndNeverCrashes) {
    const DamagedCase& c = GetParam();
    writeFile(path, c.bytes);
    reopen();
    EXPECT_EQ(store().values(), c.kept);
    EXPECT_FALSE(logLines.empty());
    if (c.movedAside) {
        EXPECT_EQ(store().quarantinedFile(), path + ".damaged-1");
        EXPECT_EQ(readTextFile(path + ".damaged-1"), c.bytes);
        // The damaged file was renamed, not copied, so its old place is free until the next flush.
        EXPECT_FALSE(fs::exists(path));
    } else {
        EXPECT_TRUE(store().quarantinedFile().empty());
    }
    // The next flush writes a sound store that reads back the same.
    store().setIntegerForKey("highScore", 4);
    ASSERT_TRUE(store().flush());
    Values expected = c.kept;
    expected["highScore"] = 4;
    // The damage has been logged by now; emptying the list lets the check below prove that the new
    // file loads without a complaint.
    logLines.clear();
    reopen();
    EXPECT_EQ(store().values(), expected);
    EXPECT_TRUE(logLines.empty());
}

// Broken syntax moves the file aside, while a well-formed object with unusable members stays in
// place and just loses those members. In "Truncated" the 1 at the cut might be the start of a
// longer number, so init alone is kept. 2.0 is a real number in JSON, not an integer, and is
// dropped. 2147483648 is one above INT_MAX and is dropped, while 2147483647 stays. The 30-digit
// integer fits no 64-bit type, yet the members after it are still read.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        DamagedCase{"Truncated", "{\"init\": true, \"highScore\": 1", {{"init", true}}, true},
        DamagedCase{"NotJson", "high score: 12\n", {}, true},
        DamagedCase{"Binary", std::string("\0\xff\x89PNG", 6), {}, true}, DamagedCase{"Empty", "", {}, true},
        DamagedCase{"AnArray", "[true, 3]", {}, true}, DamagedCase{"AString", "\"init\"", {}, true},
        DamagedCase{"TrailingGarbage", "{\"init\": true} }", {{"init", true}}, true},
        DamagedCase{"WrongMemberTypes",
                    R"({"s": "x", "f": 1.5, "whole": 2.0, "l": [1], "o": {}, "n": null, "init": true, "lives": 3})",
                    {{"init", true}, {"lives", 3}},
                    false},
        DamagedCase{"IntegersOutOfRange",
                    R"({"big": 2147483648, "small": -2147483649, "max": 2147483647, "min": -2147483648})",
                    {{"max", INT_MAX}, {"min", INT_MIN}},
                    false},
        DamagedCase{"IntegerTooLongForAnyType",
                    R"({"huge": 123456789012345678901234567890, "f": 2.5, "FB": false, "DayNumber": 3})",
                    {{"FB", false}, {"DayNumber", 3}},
                    false}),
    CaseName());

TEST_F(StoreTest, EveryDamagedFileIsKept) {
    writeFile(path, "first");
    reopen();
    // The first file has been moved away, so this creates a new one. Its number has to be 2, or
    // the first damaged file would be overwritten.
    writeFile(path, "second");
    reopen();
    EXPECT_EQ(store().quarantinedFile(), path + ".damaged-2");
    EXPECT_EQ(readTextFile(path + ".damaged-1"), "first");
    EXPECT_EQ(readTextFile(path + ".damaged-2"), "second");
}

TEST_F(StoreTest, FolderInTheFilesPlaceIsLeftAlone) {
    fs::create_directory(path);
    writeFile(path + "/inside", "keep me");
    reopen();
    EXPECT_TRUE(store().values().empty());
    store().setIntegerForKey("highScore", 1);
    // The save fails instead of replacing the folder, and the value stays available in memory.
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(readTextFile(path + "/inside"), "keep me");
    EXPECT_EQ(store().getIntegerForKey("highScore"), 1);
}

// A file that cannot be read is no damage: it stays as it is, and nothing is written over it.
TEST_F(StoreTest, UnreadableFileIsLeftAlone) {
    // Permission bits do not stop root from reading, so the case cannot be set up there.
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    writeFile(path, "{\"highScore\": 8}");
    fs::permissions(path, fs::perms::none);
    reopen();
    EXPECT_TRUE(store().values().empty());
    EXPECT_EQ(store().quarantinedFile(), "");
    EXPECT_FALSE(store().flush());
    // Read permission is given back just so that the test itself can compare the content.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(readTextFile(path), "{\"highScore\": 8}");
}
