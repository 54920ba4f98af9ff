// A damaged store loses at most the last save: the previous generation is
// kept beside it as store.json.bak and read when store.json cannot be; when
// neither reads as JSON the known keys are recovered from the damaged text,
// and a file too large to load is never loaded whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "CaseName.h"
#include "TestFiles.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Values = std::map<std::string, eng::UserDefault::Value>;

namespace {

class StoreRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, const std::string& line) { log += line + "\n"; });
        using Rule = eng::UserDefault::KeyRule;
        store().setKnownKeys({{"init", Rule::flag()},
                              {"highScore", Rule::score()},
                              {"key_sound", Rule::flag()},
                              {"DayNumber", Rule::count()}});
    }
    void TearDown() override {
        store().setKnownKeys({});
        store().setFilePath("");
        store().clear();
        eng::setLogSink(nullptr);
    }
    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
    void reopen(eng::UserDefault::Saving saving = eng::UserDefault::Saving::On) { store().setFilePath(path, saving); }
    // Two saves in a row: the file holds the second, the backup the first.
    void saveTwoGenerations() {
        reopen();
        store().setIntegerForKey("highScore", 3);
        store().setBoolForKey("init", true);
        store().setBoolForKey("key_sound", false);
        ASSERT_TRUE(store().flush());
        store().setIntegerForKey("highScore", 4);
        ASSERT_TRUE(store().flush());
    }

    TempDir dir;
    std::string path = dir.file("store.json"), backup = path + ".bak";
    std::string log;
};

// One bad byte or value in otherwise sound text, as the hostile runs found them.
struct BadByte {
    const char* name;
    std::string text;
};
void PrintTo(const BadByte& c, std::ostream* os) { *os << c.name; }

const BadByte kBadBytes[] = {
    {"ByteOrderMark", "\xEF\xBB\xBF{\"highScore\": 5, \"init\": true}"},
    {"TrailingNul", std::string("{\"highScore\": 5, \"init\": true}\n\0", 33)},
    {"NaN", "{\"odd\": NaN, \"highScore\": 5, \"init\": true}"},
    {"Infinity", "{\"highScore\": 5, \"odd\": -Infinity, \"init\": true}"},
    {"RealTooLarge", "{\"odd\": 1e400, \"highScore\": 5, \"init\": true}"},
    {"InvalidUtf8Key", "{\"highScore\": 5, \"\xC3\x28\": 1, \"init\": true}"},
    {"CutShort", "{\"init\": true, \"highScore\": 5, \"DayNumber\": 1"},
};

class BadByteTest : public StoreRecoveryTest, public ::testing::WithParamInterface<BadByte> {};

// What the damaged file still says is newer than the backup, which fills in the rest.
TEST_P(BadByteTest, DamagedTextWinsOverTheBackup) {
    saveTwoGenerations();
    writeTextFile(path, GetParam().text);
    reopen();
    EXPECT_EQ(store().values(), (Values{{"highScore", 5}, {"init", true}, {"key_sound", false}}));
    EXPECT_EQ(readTextFile(store().quarantinedFile()), GetParam().text);
    EXPECT_THAT(log, HasSubstr("read the previous save from " + backup));
}

TEST_P(BadByteTest, WithoutABackupTheKnownMembersAreRecoveredFromTheText) {
    writeTextFile(path, GetParam().text);
    reopen();
    EXPECT_EQ(store().values(), (Values{{"highScore", 5}, {"init", true}}));
    EXPECT_EQ(readTextFile(store().quarantinedFile()), GetParam().text);
    EXPECT_THAT(log,
                HasSubstr("recovered from the damaged text of " + store().quarantinedFile() + ": highScore, init"));
    // The next save is sound again, and the damaged file is no backup.
    ASSERT_TRUE(store().flush());
    EXPECT_FALSE(fs::exists(backup));
    store().clear();
    reopen();
    EXPECT_EQ(store().values(), (Values{{"highScore", 5}, {"init", true}}));
}

