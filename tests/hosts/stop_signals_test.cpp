// SIGINT, SIGTERM and SIGHUP end the loorush program cleanly, headless and in
// a window under Xvfb: the store saved whole, the log's last line "stopped
// by" the signal and whole, exit status 128 + the signal's number. Closing
// the window (Alt+F4 through openbox) is no signal: the run ends with 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "CaseName.h"
#include "Scenario.h"
#include "ScopedEnv.h"
#include "StartedProgram.h"
#include "XServer.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A script far longer than any test: the run ends only by the signal.
std::string endlessScript(const TempDir& dir) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "wait 3600\n";
    writeTextFile(dir.file("endless.txt"), text);
    return dir.file("endless.txt");
}

struct StopCase {
    const char* name;
    bool windowed;
    int signal;  // 0: the window is closed instead
    int expectedStatus;
    const char* lastLine;  // of the log; nullptr: no "stopped by" line at all
};

class StopSignalTest : public ::testing::TestWithParam<StopCase> {
protected:
    StopSignalTest() : bus_("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent") {}
    TempDir dir_;

private:
    ScopedEnv bus_;
};

TEST_P(StopSignalTest, EndsCleanlyWithItsStatus) {
    const StopCase& c = GetParam();
    std::optional<XServer> server;
    if (c.windowed) server.emplace(1024, 768, c.signal == 0);
    ScopedEnv display("DISPLAY", server ? std::optional(server->display()) : std::nullopt);
    ScopedEnv video("SDL_VIDEODRIVER", server ? std::optional<std::string>("x11") : std::nullopt);
    if (server) {
        ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
    }

    std::vector<std::string> args = {"--mute",  "--data-dir",          dir_.file("data"), "--log", dir_.file("log.txt"),
                                     "--trace", dir_.file("trace.txt")};
    if (!c.windowed) args.insert(args.end(), {"--headless", "--script", endlessScript(dir_)});
    StartedProgram game(args);
    ASSERT_TRUE(game.started());
    // Up and playing: the menu is on (a window's once it is shown).
    ASSERT_TRUE(eventually([&] {
        return readTextFile(dir_.file("trace.txt")).find("scene MainMenuScene") != std::string::npos || game.ended();
    }));
    ASSERT_FALSE(game.ended()) << readTextFile(dir_.file("log.txt"));
    if (c.signal) {
        game.signal(c.signal);
    } else {
        std::string window;
        ASSERT_TRUE(eventually([&] {
            window = runProgram("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", "^Loo Rush$"}).stdoutText;
            return !window.empty();
        }));
        std::istringstream(window) >> window;
        // A key press can reach the window before the window manager has given it the focus: press again.
        ASSERT_TRUE(eventually([&] {
            runProgram("/usr/bin/xdotool", {"windowactivate", "--sync", window});
            runProgram("/usr/bin/xdotool", {"key", "alt+F4"});
            for (int i = 0; i < 50 && !game.ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return game.ended();
        }));
    }
    ASSERT_TRUE(eventually([&] { return game.ended(); }));

    EXPECT_EQ(game.exitStatus(), std::optional(c.expectedStatus));
    const std::string log = readTextFile(dir_.file("log.txt"));
    const std::vector<std::string> lines = readLines(dir_.file("log.txt"));
    if (c.lastLine) {
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(log.back(), '\n');
        EXPECT_EQ(lines.back(), c.lastLine) << log;
    } else {
        EXPECT_THAT(log, Not(HasSubstr("stopped by")));
    }
    const auto store = storeMembers(readTextFile(dir_.file("data/store.json")));
    EXPECT_THAT(store, Contains(std::pair<const std::string, std::string>("FIRST_RUN", "true")));
}

INSTANTIATE_TEST_SUITE_P(Runs, StopSignalTest,
                         ::testing::Values(StopCase{"HeadlessSIGINT", false, SIGINT, 130, "stopped by SIGINT"},
                                           StopCase{"HeadlessSIGTERM", false, SIGTERM, 143, "stopped by SIGTERM"},
                                           StopCase{"HeadlessSIGHUP", false, SIGHUP, 129, "stopped by SIGHUP"},
                                           StopCase{"WindowSIGINT", true, SIGINT, 130, "stopped by SIGINT"},
                                           StopCase{"WindowSIGTERM", true, SIGTERM, 143, "stopped by SIGTERM"},
                                           StopCase{"WindowSIGHUP", true, SIGHUP, 129, "stopped by SIGHUP"},
                                           StopCase{"WindowClosed", true, 0, 0, nullptr}),
                         CaseName());

}  // namespace
