// The loorush program in a window on a 1920 x 1080 desktop (Xvfb with a
// window manager), driven by real key presses: full screen keeps the 4:3
// picture with black bars, F11 switches full screen, Escape only leaves it,
// no other key does anything, and the window carries the game's name, class
// and icon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "Scenario.h"
#include "ScopedEnv.h"
#include "XServer.h"
#include "eng_sdl/RgbaImage.h"

extern char** environ;

namespace {

using eng::sdl::Rgba;
using eng::sdl::RgbaImage;
using ::testing::HasSubstr;

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
// The 1024 x 768 surface scaled to the screen's height: 1440 x 1080, 240 px bars.
constexpr int kPictureWidth = 1440, kBar = (kScreenWidth - kPictureWidth) / 2;

// Polls `done` until it holds, for at most thirty seconds (a machine busy
// with other builds can be slow to start a window or switch it).
bool eventually(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// The game playing in a window, as a player starts it, until the test ends.
class RunningGame {
public:
    explicit RunningGame(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {LOORUSH_BINARY, "--mute", "--data-dir", dir_.file("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, LOORUSH_BINARY, nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    }
    // Closed as the desktop closes it at log-out; killed if it does not end.
    ~RunningGame() {
        if (!running()) return;
        kill(pid_, SIGTERM);
        if (eventually([this] { return !running(); })) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool running() {
        if (pid_ <= 0) return false;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
        return pid_ > 0;
    }

private:
    TempDir dir_;
    pid_t pid_ = 0;
};

class DesktopWindowTest : public ::testing::Test {
protected:
    DesktopWindowTest() : display_("DISPLAY", server_.display()), video_("SDL_VIDEODRIVER", "x11") {}

    void SetUp() override { ASSERT_FALSE(server_.display().empty()) << "Xvfb with openbox did not start"; }

    static ProgramResult tool(const char* program, const std::vector<std::string>& args) {
        return runProgram(program, args);
    }

    // The game's window once it is shown, by its title.
    std::string findWindow() {
        std::string window;
        eventually([&] {
            ProgramResult r = tool("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", "^Loo Rush$"});
            std::istringstream(r.stdoutText) >> window;
            return !window.empty();
        });
        return window;
    }

    std::pair<int, int> size(const std::string& window) {
        ProgramResult r = tool("/usr/bin/xdotool", {"getwindowgeometry", "--shell", window});
        int width = 0, height = 0;
        std::istringstream lines(r.stdoutText);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
        }
        return {width, height};
    }

    bool fullScreen(const std::string& window) { return size(window) == std::pair{kScreenWidth, kScreenHeight}; }

    void press(const std::string& window, const std::string& key) {
        tool("/usr/bin/xdotool", {"windowactivate", "--sync", window});
        ProgramResult r = tool("/usr/bin/xdotool", {"key", key});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    }

    // The whole screen, as the player sees it.
    std::optional<RgbaImage> screen() {
        TempDir dir;
        ProgramResult r = tool("/usr/bin/ffmpeg", {"-loglevel", "error", "-f", "x11grab", "-video_size", "1920x1080",
                                                   "-i", server_.display(), "-frames:v", "1", dir.file("screen.png")});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        return eng::sdl::readImage(dir.file("screen.png"));
    }

    XServer server_{kScreenWidth, kScreenHeight, true};

private:
    ScopedEnv display_, video_;
};

bool black(Rgba p) { return p.r + p.g + p.b < 24; }

TEST_F(DesktopWindowTest, FullScreenKeepsTheFourToThreePictureBetweenBlackBars) {
    RunningGame game({"--fullscreen"});
    std::string window = findWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(eventually([&] { return fullScreen(window); })) << size(window).first << "x" << size(window).second;
    // Wait for the menu to be drawn at full-screen size: the picture's left
    // edge is not black (a frame of the window before it went full screen
    // leaves that place black).
    std::optional<RgbaImage> shot;
    ASSERT_TRUE(eventually([&] {
        shot = screen();
        return shot && !black(shot->at(kBar + 4, kScreenHeight / 2)) && !black(shot->at(kBar + 4, 4));
    }));
    ASSERT_EQ(shot->width, kScreenWidth);
    long barPixels = 0, blackBarPixels = 0, picturePixels = 0, blackPicturePixels = 0;
    for (int y = 0; y < kScreenHeight; y += 4) {
        for (int x = 0; x < kScreenWidth; x += 4) {
            const bool inBar = x < kBar - 1 || x > kBar + kPictureWidth;
            const bool inPicture = x > kBar + 1 && x < kBar + kPictureWidth - 2;
            if (inBar) ++barPixels, blackBarPixels += black(shot->at(x, y));
            if (inPicture) ++picturePixels, blackPicturePixels += black(shot->at(x, y));
        }
    }
    EXPECT_EQ(blackBarPixels, barPixels) << "the bars beside the picture are black";
    EXPECT_LT(blackPicturePixels, picturePixels / 100) << "the picture fills the height between them";
}

// Full screen draws the pictures 1.41 times their size: the double-size set
// then, and the single-size one again in the 1024 x 768 window.
TEST_F(DesktopWindowTest, FullScreenTakesTheDoubleSizePicturesAndTheWindowTheSingleOnes) {
    TempDir dir;
    const std::string log = dir.file("game.log");
    RunningGame game({"--log", log});
    std::string window = findWindow();
    ASSERT_FALSE(window.empty());
    auto logged = [&](const std::string& line) {
        return eventually([&] { return readTextFile(log).find(line) != std::string::npos; });
    };
    press(window, "F11");
    ASSERT_TRUE(eventually([&] { return fullScreen(window); }));
    EXPECT_TRUE(logged("pictures: the double-size set, drawn 1.41 times their size")) << readTextFile(log);
    press(window, "Escape");
    ASSERT_TRUE(eventually([&] { return !fullScreen(window); }));
    EXPECT_TRUE(logged("pictures: the single-size set, drawn 1.00 times their size")) << readTextFile(log);
}

// Each key, then whether the window is full screen afterwards. A key that
// must do nothing is followed by one that does, so a wrong change shows.
struct KeyStep {
    const char* key;
    bool fullScreenAfter;
};

TEST_F(DesktopWindowTest, F11SwitchesFullScreenAndEscapeOnlyLeavesIt) {
    RunningGame game({});
    std::string window = findWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(eventually([&] { return size(window) == std::pair{1024, 768}; }));
    const KeyStep steps[] = {{"Escape", false}, {"F11", true},     {"F11", false}, {"F11", true},
                             {"Escape", false}, {"Escape", false}, {"F11", true},  {"Escape", false}};
    for (const KeyStep& step : steps) {
        SCOPED_TRACE(step.key);
        press(window, step.key);
        EXPECT_TRUE(eventually([&] { return fullScreen(window) == step.fullScreenAfter; }));
        EXPECT_TRUE(game.running()) << "the game quit";
    }
    EXPECT_EQ(size(window), (std::pair{1024, 768}));
}

TEST_F(DesktopWindowTest, NoOtherKeyDoesAnything) {
    RunningGame game({"--fullscreen"});
    std::string window = findWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(eventually([&] { return fullScreen(window); }));
    for (const char* key : {"q", "Return", "space", "BackSpace", "Delete", "F1", "F4", "F10", "F12", "ctrl+q", "ctrl+w",
                            "ctrl+c", "alt+Return", "Tab", "Left", "Up"}) {
        SCOPED_TRACE(key);
        press(window, key);
        // F11 still takes it out of full screen only if nothing else changed it.
        press(window, "F11");
        EXPECT_TRUE(eventually([&] { return !fullScreen(window); }));
        press(window, "F11");
        EXPECT_TRUE(eventually([&] { return fullScreen(window); }));
        EXPECT_TRUE(game.running()) << "the game quit";
    }
}

TEST_F(DesktopWindowTest, WindowHasTheGamesNameClassAndIcon) {
    RunningGame game({});
    std::string window = findWindow();
    ASSERT_FALSE(window.empty());
    ProgramResult props = tool("/usr/bin/xprop", {"-id", window, "WM_NAME", "WM_CLASS", "_NET_WM_ICON"});
    ASSERT_EQ(props.exitCode, 0) << props.stderrText;
    EXPECT_THAT(props.stdoutText, HasSubstr("WM_NAME(STRING) = \"Loo Rush\""));
    EXPECT_THAT(props.stdoutText, HasSubstr("WM_CLASS(STRING) = \"" LOORUSH_APP_ID "\""));
    EXPECT_THAT(props.stdoutText, HasSubstr("_NET_WM_ICON(CARDINAL) = \tIcon (128 x 128):"));
}

}  // namespace
