// A writer killed (SIGKILL) at random moments while it saves the store again
// and again never leaves a broken file behind: after every kill the file is a
// whole store of one generation, no older than the last one seen, beside a
// whole backup of no newer generation; the next process loads it without
// finding damage, and no half-saved temporary piles up.
#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "Scenario.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

constexpr int kKeys = 24;
constexpr int kKills = 200;
constexpr int kLongestWaitMicros = 5000;
constexpr int kExitDamageFound = 3;
constexpr int kExitNotSaved = 4;

// Every key holds the generation, so a file mixed from two saves shows. The
// first save done is reported on `saved`, so that the kill falls among saves.
[[noreturn]] void saveForever(const std::string& path, int saved) {
    eng::setLogSink({});
    auto& store = eng::UserDefault::instance();
    store.setFilePath(path);
    if (!store.quarantinedFile().empty()) _exit(kExitDamageFound);
    for (int generation = store.getIntegerForKey("generation") + 1;; ++generation) {
        store.setIntegerForKey("generation", generation);
        for (int k = 0; k < kKeys; ++k) store.setIntegerForKey("key" + std::to_string(k), generation);
        store.setBoolForKey("odd", generation % 2 == 1);
        if (!store.flush()) _exit(kExitNotSaved);
        if (saved >= 0) {
            if (write(saved, "s", 1) != 1) _exit(kExitNotSaved);
            close(saved);
            saved = -1;
        }
    }
}

// The generation of a whole store file, or what is wrong with it.
struct Reading {
    int generation = 0;
    std::string problem;
};

Reading readStore(const std::string& path) {
    json_error_t error;
    std::unique_ptr<json_t, decltype(&json_decref)> root(json_load_file(path.c_str(), 0, &error), &json_decref);
    if (!root) return {0, std::string("not a whole JSON file: ") + error.text};
    if (!json_is_object(root.get()) || json_object_size(root.get()) != kKeys + 2) {
        return {0, "not an object of " + std::to_string(kKeys + 2) + " members"};
    }
    json_t* generation = json_object_get(root.get(), "generation");
    if (!json_is_integer(generation)) return {0, "no generation"};
    int g = int(json_integer_value(generation));
    for (int k = 0; k < kKeys; ++k) {
        json_t* value = json_object_get(root.get(), ("key" + std::to_string(k)).c_str());
        if (!json_is_integer(value) || json_integer_value(value) != g) {
            return {g, "key" + std::to_string(k) + " is not of generation " + std::to_string(g)};
        }
    }
    if (!json_is_boolean(json_object_get(root.get(), "odd")) ||
        json_is_true(json_object_get(root.get(), "odd")) != (g % 2 == 1)) {
        return {g, "odd is not of generation " + std::to_string(g)};
    }
    return {g, ""};
}

TEST(CrashStoreTest, KilledWhileSavingTheFileIsAlwaysOneWholeGeneration) {
    TempDir dir;
    const std::string path = dir.file("store.json");
    std::mt19937 rng(20261231);
    std::uniform_int_distribution<int> wait(0, kLongestWaitMicros);
    int lastSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(pipeEnds[0]);
            saveForever(path, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char report = 0;
        bool saved = read(pipeEnds[0], &report, 1) == 1;
        close(pipeEnds[0]);
        if (saved) std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status)
                                         << " after " << kill << " kills (3: damage found, 4: not saved)";

        Reading r = readStore(path);
        ASSERT_EQ(r.problem, "") << "after kill " << kill << ":\n" << readTextFile(path);
        // Each writer saved at least once before it was killed.
        ASSERT_GT(r.generation, lastSeen) << "after kill " << kill;
        lastSeen = r.generation;
        // The backup is a whole generation too, never a newer one.
        if (std::filesystem::exists(path + ".bak")) {
            Reading backup = readStore(path + ".bak");
            ASSERT_EQ(backup.problem, "") << "backup after kill " << kill;
            ASSERT_LE(backup.generation, r.generation) << "after kill " << kill;
        }
    }
    // Opening the store again clears what the last kill left half-saved; no
    // damaged file was ever found and moved aside.
    eng::setLogSink({});
    eng::UserDefault::instance().setFilePath(path);
    EXPECT_EQ(eng::UserDefault::instance().getIntegerForKey("generation"), lastSeen);
    eng::UserDefault::instance().setFilePath("");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"store.json", "store.json.bak"}));
}

// Only the store's own unfinished saves go; anything else in the folder stays.
TEST(CrashStoreTest, OpeningRemovesUnfinishedSavesAndNothingElse) {
    TempDir dir;
    const std::string path = dir.file("store.json");
    writeTextFile(path, "{\"highScore\": 6}");
    for (const char* name : {"store.json.tmp-a1B2c3", "store.json.tmp-zzzzzz", "store.json.bak.tmp"})
        writeTextFile(dir.file(name), "{\"hi");
    const std::vector<std::string> kept = {"other.json.tmp-a1B2c3", "store.json", "store.json.damaged-1",
                                           "store.json.tmp-long-name", "store.json.tmp-x"};
    for (const std::string& name : kept) {
        if (name != "store.json") writeTextFile(dir.file(name), "keep");
    }
    std::filesystem::create_directory(dir.file("store.json.tmp-folder"));

    eng::setLogSink({});
    eng::UserDefault::instance().setFilePath(path);
    EXPECT_EQ(eng::UserDefault::instance().getIntegerForKey("highScore"), 6);
    eng::UserDefault::instance().setFilePath("");

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back("store.json.tmp-folder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

}  // namespace
