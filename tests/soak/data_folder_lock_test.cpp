// Two copies of the game on one data folder: the second says that the game
// is already running there and exits 1 before it reads or writes anything;
// the bot obeys the same lock. A running copy checks its lock before each
// save: deleted, it is taken again; taken by another, the copy stops saving. (A headless run and a bot on one folder
// once left "highScore" 0 after the bot scored 3.)
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "BotRun.h"
#include "Scenario.h"

using ::testing::HasSubstr;

namespace {

// A copy of loorush playing a very long script on `data` until it is ended;
// `toggling`, it switches the sound on and off every ten seconds of game
// time (each switch saves), else it only waits. Its standard error goes to `err`.
class RunningGame {
public:
    RunningGame(const TempDir& dir, const std::string& data, bool toggling = false,
                const std::string& err = "/dev/null") {
        const std::string script = dir.file("long.txt");
        std::string text = toggling ? "wait 0.5\n" : "";
        for (int i = 0; i < 20000; ++i) text += toggling ? "down 850 680\nup 850 680\nwait 10\n" : "wait 3600\n";
        writeTextFile(script, text);
        pid_ = fork();
        if (pid_ == 0) {
            int null = open("/dev/null", O_RDWR);
            int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(null, STDOUT_FILENO);
            dup2(errFile, STDERR_FILENO);
            execl(LOORUSH_BINARY, LOORUSH_BINARY, "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningGame() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // Ends it as the desktop does at log-out; its exit status (-1 when a signal killed it).
    int stop() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// Whether some process holds the lock file at `path`.
bool held(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool locked = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0) close(fd);
    return locked;
}

// Polls `done` for up to a minute: a loaded machine may take its time.
bool eventually(const std::function<bool()>& done) {
    for (int tries = 0; tries < 3000; ++tries) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

TEST(DataFolderLockTest, RunningCopyTakesItsLockAgainBeforeItsNextSave) {
    TempDir dir;
    const std::string data = dir.file("data"), lock = data + "/loorush.lock";
    RunningGame game(dir, data, true);
    ASSERT_TRUE(game.isPlaying(data));
    writeTextFile(dir.file("second.txt"), "wait 1\n");
    // The folder goes in one step (the game may be writing in it meanwhile); TempDir removes it later.
    const auto removeFolder = [&] { std::filesystem::rename(data, dir.file("gone")); };
    for (const auto& lose : std::vector<std::function<void()>>{[&] { std::filesystem::remove(lock); }, removeFolder}) {
        lose();
        ASSERT_TRUE(eventually([&] { return held(lock) && std::filesystem::exists(data + "/store.json"); }));
        ProgramResult second = runLoorush({"--headless", "--script", dir.file("second.txt"), "--data-dir", data});
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_THAT(second.stderrText, HasSubstr("the game is already running with the data folder " + data));
    }
}

TEST(DataFolderLockTest, RunningCopyWhoseLockAnotherTookPlaysOnWithoutSaving) {
    TempDir dir;
    const std::string data = dir.file("data"), lock = data + "/loorush.lock", err = dir.file("err.txt");
    RunningGame game(dir, data, true, err);
    ASSERT_TRUE(game.isPlaying(data));
    // The other copy's lock, taken on a file beside it and renamed into place in one step.
    const int other = open((lock + ".other").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(rename((lock + ".other").c_str(), lock.c_str()), 0);
    const std::string said = "another copy of the game took the data folder " + data;
    ASSERT_TRUE(eventually([&] { return readTextFile(err).find(said) != std::string::npos; })) << readTextFile(err);
    const std::string store = readTextFile(data + "/store.json");
    EXPECT_EQ(game.stop(), 128 + SIGTERM);  // its end saves nothing either
    EXPECT_EQ(readTextFile(data + "/store.json"), store);
    const std::string text = readTextFile(err);
    EXPECT_EQ(text.find(said), text.rfind(said)) << text;  // said once
    close(other);
}

}  // namespace
