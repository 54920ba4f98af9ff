#pragma once
// Reading a run's logs for whole-game scenarios (when an effect or a track
// started, which scenes and host messages came) and the buttons a child taps.
#include <jansson.h>

#include <string>
#include <vector>

#include "Scenario.h"
#include "StageRun.h"

namespace flow {

using stagerun::Script;

// Design points of the buttons.
inline constexpr eng::Vec2 kPlay{520, 280}, kFeedback{170, 445}, kMoreGames{170, 345}, kExit{170, 125};
inline constexpr eng::Vec2 kSound{850, 680}, kMusic{940, 680};
inline constexpr eng::Vec2 kYes{410, 230}, kNo{630, 230}, kSendFeedback{512, 250}, kClose{810, 540};
inline constexpr eng::Vec2 kRateNow{404, 250}, kRateLater{630, 250};
inline constexpr eng::Vec2 kNext{815, 640}, kReplay{365, 40}, kHome{715, 40};
inline constexpr eng::Vec2 kGateBack{505, 150};

// The grown-ups' gate's keys: 1 2 3 4 5 over 6 7 8 9 0.
inline eng::Vec2 gateKey(int digit) {
    int place = (digit + 9) % 10;
    return {505 + (place % 5 - 2) * 116.0f, place < 5 ? 362.0f : 250.0f};
}

// The game times of the audio-log lines "<time> <what>..." whose text after
// the time starts with `what` (for example "effect sound_Failed.ogg").
inline std::vector<double> timesOf(const std::vector<std::string>& audioLog, const std::string& what) {
    std::vector<double> times;
    for (const std::string& line : audioLog) {
        auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, what.size(), what) == 0)
            times.push_back(std::stod(line.substr(0, space)));
    }
    return times;
}

// The method names of the host log's messages, in order.
inline std::vector<std::string> methodsOf(const std::vector<std::string>& hostLog) {
    std::vector<std::string> methods;
    for (const std::string& json : hostLog) {
        json_t* root = json_loads(json.c_str(), 0, nullptr);
        const char* method = json_string_value(json_object_get(root, "calling_method_name"));
        methods.push_back(method ? method : "<not a host message: " + json + ">");
        json_decref(root);
    }
    return methods;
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

inline long countOf(const std::vector<std::string>& lines, const std::string& line) {
    long n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
}

inline double secondsOf(int frames) { return frames / double(stagerun::kFps); }

}  // namespace flow

namespace flow {

// The class of the stage a drawn number starts.
inline std::string stageFor(int number) {
    static const char* const kStages[] = {"Scene1Layer", "Scene2Layer", "Scene4Layer", "Scene5Layer",
                                          "Scene6Layer", "Scene7Layer", "Scene8Layer", "Scene3Layer"};
    return number >= 1 && number <= 8 ? kStages[number - 1] : "<no stage " + std::to_string(number) + ">";
}

// The frame on which hand washing's timer starts when play is tapped now.
inline int tapPlay(Script& s) {
    s.tap(kPlay);
    return s.frames() + stagerun::kIntroFrames;
}

// Rubs the hands from two frames after `timerStart` for `frames` frames.
inline void rub(Script& s, int timerStart, int frames) {
    s.waitUntil(timerStart + 2);
    s.drag({512, 214}, {450, 200}, frames);
}

}  // namespace flow
