#pragma once
// A stage met twice through the random draw, the way a child meets it: won
// in its ordinary variant, another stage lost in between, then won again in
// its harder variant. Built on the scenario helpers of StageRun.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Scenario.h"
#include "StageRun.h"

namespace stagerun {

constexpr int kFramesPerTick = 6;

// The frame of the first tick at or after `frame` of a stage whose timer
// started on `timerStart`; a tick sees the touches of its own frame.
inline int tickAtOrAfter(int timerStart, int frame) {
    int ticks = (frame - timerStart + kFramesPerTick - 1) / kFramesPerTick;
    return timerStart + std::max(ticks, 1) * kFramesPerTick;
}

// The child's part in one visit of a stage: written from the stage's first
// frame `start` (the clock's second then is `startSecond`, which seeds the
// stage's own draws), it returns the frame of the winning tick.
using StagePlay = std::function<int(Script& s, int start, long startSecond, bool harder)>;

// Writes the run for the stage of draw number `number` and runs it.
inline ScenarioResult playBothVariants(int number, const StagePlay& play) {
    struct Written {
        std::string text;
        int first, second, third;  // the frames of the draws
    };
    // `phase` places the first draw in its second; `linger` keeps the lost
    // stage's result that many seconds longer, to space the draws.
    auto write = [&](long clock, int phase, int linger) {
        Written w;
        Script s;
        w.first = playToTheFirstDraw(s, phase);
        w.second = play(s, w.first, secondOf(clock, w.first), false) + kWinToEndScene + kResultToNextStage;
        w.third = nextAfterTimeOut(s, w.second + linger * kFps);
        int fourth = play(s, w.third, secondOf(clock, w.third), true) + kWinToEndScene + kResultToNextStage;
        s.waitUntil(fourth + kFps / 2);
        w.text = s.text();
        return w;
    };
    for (int phase = kFps / 2; phase < kFps - 10; phase += 10) {
        for (int linger = 0; linger < kDrawPeriod; ++linger) {
            // The frames do not depend on the clock, so a first writing finds it.
            Written timing = write(0, phase, linger);
            if (!wellInsideASecond(timing.second)) break;
            auto fits = [&](long start) {
                if (drawnIn(secondOf(start, timing.first), 0) != number) return false;
                int between = drawnIn(secondOf(start, timing.second), number);
                return drawnIn(secondOf(start, timing.third), between) == number;
            };
            if (std::optional<long> clock = firstClock(fits)) {
                ScenarioOptions options;
                options.clock = double(*clock);
                return runScenario(write(*clock, phase, linger).text, options);
            }
        }
    }
    ADD_FAILURE() << "no clock start draws stage number " << number << " twice";
    return {};
}

// The scenes of a run in order, from its trace ("<time> scene <Name>").
inline std::vector<std::string> scenesOf(const std::vector<std::string>& trace) {
    std::vector<std::string> scenes;
    for (const auto& line : linesWith(trace, " scene ")) scenes.push_back(line.substr(line.find(" scene ") + 7));
    return scenes;
}

// How many audio-log lines play this effect ("<time> effect <file> <id>").
inline long effectsIn(const std::vector<std::string>& audioLog, const std::string& file) {
    return long(linesWith(audioLog, " effect " + file + " ").size());
}

// What every such run shows: the stage drawn, won, another stage lost, the
// stage again, won again, and the next stage drawn; the hand as it opened.
inline void expectWonInBothVariants(const ScenarioResult& r, const std::string& stage) {
    using ::testing::ElementsAre;
    using ::testing::Ne;
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_THAT(scenesOf(r.trace), ElementsAre("MainMenuScene", "Scene1Layer", stage, Ne(stage), stage, Ne(stage)));
    expectAHandAsEveryVisitOpens(r.trace, stage);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Completed.ogg"), 2);
    EXPECT_EQ(effectsIn(r.audioLog, "sound_Failed.ogg"), 2);
}

}  // namespace stagerun
