// The data folder's lock is checked again before each save: a lock file or a
// whole folder deleted under the game is made and locked again; a lock file
// that another process put in its place and holds ends the saving, said once.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "CaseName.h"
#include "TestFiles.h"
#include "eng/DataFolder.h"
#include "eng/Log.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Whether some process holds the lock file at `path` (this one's other descriptors count).
bool held(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0) ::close(fd);
    return locked;
}

// Another copy taking the folder: its own locked file beside the lock, renamed into place in one step,
// so that no moment lets the lock's holder take a free file at the path instead.
int takeOver(const std::string& lock) {
    const std::string beside = lock + ".other";
    const int fd = ::open(beside.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(std::rename(beside.c_str(), lock.c_str()), 0);
    return fd;
}

struct LockChange {
    const char* name;
    std::function<int(const std::string& folder, const std::string& lock)> change;  // a descriptor to close, or -1
    bool kept;
    const char* said;  // a part of the one log line
};
void PrintTo(const LockChange& c, std::ostream* os) { *os << c.name; }

class DataFolderLockChangeTest : public ::testing::TestWithParam<LockChange> {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { eng::setLogSink(nullptr); }
    TempDir dir;
    std::vector<std::string> log;
};

TEST_P(DataFolderLockChangeTest, CheckedAgainBeforeASave) {
    const LockChange& c = GetParam();
    const std::string folder = dir.file("data");
    eng::DataFolder data(folder);
    ASSERT_EQ(data.access(), eng::DataFolder::Access::Saving);
    const std::string lock = data.file(eng::DataFolder::kLockFile);
    ASSERT_TRUE(held(lock));

    const int other = c.change(folder, lock);
    EXPECT_EQ(data.keepLock(), c.kept);
    EXPECT_EQ(data.keepLock(), c.kept);  // asked again: the same answer, nothing more said
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr(c.said));
    EXPECT_EQ(data.access(), c.kept ? eng::DataFolder::Access::Saving : eng::DataFolder::Access::Busy);
    if (other >= 0) ::close(other);
    // Kept: this process holds the file now at the path, the other one's ended with it.
    EXPECT_EQ(held(lock), c.kept);
    EXPECT_EQ(unsigned(fs::status(folder).permissions()) & 0777u, 0700u);
}

INSTANTIATE_TEST_SUITE_P(Lock, DataFolderLockChangeTest,
                         ::testing::Values(LockChange{"LockFileDeleted",
                                                      [](const std::string&, const std::string& lock) {
                                                          fs::remove(lock);
                                                          return -1;
                                                      },
                                                      true, "took it again"},
                                           LockChange{"FolderDeleted",
                                                      [](const std::string& folder, const std::string&) {
                                                          fs::remove_all(folder);
                                                          return -1;
                                                      },
                                                      true, "took it again"},
                                           LockChange{"AFreeFileInItsPlace",
                                                      [](const std::string&, const std::string& lock) {
                                                          writeTextFile(lock + ".new", "");
                                                          fs::rename(lock + ".new", lock);
                                                          return -1;
                                                      },
                                                      true, "took it again"},
                                           LockChange{"AnotherCopyTookIt",
                                                      [](const std::string&, const std::string& lock) {
                                                          return takeOver(lock);
                                                      },
                                                      false, "another copy of the game took the data folder"}),
                         CaseName());

TEST(DataFolderTest, LockStillHeldIsKeptWithoutAWord) {
    TempDir dir;
    std::vector<std::string> log;
    eng::setLogSink([&](eng::LogLevel, const std::string& line) { log.push_back(line); });
    eng::DataFolder data(dir.file("data"));
    EXPECT_TRUE(data.keepLock());
    EXPECT_TRUE(held(data.file(eng::DataFolder::kLockFile)));
    eng::setLogSink(nullptr);
    EXPECT_TRUE(log.empty());
}

}  // namespace
