// The loorush program drawing and sounding for real: main-menu frames written
// by the script's `shot` (headless and in a window of SDL's dummy video
// driver), and the window's sound on SDL's disk audio driver.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Scenario.h"
#include "ScopedEnv.h"
#include "eng_sdl/RgbaImage.h"

namespace {

using eng::sdl::Rgba;
using eng::sdl::RgbaImage;

const std::string kImages = std::string(LOORUSH_TEST_ASSET_DIR) + "/images/";

RgbaImage load(const std::string& path) {
    auto image = eng::sdl::readImage(path);
    EXPECT_TRUE(image.has_value()) << path;
    return image ? *image : RgbaImage(1, 1);
}

// The mean colour of the (2r+1)^2 pixels around (x, y), y from the top.
Rgba meanAround(const RgbaImage& image, int x, int y, int r) {
    int sum[3] = {0, 0, 0}, n = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const Rgba& p = image.at(x + dx, y + dy);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
            ++n;
        }
    }
    return {std::uint8_t(sum[0] / n), std::uint8_t(sum[1] / n), std::uint8_t(sum[2] / n), 255};
}

bool close(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The frame at (design x, design y), the design space being 1024 x 768 with y up.
Rgba atDesign(const RgbaImage& frame, double x, double y, int r = 0) {
    int px = int(x / 1024 * frame.width), py = frame.height - 1 - int(y / 768 * frame.height);
    return meanAround(frame, px, py, r);
}

// The main menu one second after launch, drawn through the script's `shot`.
std::optional<RgbaImage> menuShot(const std::string& window) {
    TempDir out;
    ScenarioOptions options;
    options.window = window;
    ScenarioResult r = runScenario("wait 1\nshot " + out.file("menu.png") + "\n", options);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return eng::sdl::readImage(out.file("menu.png"));
}

TEST(MenuShotTest, ShowsTheMenusPicturesWhereTheyStand) {
    auto frame = menuShot("1024x768");
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 1024);
    ASSERT_EQ(frame->height, 768);

    // Not blank: next to no black, and many colours.
    long black = 0;
    for (const Rgba& p : frame->pixels) black += p.r + p.g + p.b < 30;
    EXPECT_LT(black, long(frame->pixels.size() / 100));

    // The background shows as its file has it where nothing covers it (the
    // floor between the plant and the tub), one to one on this window.
    RgbaImage background = load(kImages + "mm_BG.png");
    for (auto [x, y] : {std::pair{560, 60}, std::pair{600, 20}, std::pair{1010, 760}}) {
        SCOPED_TRACE(testing::Message() << "background at " << x << ", " << y);
        EXPECT_TRUE(close(atDesign(*frame, x, y, 2), meanAround(background, x, 767 - y, 2), 6));
    }
    // The play button stands at (520, 280): its middle, which its swing does not move.
    RgbaImage play = load(kImages + "btnPlay1.png");
    EXPECT_TRUE(close(atDesign(*frame, 520, 280, 4), meanAround(play, play.width / 2, play.height / 2, 4), 24));
}

TEST(MenuShotTest, AWideWindowStretchesTheDesignSpace) {
    auto square = menuShot("1024x768");
    auto wide = menuShot("1280x720");
    ASSERT_TRUE(square && wide);
    ASSERT_EQ(wide->width, 1280);
    ASSERT_EQ(wide->height, 720);
    // Every design point shows the same thing on both windows, stretched, not
    // letterboxed or cropped. Edges of pictures land on slightly different
    // pixels, so most points, not all, must match.
    int points = 0, same = 0;
    for (int gx = 1; gx < 32; ++gx) {
        for (int gy = 1; gy < 24; ++gy) {
            double x = gx * 32.0, y = gy * 32.0;
            same += close(atDesign(*square, x, y, 1), atDesign(*wide, x, y, 1), 40);
            ++points;
        }
    }
    EXPECT_GT(same, points * 9 / 10) << same << " of " << points << " points match";
}

// loorush in a window of SDL's dummy video driver (a window with the software
// renderer and no display), its sound going to a file through SDL's disk audio driver.
class WindowedRunTest : public ::testing::Test {
protected:
    WindowedRunTest()
        : video_("SDL_VIDEODRIVER", "dummy"),
          audio_("SDL_AUDIODRIVER", "disk"),
          soundFile_("SDL_DISKAUDIOFILE", dir.file("sound.raw")) {}

