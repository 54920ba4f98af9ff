#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileSizeLimit.h"
#include "Program.h"
#include "Scenario.h"
#include "ScopedEnv.h"
#include "ScriptPlayer.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = loorushMain(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(ProgramTest, HelpGoesToStandardOutput) {
    Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_THAT(r.out, StartsWith("Usage: loorush"));
    EXPECT_EQ(r.err, "");
}

TEST(ProgramTest, VersionIsOneLine) {
    Outcome r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("loorush ") + LOORUSH_VERSION + "\n");
}

TEST(ProgramTest, BadArgumentExitsTwoAndPointsToHelp) {
    Outcome r = run({"--window", "0x5", "--headless", "--script", "s"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, StartsWith("loorush: --window: '0x5' is not WIDTHxHEIGHT"));
    EXPECT_THAT(r.err, HasSubstr("Try 'loorush --help'"));
    EXPECT_EQ(r.out, "");
}

TEST(ProgramTest, BadScriptLineExitsTwoBeforeTheGameStarts) {
    TempDir folder;
    writeTextFile(folder.file("play.txt"), "wait 1\nhop\n");
    Outcome r = run({"--headless", "--script", folder.file("play.txt"), "--data-dir", folder.file("data")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, folder.file("play.txt") + ":2: unknown command 'hop'\n");
    EXPECT_EQ(readTextFile(folder.file("data/store.json")), "");  // nothing ran, nothing was stored
}

// A script that cannot be read, or is endless, is an error naming it (a
// folder once ran as an empty script, /dev/zero ran out of memory).
TEST(ProgramTest, ScriptThatCannotBeReadExitsTwo) {
    TempDir folder;
    const std::string large = folder.file("large.txt"), many = folder.file("many.txt");
    writeTextFile(large, "wait 1\n");
    std::filesystem::resize_file(large, ScriptPlayer::kLargestScript + 1);
    // Tiny lines within the size limit: each command held costs more than its text.
    std::string lines;
    for (std::size_t i = 0; i <= ScriptPlayer::kMostCommands; ++i) lines += "quit\n";
    writeTextFile(many, lines);
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/play.txt", "/nonexistent/play.txt: cannot read the script (No such file or directory)\n"},
        {folder.path(), folder.path() + ": cannot read the script (it is a folder)\n"},
        {"/dev/zero", "/dev/zero: the script is larger than 64 MiB\n"},
        {large, large + ": the script is larger than 64 MiB\n"},
        {many, many + ":1000001: the script has more than 1000000 commands\n"},
    };
    for (const auto& [script, said] : cases) {
        Outcome r = run({"--headless", "--script", script, "--data-dir", folder.file("data")});
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_EQ(r.err, said);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("data")));  // nothing ran
}

// A save that the disk refuses fails the run, as a failed log does (it once ended in exit 0).
TEST(ProgramTest, SaveThatCannotBeWrittenFailsTheRun) {
    TempDir folder;
    const std::string script = folder.file("play.txt");
    writeTextFile(script, "wait 0.1\n");
    // No file may grow past 100 bytes: the first save, some 400, fails half-way.
    Outcome r = underFileSizeLimit(100, [&] {
        return run({"--headless", "--script", script, "--data-dir", folder.file("data")});
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("loorush: the game's last changes could not be saved"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("data/store.json")));
}

// A shipped picture that cannot be decoded is drawn as nothing, and the run
// that met it ends as a failure naming the file (it once ended 0).
TEST(ProgramTest, DamagedPictureFailsTheRunNamingIt) {
    namespace fs = std::filesystem;
    TempDir folder;
    const fs::path assets = folder.file("assets");
    for (const char* kind : {"images", "sounds"}) {
        fs::create_directories(assets / kind);
        for (const auto& entry : fs::directory_iterator(fs::path(LOORUSH_TEST_ASSET_DIR) / kind)) {
            // The files, and the languages' folders of pictures whole.
            fs::create_symlink(entry.path(), assets / kind / entry.path().filename());
        }
    }
    // The menu's background cut after its header: the size reads, the pixels do not.
    std::string picture;
    {
        std::ifstream in(fs::path(LOORUSH_TEST_ASSET_DIR) / "images/mm_BG.png", std::ios::binary);
        picture.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(assets / "images/mm_BG.png");
    writeTextFile((assets / "images/mm_BG.png").string(), picture.substr(0, 200));
    const std::string script = folder.file("play.txt");
    writeTextFile(script, "wait 0.1\nshot " + folder.file("menu.png") + "\n");
    ScopedEnv assetFolder("LOORUSH_ASSETS", assets.string());
    Outcome r = run({"--headless", "--script", script, "--data-dir", folder.file("data")});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("images/mm_BG.png is damaged and could not be shown or played"));
}

// A log or shot over the saved game's files or the script is refused before
// anything is opened (--host-log DIR/store.json once emptied the store).
TEST(ProgramTest, OutputOverTheStoreOrTheScriptIsRefused) {
    TempDir folder;
    const std::string data = folder.file("data"), store = data + "/store.json", script = folder.file("play.txt");
    const std::string out = folder.file("out.txt");
    std::filesystem::create_directory(data);
    writeTextFile(store, "{\"highScore\": 4}");
    std::filesystem::create_symlink(store, folder.file("link.log"));
    struct Case {
        std::vector<std::string> output;
        std::string shot;  // a shot line's file instead
        std::string said;
    };
    const Case cases[] = {
        {{"--host-log", store}, "", "--host-log " + store + " is the saved game's store"},
        {{"--log", data + "/./../data/store.json"}, "", "is the saved game's store"},
        {{"--audio-log", folder.file("link.log")}, "", "is the saved game's store"},
        {{"--trace", data + "/store.json.bak"}, "", "is the saved game's backup"},
        {{"--log", data + "/loorush.lock"}, "", "is the data folder's lock file"},
        {{"--host-log", script}, "", "--host-log " + script + " is the script"},
        {{"--log", out, "--trace", out}, "", "--log " + out + " is also --trace's file"},
        {{"--host-log", out, "--log", folder.path() + "/./out.txt"}, "", "is also --host-log's file"},
        {{"--audio-log", out}, out, script + ":2: shot " + out + " is also --audio-log's file"},
        {{}, store, script + ":2: shot " + store + " is the saved game's store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        writeTextFile(script, "wait 0.1\n" + (c.shot.empty() ? "" : "shot " + c.shot + "\n"));
        std::vector<std::string> args = {"--headless", "--script", script, "--data-dir", data};
        args.insert(args.end(), c.output.begin(), c.output.end());
        Outcome r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, HasSubstr(c.said));
        EXPECT_EQ(readTextFile(store), "{\"highScore\": 4}");
        EXPECT_FALSE(std::filesystem::exists(data + "/loorush.lock"));  // nothing was opened
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_EQ(readTextFile(script), "wait 0.1\nshot " + store + "\n");
    // A device takes any number of writers.
    writeTextFile(script, "wait 0.1\n");
    EXPECT_EQ(run({"--headless", "--script", script, "--data-dir", data, "--log", "/dev/null", "--trace", "/dev/null"})
                  .status,
              0);
}

}  // namespace
