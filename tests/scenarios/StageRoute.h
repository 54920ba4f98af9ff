#pragma once
// Reaching a mini-game the way a child does, through the random draw: play
// on the menu starts hand washing, which is lost by waiting, and the next
// button draws a stage. The wall clock's start is chosen so that each draw
// of the run gives the stage wanted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"

// The result layer's draw in a clock second: 1..8, never the number drawn last.
inline int drawnNumber(long seconds, int last) {
    srand48(seconds);
    int n = int(lrand48() % 8) + 1;
    while (n == last) n = int(lrand48() % 8) + 1;
    return n;
}

// A script being written, and the game time its end has reached. Touch lines
// between two waits are delivered together in the frame after the first wait.
class ScriptWriter {
public:
    ScriptWriter& wait(double seconds) {
        long frames = std::lround(seconds * 60);
        frames_ += frames;
        text_ << "wait " << frames / 60.0 << "\n";
        return *this;
    }
    ScriptWriter& down(double x, double y) { return line("down", x, y); }
    ScriptWriter& move(double x, double y) { return line("move", x, y); }
    ScriptWriter& up(double x, double y) { return line("up", x, y); }
    ScriptWriter& tap(double x, double y) { return down(x, y).up(x, y); }
    // A touch from one point to another over `seconds`, a move every frame.
    ScriptWriter& drag(double x1, double y1, double x2, double y2, double seconds) {
        long frames = std::lround(seconds * 60);
        frames_ += frames;
        text_ << "drag " << x1 << " " << y1 << " " << x2 << " " << y2 << " " << frames / 60.0 << "\n";
        return *this;
    }
    // Game time after the frames written so far.
    double now() const { return frames_ / 60.0; }
    std::string text() const { return text_.str(); }

private:
    ScriptWriter& line(const char* command, double x, double y) {
        text_ << command << " " << x << " " << y << "\n";
        return *this;
    }
    long frames_ = 0;
    std::ostringstream text_;
};

inline constexpr double kFrame = 1.0 / 60;
// The next button of a lost stage's result; it draws one frame after the tap arrives.
inline constexpr double kNextX = 815, kNextY = 640;
// From a stage's start to its time-out's result: the intro, 31 ticks, and room to spare.
inline constexpr double kLoseByWaiting = 6.0;
// From a stage's winning tick to the next draw: endScene after 2.0 s, the next stage 2.5 s later.
inline constexpr double kWinToNextDraw = 4.5;

// Taps the next button now; returns the game time of the draw it causes.
inline double tapNext(ScriptWriter& s) {
    s.tap(kNextX, kNextY);
    return s.now() + 2 * kFrame;
}

// Menu, play, hand washing lost by waiting (and `lead` seconds more), next.
// Returns the time of the draw.
inline double playAndLoseTheFirstStage(ScriptWriter& s, double lead) {
    s.wait(0.5).tap(520, 280).wait(kLoseByWaiting + lead);
    return tapNext(s);
}

// Whether a draw at this time falls well inside a second, so that a frame's
// error in the time cannot change the second.
inline bool wellInsideASecond(double at) {
    double part = at - std::floor(at);
    return part > 0.15 && part < 0.85;
}

// A draw the run needs: at this game time, this number (0: any).
struct WantedDraw {
    double at;
    int number;
};

// The first whole second from 1700000000 on at which to start the clock so
// that the draws, each following the one before, give the numbers wanted.
// Draws a few seconds apart are far from independent (the generator is seeded
// with the second, and the numbers of consecutive seeds follow each other), so
// some spacings of the draws have no such second at all.
inline std::optional<double> clockFor(const std::vector<WantedDraw>& draws) {
    for (long start = 1700000000; start < 1700000000 + 10000; ++start) {
        int last = 0;
        bool fits = true;
        for (const WantedDraw& d : draws) {
            last = drawnNumber(start + long(std::floor(d.at)), last);
            if (d.number != 0 && last != d.number) {
                fits = false;
                break;
            }
        }
        if (fits) return double(start);
    }
    return std::nullopt;
}

// The scenes of a run in order, from its trace ("<time> scene <Name>").
inline std::vector<std::string> scenesOf(const std::vector<std::string>& trace) {
    std::vector<std::string> scenes;
    for (const auto& line : trace) {
        auto at = line.find(" scene ");
        if (at != std::string::npos) scenes.push_back(line.substr(at + 7));
    }
    return scenes;
}

// How many audio-log lines play this effect ("<time> effect <file> <id>").
inline long effectsIn(const std::vector<std::string>& audioLog, const std::string& file) {
    long n = 0;
    for (const auto& line : audioLog) n += line.find(" effect " + file + " ") != std::string::npos;
    return n;
}

// The child's part in one visit of a stage: written from the stage's start
// (`start`, game seconds; `startSecond`, the clock's second then, which seeds
// the stage's own draws), it returns the game time of the winning tick.
using StagePlay = std::function<double(ScriptWriter& s, double start, long startSecond, bool harder)>;

// Writes a run that reaches the stage with draw number `number` from the
// menu, wins it, loses the next stage by waiting, meets the stage again in its
// harder variant, wins it and waits for the next draw; then runs it.
inline ScenarioResult playBothVariants(int number, const StagePlay& play) {
    struct Written {
        std::string text;
        std::vector<WantedDraw> draws;
    };
    // `lead` shifts the whole run; `linger`, whole seconds more on the lost
    // stage, spaces the second visit's draw from the first.
    auto write = [&](double clock, double lead, int linger) {
        ScriptWriter s;
        double first = playAndLoseTheFirstStage(s, lead);
        double second = play(s, first, long(std::floor(clock + first)), false) + kWinToNextDraw;
        s.wait(second - s.now() + kLoseByWaiting + linger);
        double third = tapNext(s);
        double fourth = play(s, third, long(std::floor(clock + third)), true) + kWinToNextDraw;
        s.wait(fourth - s.now() + 0.5);
        // Whatever the fourth draw gives, it is not this stage again.
        return Written{s.text(), {{first, number}, {second, 0}, {third, number}}};
    };
    // The times do not depend on the clock, so a first writing finds the clock.
    for (int leadFrames = 0; leadFrames < 60; leadFrames += 6) {
        for (int linger = 0; linger < 8; ++linger) {
            double lead = leadFrames * kFrame;
            Written timing = write(0, lead, linger);
            if (!std::all_of(timing.draws.begin(), timing.draws.end(),
                             [](const WantedDraw& d) { return wellInsideASecond(d.at); }))
                continue;
            if (std::optional<double> clock = clockFor(timing.draws)) {
                ScenarioOptions options;
                options.clock = *clock;
                return runScenario(write(*clock, lead, linger).text, options);
            }
        }
    }
    ADD_FAILURE() << "no clock start draws stage number " << number << " twice";
    return {};
}

// What every such run shows: the stage drawn, won, another stage lost, the
// stage again, won again, and the next stage drawn.
inline void expectWonInBothVariants(const ScenarioResult& r, const std::string& stage) {
    using ::testing::ElementsAre;
    using ::testing::Ne;
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer", stage, Ne(stage), stage, Ne(stage)));
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Completed.ogg"), 2);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Failed.ogg"), 2);
}
