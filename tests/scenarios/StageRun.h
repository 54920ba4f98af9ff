#pragma once
// Building blocks for scenario scripts that reach a given stage through the
// result layer's random draw: a script writer that counts frames, the draw
// that a second gives, and the size of a picture of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/TextureCache.h"
#include "round/Rand48.h"
#include "stages/ResultLayer.h"
#include "stages/StageLayer.h"

namespace stagerun {

constexpr int kFps = 60;
constexpr eng::Vec2 kPlayButton{520, 280};
constexpr eng::Vec2 kNextButton{815, 640};
constexpr int framesOf(float seconds) { return int(seconds * kFps + 0.5f); }
constexpr int kIntroFrames = 96;  // the fly-through; the timer starts on its last frame
constexpr int kTickFrames = framesOf(StageLayer::kTickInterval);
// From a stage's first frame to its time-out, on the tick after the last.
constexpr int kTimeOutFrames = kIntroFrames + (StageLayer::kTicks + 1) * kTickFrames;
constexpr int kWinToEndScene = framesOf(StageLayer::kEndDelay);
constexpr int kResultToNextStage = framesOf(ResultLayer::kNextStageDelay);  // after a success

// A script whose frames are counted as it is written. A touch command lands
// in the frame after the ones written so far.
class Script {
public:
    int frames() const { return frames_; }
    const std::string& text() const { return text_; }

    void wait(int frames) {
        if (frames <= 0) return;
        text_ += "wait " + seconds(frames) + "\n";
        frames_ += frames;
    }
    void waitUntil(int frame) { wait(frame - frames_); }
    // Down and up in the next frame, as a quick tap; that frame is stepped.
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
        wait(1);
    }
    // One half of a touch, for the next frame (a wait steps it).
    void down(eng::Vec2 p) { text_ += "down " + point(p) + "\n"; }
    void up(eng::Vec2 p) { text_ += "up " + point(p) + "\n"; }
    // One touch from `from` to `to` over the next `frames` frames, a move on each.
    void drag(eng::Vec2 from, eng::Vec2 to, int frames) {
        text_ += "drag " + point(from) + " " + point(to) + " " + seconds(frames) + "\n";
        frames_ += frames;
    }
    // A picture of this frame, as it stands when the script gets here.
    void shot(const std::string& file) { text_ += "shot " + file + "\n"; }

private:
    static std::string number(double v) {
        std::ostringstream s;
        s.precision(10);
        s << v;
        return s.str();
    }
    static std::string seconds(int frames) { return number(double(frames) / kFps); }
    static std::string point(eng::Vec2 p) { return number(p.x) + " " + number(p.y); }

    std::string text_;
    int frames_ = 0;
};

// The first frame at or after `frame` that lies `phase` frames into a second.
// A draw made there is seeded with the same second even if the game's own
// timing moves it by a few frames.
inline int atPhase(int frame, int phase = kFps / 2) { return frame + ((phase - frame % kFps) % kFps + kFps) % kFps; }
inline bool wellInsideASecond(int frame) { return frame % kFps >= 10 && frame % kFps <= kFps - 10; }
inline long secondOf(long clockStart, int frame) { return clockStart + frame / kFps; }

// The number 1..8 the result layer draws in this second, never `last`.
inline int drawnIn(long second, int last) {
    Rand48 draws(second);
    int n = int(draws.next() % 8) + 1;
    while (n == last) n = int(draws.next() % 8) + 1;
    return n;
}

// The draw depends on the seed's four lowest bits only (the generator's low
// bits come from the low bits of its state, and the seed fixes the rest of those),
// so the draws repeat every 16 seconds: 16 clock starts try every draw.
constexpr int kDrawPeriod = 16;

// The first of `count` clock starts (whole seconds, from 1700000000 on) that
// `fits`; more than one period only when something else is drawn as well.
template <class Fits>
std::optional<long> firstClock(Fits fits, long count = kDrawPeriod) {
    for (long start = 1700000000; start < 1700000000 + count; ++start) {
        if (fits(start)) return start;
    }
    return std::nullopt;
}

// Starts a game: the menu, the play button, the hand-washing stage left to
// time out, and the next button, so that the draw lies `phase` frames into a
// second. Returns the frame of that draw, the next stage's first frame.
inline int playToTheFirstDraw(Script& s, int phase = kFps / 2) {
    s.wait(30);
    s.tap(kPlayButton);
    int handWashing = s.frames();
    s.waitUntil(atPhase(handWashing + kTimeOutFrames + 30, phase) - 2);
    s.tap(kNextButton);  // startNewScene runs in the frame after the tap
    return s.frames() + 1;
}

// The next button on the failure screen of the stage that began on
// `stageStart` and timed out. Returns the frame of the draw it makes.
inline int nextAfterTimeOut(Script& s, int stageStart, int phase = kFps / 2) {
    s.waitUntil(atPhase(stageStart + kTimeOutFrames + 30, phase) - 2);
    s.tap(kNextButton);
    return s.frames() + 1;
}

// A picture's size in pixels, read from the game's own file.
inline eng::Size pictureSize(const std::string& name) {
    auto info = eng::readPngSize(std::string(LOORUSH_TEST_ASSET_DIR) + "/images/" + name);
    EXPECT_TRUE(info.has_value()) << name;
    return info ? eng::Size{float(info->width), float(info->height)} : eng::Size{};
}

// Lines of a log that contain `part`, in order.
inline std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& line : lines) {
        if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}

// The game times of the trace's lines "<time> hand <stage number> ...".
inline std::vector<double> handTimes(const std::vector<std::string>& trace, int stageNumber) {
    std::vector<double> times;
    for (const auto& line : linesWith(trace, " hand " + std::to_string(stageNumber) + " "))
        times.push_back(std::stod(line));
    return times;
}

// Each visit of the stage ("<time> scene SceneNLayer") has its hand's line in
// its first frames, while the stage opens.
inline void expectAHandAsEveryVisitOpens(const std::vector<std::string>& trace, const std::string& stage) {
    const int number = stage[5] - '0';
    const std::vector<double> hands = handTimes(trace, number);
    const auto visits = linesWith(trace, " scene " + stage);
    ASSERT_FALSE(visits.empty());
    for (const auto& visit : visits) {
        double start = std::stod(visit);
        bool shown = std::any_of(hands.begin(), hands.end(),
                                 [start](double t) { return t >= start && t < start + 0.05; });
        EXPECT_TRUE(shown) << "no hand as " << stage << " opened at " << start << " s";
    }
}

}  // namespace stagerun
