/*
 * Holds back a stage's player until the stage is ready, then calls its play on every look.
 */
#include "StagePlayer.h"

namespace {
constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
}  // namespace

// Width and height scale separately: in a window 2048 wide, design x 512 becomes 1024.
float StagePlayer::designWidth(const Screen& screen, float x) { return x * screen.window().width / kDesignWidth; }
float StagePlayer::designHeight(const Screen& screen, float y) { return y * screen.window().height / kDesignHeight; }
eng::Vec2 StagePlayer::design(const Screen& screen, float x, float y) {
    return {designWidth(screen, x), designHeight(screen, y)};
}

void StagePlayer::act(const Screen& screen, Controls& controls) {
    // instructionHasLeft comes first so that it notes the instruction's place on each look, even
    // while touches are off. Once set, running_ stays set for this player's life.
    if (!running_ && instructionHasLeft(screen) && screen.stageTakesTouches()) running_ = true;
    if (running_) play(screen, controls);
}

bool StagePlayer::instructionHasLeft(const Screen& screen) {
    const Seen* instruction = screen.findEvenHidden(instructionPicture_);
    if (!instruction || !instruction->shown) return true;
    eng::Vec2 place = instruction->center();
    // Resting takes two looks in a row at exactly the same place, so the first look at a shown
    // instruction never counts.
    bool resting = lastInstructionPlace_ && *lastInstructionPlace_ == place;
    lastInstructionPlace_ = place;
    return resting && instruction->box.getMaxX() <= 0;
}

std::unique_ptr<StagePlayer> makePerfectStagePlayer(int stage) {
    switch (stage) {
        case 1: return makeHandWashingPlayer();
        case 2: return makeTissuePlayer();
        case 3: return makeSprayPlayer();
        case 4: return makeDoorsPlayer();
        case 5: return makeCockroachPlayer();
        case 6: return makeDryingPlayer();
        case 7: return makePlungerPlayer();
        case 8: return makeSortingPlayer();
        default: return nullptr;
    }
}
