// A game kept open, in a real window under Xvfb with openbox: the window
// manager's close (Alt+F4, wmctrl -c) and Exit -> Yes leave it running (the
// last asks the grown-ups' gate), and SIGTERM still ends it at once, saved,
// with status 143. Without --keep-open each of them ends the game with 0.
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

// Picks the branch of the switch in the test body, and with it the log line a kept-open game is
// recognised by: both window-manager ways share one line, ExitYes has its own.
enum class Close { AltF4, Wmctrl, ExitYes };

// `keepOpen` adds --keep-open to the arguments and also turns round what the test waits for: a log
// line when true, the end of the process when false.
struct KeepOpenCase {
    const char* name;
    bool keepOpen;
    Close how;
};

class KeepOpenTest : public ::testing::TestWithParam<KeepOpenCase> {
protected:
    // The path does not exist, so a game started under this fixture finds no session bus to talk
    // to.
    KeepOpenTest() : bus_("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent") {}

    bool logHas(const std::string& text) const {
        return readTextFile(dir_.file("log.txt")).find(text) != std::string::npos;
    }
    bool hostLogHas(const std::string& text) const {
        return readTextFile(dir_.file("host.txt")).find(text) != std::string::npos;
    }
    // Does `act` until `done` holds or the game ends, waiting up to a second after each try.
    static bool tryUntil(StartedProgram& game, const std::function<void()>& act, const std::function<bool()>& done) {
        // `act` may run several times, since input sent too early can be lost, so it must bear
        // repeating. True also comes back when the game ended without `done` holding; a caller
        // that cares has to check `done` again afterwards.
        return eventually([&] {
            act();
            for (int i = 0; i < 50 && !done() && !game.ended(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return done() || game.ended();
        });
    }
    // A click at a point of the 1024 x 768 window (y down, as X counts).
    static void click(const std::string& window, int x, int y) {
        // The click lands wherever the pointer is, so the move has to come first.
        runProgram("/usr/bin/xdotool", {"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
        runProgram("/usr/bin/xdotool", {"click", "1"});
    }

    TempDir dir_;

private:
    ScopedEnv bus_;
};

TEST_P(KeepOpenTest, OnlyASignalEndsAGameKeptOpen) {
    const KeepOpenCase& c = GetParam();
    XServer server(1024, 768, true);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    // Both variables must be set before the game starts, as a process gets its environment at
    // launch. Naming x11 keeps SDL from choosing another video driver.
    ScopedEnv display("DISPLAY", server.display());
    ScopedEnv video("SDL_VIDEODRIVER", "x11");

    std::vector<std::string> args = {"--mute",
                                     "--data-dir",
                                     dir_.file("data"),
                                     "--log",
                                     dir_.file("log.txt"),
                                     "--trace",
                                     dir_.file("trace.txt"),
                                     "--host-log",
                                     dir_.file("host.txt")};
    if (c.keepOpen) args.push_back("--keep-open");
    StartedProgram game(args);
    ASSERT_TRUE(game.started());
    std::string window;
    // The window appears some time after the start. A game that has already ended stops the wait
    // too, so the next assertion can show its log instead of a bare timeout.
    ASSERT_TRUE(eventually([&] {
        window = runProgram("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", "^Loo Rush$"}).stdoutText;
        return !window.empty() || game.ended();
    }));
    ASSERT_FALSE(game.ended()) << readTextFile(dir_.file("log.txt"));
    // The search prints one window id per line. Reading a single word keeps the first and drops
    // the newline: "4194305\n" becomes "4194305". The stream holds its own copy, so reading back
    // into the same string works.
    std::istringstream(window) >> window;
    ASSERT_TRUE(eventually(
        [&] { return readTextFile(dir_.file("trace.txt")).find("scene MainMenuScene") != std::string::npos; }));

    // What a kept-open game shows for each way of closing it.
    const std::string keptOpenSign = c.how == Close::ExitYes ? "Grown-ups' gate asks: " : "asked to close: ignored";
    // A game that merely goes on running proves nothing, as the request may never have reached it;
    // the log line shows that it arrived and was turned down.
    auto done = [&] { return c.keepOpen ? logHas(keptOpenSign) : game.ended(); };
    switch (c.how) {
        case Close::AltF4:
            ASSERT_TRUE(tryUntil(
                game,
                [&] {
                    // Keys go to the window with the focus, so --sync waits until the game's
                    // window is the active one.
                    runProgram("/usr/bin/xdotool", {"windowactivate", "--sync", window});
                    runProgram("/usr/bin/xdotool", {"key", "alt+F4"});
                },
                done));
            break;
        case Close::Wmctrl:
            ASSERT_TRUE(tryUntil(
                game,
                [&] {
                    // With -i the window is given by its id and not by its title.
                    runProgram("/usr/bin/wmctrl", {"-i", "-c", window});
                },
                done));
            break;
        case Close::ExitYes:
            // The menu's points count y upwards and X counts it downwards, so 125 becomes 768 -
            // 125 = 643. The host log entry shows that Exit was taken; only then is Yes clicked,
            // at 768 - 230 = 538.
            ASSERT_TRUE(tryUntil(
                game, [&] { click(window, 170, 768 - 125); }, [&] { return hostLogHas("showAdMobInterstitial"); }));
            ASSERT_TRUE(tryUntil(
                game, [&] { click(window, 410, 768 - 230); }, done));
            break;
    }
    // Catches a kept-open game that ended without its log line, which tryUntil lets through.
    ASSERT_TRUE(done()) << readTextFile(dir_.file("log.txt"));

    if (c.keepOpen) {
        EXPECT_FALSE(game.ended()) << "a game kept open went on running";
        game.signal(SIGTERM);
        ASSERT_TRUE(eventually([&] { return game.ended(); }));
        // A shell's way of reporting a signal: 128 + 15 = 143. The log is read only after the end,
        // so its last line is final.
        EXPECT_EQ(game.exitStatus(), std::optional(128 + SIGTERM));
        const std::vector<std::string> lines = readLines(dir_.file("log.txt"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "stopped by SIGTERM");
    } else {
        EXPECT_EQ(game.exitStatus(), std::optional(0));
    }
    // Checked for both outcomes; by now the process has ended either way, so the store is no
    // longer being written.
    const auto store = storeMembers(readTextFile(dir_.file("data/store.json")));
    EXPECT_THAT(store, Contains(std::pair<const std::string, std::string>("FIRST_RUN", "true")));
}

// Every way runs with and without --keep-open. The runs without it show that the same input really
// does close a game.
INSTANTIATE_TEST_SUITE_P(Ways, KeepOpenTest,
                         ::testing::Values(KeepOpenCase{"AltF4", false, Close::AltF4},
                                           KeepOpenCase{"Wmctrl", false, Close::Wmctrl},
                                           KeepOpenCase{"ExitYes", false, Close::ExitYes},
                                           KeepOpenCase{"KeptOpenAltF4", true, Close::AltF4},
                                           KeepOpenCase{"KeptOpenWmctrl", true, Close::Wmctrl},
                                           KeepOpenCase{"KeptOpenExitYes", true, Close::ExitYes}),
                         CaseName());

}  // namespace
