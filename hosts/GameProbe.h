#pragma once
// What the bot and the benchmarks may read of the running game, and the
// stages they may start, without reaching into the game's own code.
#include <array>

#include "eng/Layer.h"

namespace gameprobe {

inline constexpr int kStageCount = 8;

// The game-state record as it stands.
struct Round {
    int lives = 0;
    int score = 0;
    int highScore = 0;
    std::array<bool, kStageCount> wonLastTime{};  // by stage number - 1
};
Round round();

// A new scene of stage 1..kStageCount; null for any other number.
eng::RefPtr<eng::Scene> stageScene(int number);

// Whether the running scene's stage shows its success burst.
bool successBurstShows();

// Whether the grown-ups' gate on screen is the one the main menu's gear opened.
bool gearGateShows();

}  // namespace gameprobe
