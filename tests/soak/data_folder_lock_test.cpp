// Two copies of the game on one data folder: the second says that the game
// is already running there and exits 1 before it reads or writes anything;
// the bot obeys the same lock. (A headless run and a bot on one folder once
// left "highScore" 0 after the bot scored 3.)
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "BotRun.h"
#include "Scenario.h"

using ::testing::HasSubstr;

namespace {

// A copy of loorush playing a very long script on `data` until it is ended.
class RunningGame {
public:
    RunningGame(const TempDir& dir, const std::string& data) {
        const std::string script = dir.file("long.txt");
        std::string hours;
        for (int i = 0; i < 300; ++i) hours += "wait 3600\n";  // a wait is at most an hour
        writeTextFile(script, hours);
        pid_ = fork();
        if (pid_ == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execl(LOORUSH_BINARY, LOORUSH_BINARY, "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningGame() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Waits until the game holds the folder's lock (a lock this process
    // cannot take) and has launched: the settings, saved last, are in the store.
    bool isPlaying(const std::string& data) const {
        for (int tries = 0; tries < 1000; ++tries) {
            int fd = open((data + "/loorush.lock").c_str(), O_RDONLY | O_CLOEXEC);
            bool held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (fd >= 0) close(fd);
            if (held && storeMembers(readTextFile(data + "/store.json")).count("key_sound")) return true;
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return false;  // it ended early
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    pid_t pid_ = -1;
};

TEST(DataFolderLockTest, SecondCopyAndTheBotStopBeforeTouchingAnything) {
    TempDir dir;
    const std::string data = dir.file("data");
    RunningGame first(dir, data);
    ASSERT_TRUE(first.isPlaying(data));
    const std::string store = readTextFile(data + "/store.json");
    ASSERT_NE(store, "");
    writeTextFile(dir.file("host.log"), "kept\n");
    writeTextFile(dir.file("second.txt"), "wait 1\n");

    ProgramResult second = runLoorush(
        {"--headless", "--script", dir.file("second.txt"), "--data-dir", data, "--host-log", dir.file("host.log")});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_THAT(second.stderrText, HasSubstr("the game is already running with the data folder " + data));
    EXPECT_EQ(readTextFile(dir.file("host.log")), "kept\n");  // not even emptied

    BotRunResult bot = runBot({"--policy", "perfect", "--stages", "3", "--data-dir", data});
    EXPECT_EQ(bot.exitCode, 1);
    EXPECT_THAT(bot.err, HasSubstr("the game is already running with the data folder " + data));
    EXPECT_EQ(readTextFile(data + "/store.json"), store);
}

TEST(DataFolderLockTest, FolderIsFreeOnceTheGameHasEnded) {
    TempDir dir;
    const std::string data = dir.file("data");
    {
        RunningGame killed(dir, data);  // even a killed game lets go
        ASSERT_TRUE(killed.isPlaying(data));
    }
    BotRunResult bot = runBot({"--policy", "perfect", "--stages", "3", "--data-dir", data});
    EXPECT_EQ(bot.exitCode, 0) << bot.err;
    EXPECT_EQ(storeMembers(readTextFile(data + "/store.json"))["highScore"], "0");  // no game over yet
    EXPECT_EQ(storeMembers(readTextFile(data + "/store.json"))["init"], "true");
}

}  // namespace
