#pragma once
// Plays one visit of a stage to a win, as a quick child would, from what is
// on screen. A player waits until the instruction has left and the stage
// takes touches (at the relaxed pace the opening lasts longer than the
// instruction), then plays every frame.
#include <memory>
#include <optional>

#include "Controls.h"
#include "Screen.h"

class StagePlayer {
public:
    explicit StagePlayer(const char* instructionPicture) : instructionPicture_(instructionPicture) {}
    virtual ~StagePlayer() = default;

    void act(const Screen& screen, Controls& controls);

protected:
    virtual void play(const Screen& screen, Controls& controls) = 0;

    // A point of the 1024 x 768 design space in window pixels.
    static eng::Vec2 design(const Screen& screen, float x, float y);
    static float designWidth(const Screen& screen, float x);
    static float designHeight(const Screen& screen, float y);

private:
    // The instruction is hidden, or rests beyond the left edge.
    bool instructionHasLeft(const Screen& screen);

    const char* instructionPicture_;
    bool running_ = false;
    std::optional<eng::Vec2> lastInstructionPlace_;
};

// The perfect player of stage 1..8 (null for other numbers).
std::unique_ptr<StagePlayer> makePerfectStagePlayer(int stage);

std::unique_ptr<StagePlayer> makeHandWashingPlayer();
std::unique_ptr<StagePlayer> makeTissuePlayer();
std::unique_ptr<StagePlayer> makeSprayPlayer();
std::unique_ptr<StagePlayer> makeDoorsPlayer();
std::unique_ptr<StagePlayer> makeCockroachPlayer();
std::unique_ptr<StagePlayer> makeDryingPlayer();
std::unique_ptr<StagePlayer> makePlungerPlayer();
std::unique_ptr<StagePlayer> makeSortingPlayer();
