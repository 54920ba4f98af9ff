#pragma once
// The child's strokes on the tissue stage's roll, as a script writes them.
#include <algorithm>
#include <cmath>

#include "StageRun.h"

namespace stagerun {

constexpr int kTissueDraw = 2;
constexpr float kRollX = 515;
constexpr int kStepsToStopTheClock = 14;  // sheets 1 and 2
constexpr int kStepsToTheScroll = 8;      // sheet 3, and the first on sheet 4

// The pull area is sheet 1's picture hanging at (515, 215).
struct Roll {
    eng::Size sheet = pictureSize("sc2_tissue1.png");
    float top() const { return 215 + sheet.height / 2; }
    // Frames sheet 4 scrolls, 9 a frame from 40 left of the area's left edge, to below -320.
    int scrollFrames() const { return int(std::floor((kRollX - sheet.width / 2 - 40 + 320) / 9)) + 1; }
    // `steps` stroke steps down the middle, one a frame.
    void pull(Script& s, int steps) const {
        float drop = std::min(5.0f, (sheet.height - 20) / float(kStepsToStopTheClock + kStepsToTheScroll));
        eng::Vec2 from{kRollX, top() - 5};
        s.drag(from, {kRollX, from.y - drop * float(steps)}, steps);
    }
};

}  // namespace stagerun