INSTANTIATE_TEST_SUITE_P(Store, BadByteTest, ::testing::ValuesIn(kBadBytes), CaseName());

TEST_F(StoreRecoveryTest, EverySaveKeepsThePreviousGenerationWhole) {
    saveTwoGenerations();
    EXPECT_EQ(storeMembers(readTextFile(path))["highScore"], "4");
    EXPECT_EQ(storeMembers(readTextFile(backup))["highScore"], "3");
    EXPECT_EQ(storeMembers(readTextFile(backup))["init"], "true");
    // A file gone missing (a crash, a user) falls back to the backup too.
    fs::remove(path);
    reopen();
    EXPECT_EQ(store().getIntegerForKey("highScore"), 3);
}

// What the text scan takes and what it leaves: only top-level members that
// are whole, the last of a name found twice.
struct Scan {
    const char* name;
    std::string text;
    Values recovered;
};
void PrintTo(const Scan& c, std::ostream* os) { *os << c.name; }

class ScanTest : public StoreRecoveryTest, public ::testing::WithParamInterface<Scan> {};

TEST_P(ScanTest, TakesOnlyWholeTopLevelMembers) {
    writeTextFile(path, GetParam().text);
    reopen();
    EXPECT_EQ(store().values(), GetParam().recovered);
}

INSTANTIATE_TEST_SUITE_P(
    Store, ScanTest,
    ::testing::Values(
        Scan{"NestedNameIsNotTaken", R"({"x": {"highScore": 9}, "init": false, bad})", {{"init", false}}},
        Scan{"NameInsideAString", R"({"s": "\"highScore\": 9", "DayNumber": 2 bad})", {{"DayNumber", 2}}},
        Scan{"ValueCutByTheEnd", R"({"init": true, "highScore": 12)", {{"init", true}}},
        Scan{"LastOfTwoWins", R"({"highScore": 1, "highScore": 2, })", {{"highScore", 2}}},
        Scan{"WrongOrOutOfRangeValues",
             R"({"highScore": 2147483648, "init": "yes", "key_sound": 1, "DayNumber": -0 ,)",
             {{"DayNumber", 0}}},
        Scan{"HigherOfTwoHighScores", R"({"highScore": 5, "highScore": 2, })", {{"highScore", 5}}},
        Scan{"ValuesOutsideTheirRulesAreLeft",
             R"({"highScore": -1, "DayNumber": -3, "init": 1, "key_sound": true, )",
             {{"key_sound", true}}},
        Scan{"SecondObjectAfterTheFirst",
             R"({"highScore": 3, "init": true}{"highScore": 42})",
             {{"highScore", 42}, {"init", true}}},
        Scan{"UnknownNamesAreLeft", R"({"mine": true, "init": true,,})", {{"init", true}}},
        Scan{"OpeningBraceDamaged", R"(z"init": true, "highScore": 4, )", {{"init", true}, {"highScore", 4}}},
        Scan{"LostQuoteCostsOneLine",
             "{\n  \"DayNumber\": 2,\n  highScore\": 9,\n  \"init\": true,\n  \"key_sound\": false\n",
             {{"DayNumber", 2}, {"init", true}, {"key_sound", false}}}),
    CaseName());

// A whole file that lacks a known key (its name or value damaged) takes it
// from the backup: the store never loses a key, so the backup's is the last one saved.
struct LostKey {
    const char* name;
    std::string text;
    Values kept;
};
void PrintTo(const LostKey& c, std::ostream* os) { *os << c.name; }

class LostKeyTest : public StoreRecoveryTest, public ::testing::WithParamInterface<LostKey> {};

TEST_P(LostKeyTest, TakenFromTheBackup) {
    saveTwoGenerations();
    writeTextFile(path, GetParam().text);
    reopen();
    EXPECT_EQ(store().values(), GetParam().kept);
    EXPECT_THAT(log, HasSubstr("took them from the previous save " + backup));
}

