// A flush with nothing new leaves the store's file alone (no write, no wait
// for the disk); anything new, or a file changed behind the store's back, is
// written as before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "TestFiles.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

class UnchangedStoreTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogSink({}); }
    void TearDown() override {
        store().setFilePath("");
        store().clear();
        eng::setLogSink(nullptr);
    }
    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
    void open() { store().setFilePath(path); }
    // Each write replaces the file, so a new inode means it was written.
    ino_t inode() const {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    TempDir dir;
    const std::string path = dir.file("store.json");
};

TEST_F(UnchangedStoreTest, SameValuesAreNotWrittenAgain) {
    open();
    store().setIntegerForKey("highScore", 4);
    ASSERT_TRUE(store().flush());
    const ino_t written = inode();
    store().setIntegerForKey("highScore", 4);  // set, but to what it was
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(inode(), written);

    open();  // the next launch reads what it wrote
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(inode(), written);
    EXPECT_EQ(store().flushCount(), 3u);  // calls are counted, written or not
}

TEST_F(UnchangedStoreTest, NewValuesAndFilesChangedBehindItsBackAreWritten) {
    struct Case {
        const char* name;
        void (*change)(const std::string& path);
        int highScore;  // what the file holds after the next flush
        bool rated;
    };
    const Case cases[] = {
        {"a value changed", [](const std::string&) { store().setIntegerForKey("highScore", 5); }, 5, false},
        {"a key added", [](const std::string&) { store().setBoolForKey("isAppRated", true); }, 4, true},
        {"the file removed", [](const std::string& file) { std::remove(file.c_str()); }, 4, false},
        {"the file edited", [](const std::string& file) { std::ofstream(file) << "{\"highScore\": 99}\n"; }, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        open();
        store().setIntegerForKey("highScore", 4);
        ASSERT_TRUE(store().flush());
        c.change(path);
        EXPECT_TRUE(store().flush());
        open();
        EXPECT_EQ(store().getIntegerForKey("highScore"), c.highScore);
        EXPECT_EQ(store().getBoolForKey("isAppRated"), c.rated);
    }
}

}  // namespace
