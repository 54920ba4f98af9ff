// The game on a damaged save: whatever lies where the store should be, the
// game starts, plays a stage and exits cleanly, and every value that can
// still be read is kept. The cases about permissions run the game as the
// unprivileged user "nobody", since root reads and writes anything.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>

#include "CaseName.h"
#include "Scenario.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// The child's exit status when nobody cannot reach the program or its pictures.
constexpr int kUnreachable = 125;
// The menu, play, and the hand-washing stage lost by waiting.
constexpr const char* kScript = "wait 0.5\ndown 520 280\nup 520 280\nwait 8\n";

struct GameRun {
    int exitCode = -1;
    std::string err;
};

// Runs loorush headless on kScript with its store in `data`.
GameRun playOn(const TempDir& dir, const std::string& data, bool asNobody) {
    const std::string script = dir.file("play.txt"), err = dir.file("stderr");
    writeTextFile(script, kScript);
    chmod(script.c_str(), 0644);
    pid_t child = fork();
    if (child == 0) {
        int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int nullFd = open("/dev/null", O_RDWR);
        dup2(nullFd, STDIN_FILENO);
        dup2(nullFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        if (asNobody && (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)) _exit(126);
        if (asNobody &&
            (access(LOORUSH_BINARY, X_OK) != 0 || access(LOORUSH_TEST_ASSET_DIR "/images", R_OK | X_OK) != 0))
            _exit(kUnreachable);
        setenv("HOME", dir.path().c_str(), 1);
        execl(LOORUSH_BINARY, LOORUSH_BINARY, "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
              "--clock", "1700000000", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readTextFile(err)};
}

struct DamagedStore {
    const char* name;
    bool asNobody;
    bool withoutSaving;  // the game says once that it plays without saving
    // Lays the damage out in the data folder (as root).
    std::function<void(const std::string& data)> damage;
    // What must be there after the game has run.
    std::function<void(const std::string& data)> expectAfter;
};
void PrintTo(const DamagedStore& c, std::ostream* os) { *os << c.name; }

class DamagedStoreGameTest : public ::testing::TestWithParam<DamagedStore> {};

TEST_P(DamagedStoreGameTest, GamePlaysOnAndKeepsWhatCanBeRead) {
    const DamagedStore& c = GetParam();
    if (c.asNobody && geteuid() != 0) GTEST_SKIP() << "becoming another user needs root";
    // Nobody gets a folder in /tmp, which every user can enter, whatever TMPDIR says.
    TempDir dir(c.asNobody ? "/tmp" : "");
    const std::string data = dir.file("data");
    fs::create_directory(data);
    c.damage(data);
    if (c.asNobody) chmod(dir.path().c_str(), 0755);
    GameRun r = playOn(dir, data, c.asNobody);
    if (c.asNobody && r.exitCode == kUnreachable) {
        GTEST_SKIP() << "the user nobody cannot run " << LOORUSH_BINARY << " or read " << LOORUSH_TEST_ASSET_DIR
                     << ": the build or the source folder lies in a folder nobody cannot enter";
    }
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("Sanitizer")));
    EXPECT_THAT(r.err, Not(HasSubstr("runtime error")));
    c.expectAfter(data);
    std::size_t notices = 0;
    for (auto at = r.err.find("playing without saving"); at != std::string::npos;
         at = r.err.find("playing without saving", at + 1)) {
        ++notices;
    }
    EXPECT_EQ(notices, c.withoutSaving ? 1u : 0u) << r.err;
}

void giveToNobody(const std::string& path) { ASSERT_EQ(chown(path.c_str(), kNobody, kNoGroup), 0) << path; }

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreGameTest,
    ::testing::Values(
        DamagedStore{"HugeNumbers", false, false,
                     [](const std::string& data) {
                         writeTextFile(data + "/store.json",
                                       R"({"highScore": 12, "DayNumber": 99999999999999999999999, "init": true,
                                           "gamePlayCount": 2147483648, "key_sound": false, "FIRST_RUN": true})");
                     },
                     [](const std::string& data) {
                         auto m = storeMembers(readTextFile(data + "/store.json"));
                         EXPECT_EQ(m["highScore"], "12");
                         EXPECT_EQ(m["init"], "true");
                         EXPECT_EQ(m["key_sound"], "false");
                     }},
        DamagedStore{"FolderInItsPlace", false, true,
                     [](const std::string& data) {
                         fs::create_directory(data + "/store.json");
                         writeTextFile(data + "/store.json/inside", "keep me");
                     },
                     [](const std::string& data) {
                         EXPECT_TRUE(fs::is_directory(data + "/store.json"));
                         EXPECT_EQ(readTextFile(data + "/store.json/inside"), "keep me");
                     }},
        DamagedStore{"UnreadableFile", true, true,
                     [](const std::string& data) {
                         writeTextFile(data + "/store.json", R"({"highScore": 8})");
                         giveToNobody(data);
                         giveToNobody(data + "/store.json");
                         chmod((data + "/store.json").c_str(), 0);
                     },
                     [](const std::string& data) {
                         // No damage: left as it was, and nothing was saved beside it.
                         EXPECT_FALSE(fs::exists(data + "/store.json.damaged-1"));
                         EXPECT_FALSE(fs::exists(data + "/store.json.bak"));
                         chmod((data + "/store.json").c_str(), 0600);
                         EXPECT_EQ(readTextFile(data + "/store.json"), R"({"highScore": 8})");
                     }},
        DamagedStore{"FolderThatCannotBeWritten", true, true,
                     [](const std::string& data) {
                         writeTextFile(data + "/store.json", R"({"highScore": 9, "init": true, "DayNumber": 3})");
                         chmod((data + "/store.json").c_str(), 0644);
                         chmod(data.c_str(), 0755);
                     },
                     [](const std::string& data) {
                         EXPECT_EQ(readTextFile(data + "/store.json"),
                                   R"({"highScore": 9, "init": true, "DayNumber": 3})");
                         // Nothing else could be made there either.
                         EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
                     }}),
    CaseName());

}  // namespace