INSTANTIATE_TEST_SUITE_P(
    Store, LostKeyTest,
    ::testing::Values(LostKey{"WrongType",
                              R"({"highScore": "7", "init": true, "key_sound": true})",
                              {{"highScore", 3}, {"init", true}, {"key_sound", true}}},
                      LostKey{"NameDamaged",
                              R"({"jighScore": 7, "init": true, "key_sound": true})",
                              {{"highScore", 3}, {"init", true}, {"key_sound", true}, {"jighScore", 7}}},
                      LostKey{"EmptyObject", "{}", {{"highScore", 3}, {"init", true}, {"key_sound", false}}}),
    CaseName());

// Something other than a file where the store should be is left alone, and
// the backup is read; a fifo is never waited on, in either place.
struct OddPlace {
    const char* name;
    std::function<void(const std::string& at)> make;
};
void PrintTo(const OddPlace& c, std::ostream* os) { *os << c.name; }

const OddPlace kOddPlaces[] = {
    {"Folder", [](const std::string& at) { fs::create_directory(at); }},
    {"Fifo", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    {"LinkToADevice", [](const std::string& at) { fs::create_symlink("/dev/zero", at); }},
    {"LinkToItself", [](const std::string& at) { fs::create_symlink(fs::path(at).filename(), at); }},
    // A regular file whose every read fails with EIO: no damage, so nothing is moved or replaced.
    {"LinkToAFileThatCannotBeRead", [](const std::string& at) { fs::create_symlink("/proc/self/mem", at); }},
};

class OddPlaceTest : public StoreRecoveryTest, public ::testing::WithParamInterface<OddPlace> {};

TEST_P(OddPlaceTest, InTheStoresPlaceTheBackupIsRead) {
    saveTwoGenerations();
    fs::remove(path);
    GetParam().make(path);
    const auto kind = fs::symlink_status(path).type();
    const std::string previous = readTextFile(backup);
    reopen();
    EXPECT_EQ(store().values(), (Values{{"highScore", 3}, {"init", true}, {"key_sound", false}}));
    EXPECT_THAT(log, HasSubstr("read the previous save from " + backup));
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(store().lastSaveFailed());  // playing without saving, said once, is no failed save
    EXPECT_EQ(fs::symlink_status(path).type(), kind);
    EXPECT_EQ(readTextFile(backup), previous);
    EXPECT_EQ(store().quarantinedFile(), "");
}

TEST_P(OddPlaceTest, InTheBackupsPlaceTheDamagedTextIsStillRead) {
    writeTextFile(path, R"({"highScore": 5, "init": true, )");
    GetParam().make(backup);
    reopen();
    EXPECT_EQ(store().values(), (Values{{"highScore", 5}, {"init", true}}));
}

INSTANTIATE_TEST_SUITE_P(Store, OddPlaceTest, ::testing::ValuesIn(kOddPlaces), CaseName());

// A store that parses but holds what the record cannot (a value outside its
// key's rule, a name twice, a second object) is damage: beside a whole backup
// the backup's value is taken for those keys, the store's other values are
// kept, and the backup stays whole through the next save.
struct WrongValue {
    const char* name;
    std::string store;
    Values expected;
};
void PrintTo(const WrongValue& c, std::ostream* os) { *os << c.name; }
class WrongValueTest : public StoreRecoveryTest, public ::testing::WithParamInterface<WrongValue> {};

TEST_P(WrongValueTest, BesideAWholeBackupTheBackupsValueIsTaken) {
    writeTextFile(backup, R"({"highScore": 42, "init": true, "key_sound": false})");
    writeTextFile(path, GetParam().store);
    reopen();
    EXPECT_EQ(store().values(), GetParam().expected);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readTextFile(backup), R"({"highScore": 42, "init": true, "key_sound": false})");
    reopen();
    EXPECT_EQ(store().values(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Store, WrongValueTest,
    ::testing::Values(WrongValue{"NegativeHighScore",
                                 R"({"highScore": -1, "init": true, "key_sound": true})",
                                 {{"highScore", 42}, {"init", true}, {"key_sound", true}}},
                      WrongValue{"FlagWhereANumberBelongs",
                                 R"({"highScore": true, "init": true, "key_sound": true})",
                                 {{"highScore", 42}, {"init", true}, {"key_sound", true}}},
                      WrongValue{"NumberWhereAFlagBelongs",
                                 R"({"highScore": 50, "init": true, "key_sound": 1})",
                                 {{"highScore", 50}, {"init", true}, {"key_sound", false}}},
                      WrongValue{"DuplicateName",
                                 R"({"highScore": 0, "highScore": 7, "init": true, "key_sound": true})",
                                 {{"highScore", 42}, {"init", true}, {"key_sound", true}}},
                      WrongValue{"SecondObject",
                                 R"({"highScore": 0, "init": true, "key_sound": true}{"highScore": 1})",
                                 {{"highScore", 42}, {"init", true}, {"key_sound", true}}}),
    CaseName());

// The backup damaged as well: both texts are read, the store's members first.
TEST_F(StoreRecoveryTest, BothDamagedKeepWhatEitherStillSays) {
    writeTextFile(path, R"({"highScore": 5, "init)");
    writeTextFile(backup, R"({"highScore": 3, "init": true, "DayNumber": 2, "key_s)");
    reopen();
    EXPECT_EQ(store().values(), (Values{{"highScore", 5}, {"init", true}, {"DayNumber", 2}}));
    fs::remove(store().quarantinedFile());
    store().clear();
    reopen();  // the store gone, the damaged backup alone
    EXPECT_EQ(store().values(), (Values{{"highScore", 3}, {"init", true}, {"DayNumber", 2}}));
}

// A store swollen with unknown keys (100 MB took a minute to load): it is
// not loaded whole, the known members are found in it and it is moved aside.
TEST_F(StoreRecoveryTest, FileLargerThanTheLimitIsNotLoaded) {
    {
        std::ofstream out(path, std::ios::binary);
        out << "{\"init\": true, ";
        for (int i = 0; out.tellp() <= std::streamoff(eng::UserDefault::kLargestFile); ++i) {
            out << "\"unknown" << i << "\": " << i << ", ";
        }
        out << "\"highScore\": 7}";
    }
    const auto size = fs::file_size(path);
    reopen();
    EXPECT_EQ(store().values(), (Values{{"highScore", 7}, {"init", true}}));
    EXPECT_EQ(fs::file_size(store().quarantinedFile()), size);
    EXPECT_THAT(log, HasSubstr("is larger than 1 MiB"));
}

TEST_F(StoreRecoveryTest, UnknownMembersAreKeptOnlyWhileTheStoreStaysSmall) {
    reopen();
    store().setIntegerForKey("highScore", 2);
    store().setBoolForKey("someone else's", true);
    ASSERT_TRUE(store().flush());
    reopen();
    EXPECT_TRUE(store().hasKey("someone else's"));  // a small store keeps them

    for (int i = 0; i < 60000; ++i) store().setIntegerForKey("grown" + std::to_string(i), i);
    ASSERT_TRUE(store().flush());
    EXPECT_LE(fs::file_size(path), eng::UserDefault::kLargestFile);
    reopen();
    EXPECT_EQ(store().values(), (Values{{"highScore", 2}}));
    EXPECT_THAT(log, HasSubstr("dropped 60001 members"));
}

TEST_F(StoreRecoveryTest, WithoutSavingNothingIsWrittenMovedOrSaid) {
    writeTextFile(path, "{\"highScore\": 6, oops");
    reopen(eng::UserDefault::Saving::Off);
    EXPECT_EQ(store().getIntegerForKey("highScore"), 6);
    log.clear();
    store().setIntegerForKey("highScore", 8);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(log, "");
    EXPECT_EQ(readTextFile(path), "{\"highScore\": 6, oops");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