    ProgramResult play(const std::string& script, std::vector<std::string> extra = {}) {
        writeTextFile(dir.file("play.txt"), script);
        std::vector<std::string> args = {"--script",       dir.file("play.txt"), "--data-dir",
                                         dir.file("data"), "--window",           "320x240"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runLoorush(args);
    }
    // The loudest 16-bit sample the sound device was given; nullopt when it never opened.
    std::optional<int> peak() const {
        std::ifstream in(dir.file("sound.raw"), std::ios::binary);
        if (!in) return std::nullopt;
        int loudest = 0;
        for (char bytes[2]; in.read(bytes, 2);) {
            auto s = std::int16_t(std::uint8_t(bytes[0]) | (std::uint8_t(bytes[1]) << 8));
            loudest = std::max(loudest, std::abs(int(s)));
        }
        return loudest;
    }

    TempDir dir;

private:
    ScopedEnv video_, audio_, soundFile_;
};

TEST_F(WindowedRunTest, ScriptDrivesTheWindowAndShotsHaveTheSurfacesSize) {
    ProgramResult r = play("wait 0.5\nshot " + dir.file("frame.png") + "\nwait 0.2\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    RgbaImage frame = load(dir.file("frame.png"));
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);
    RgbaImage background = load(kImages + "mm_BG.png");
    // The floor again, the background scaled to the small window.
    EXPECT_TRUE(close(atDesign(frame, 560, 60, 1), meanAround(background, 560, 767 - 60, 3), 24));
}

TEST_F(WindowedRunTest, TheMenuMusicIsHeard) {
    ProgramResult r = play("wait 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto loudest = peak();
    ASSERT_TRUE(loudest.has_value()) << "no sound device was opened";
    EXPECT_GT(*loudest, 1000);
}

TEST_F(WindowedRunTest, OpeningTheWindowIsNoTripToTheBackground) {
    ProgramResult r = play("wait 0.5\n", {"--audio-log", dir.file("audio.log")});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<std::string> lines = readLines(dir.file("audio.log"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(" music "), std::string::npos) << lines.front();
    for (const std::string& line : lines) EXPECT_EQ(line.find("pause-music"), std::string::npos) << line;
}

TEST_F(WindowedRunTest, MuteOpensNoSoundDevice) {
    ProgramResult r = play("wait 1\n", {"--mute"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(peak().value_or(0), 0);
}

// A sound server that takes connections and never answers them: a client's
// connection is queued and then waits for ever for the server's greeting.
class HungSoundServer {
public:
    explicit HungSoundServer(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 && path.size() < sizeof address.sun_path &&
                     ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 16) == 0;
    }
    ~HungSoundServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    HungSoundServer(const HungSoundServer&) = delete;
    HungSoundServer& operator=(const HungSoundServer&) = delete;
    bool listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

// The sound device is opened on a thread of its own and may never open; the
// run still ends when its script does, its logs and store whole. Waiting for
// the opening would hold the end until the sound library gives up (30 s),
// and then report that it could not connect.
TEST_F(WindowedRunTest, AHungSoundSystemHoldsUpNeitherTheGameNorItsEnd) {
    HungSoundServer server(dir.file("pulse.socket"));
    ASSERT_TRUE(server.listening()) << std::strerror(errno);
    ScopedEnv driver("SDL_AUDIODRIVER", "pulseaudio"), address("PULSE_SERVER", "unix:" + dir.file("pulse.socket"));
    ProgramResult r = play("wait 0.5\ndown 520 280\nup 520 280\nwait 0.5\n",
                           {"--audio-log", dir.file("audio.log"), "--trace", dir.file("trace.log")});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText, "");  // ended before the sound library gave up
    std::vector<std::string> sounds = readLines(dir.file("audio.log")), scenes = readLines(dir.file("trace.log"));
    ASSERT_FALSE(sounds.empty());
    EXPECT_NE(sounds.front().find(" music sound_MainMenu"), std::string::npos) << sounds.front();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_NE(scenes[0].find(" scene MainMenuScene"), std::string::npos) << scenes[0];
    EXPECT_NE(scenes[1].find(" scene Scene1Layer"), std::string::npos) << scenes[1];  // the tap played
    EXPECT_TRUE(std::filesystem::exists(dir.file("data/store.json")));
}

TEST_F(WindowedRunTest, QuitEndsTheRunAtOnceWithSuccess) {
    ProgramResult r = play("quit\nwait 600\n");
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
}

}  // namespace
