#pragma once
// One mini-game stage run in this process, on top of the scene harness: the
// game's own pictures (with the made-up sizes), the stage held (so it
// outlives its scene), stepped to its timer's start or to a given tick, and
// looked into for its sprites, burst and result layer.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "round/Round.h"
#include "stages/ResultLayer.h"
#include "stages/StageLayer.h"

inline void PrintTo(Round::Result r, std::ostream* os) {
    *os << (r == Round::Result::Won ? "Won" : r == Round::Result::Lost ? "Lost" : "GameOver");
}

// Whole 1/60 s frames in a span of the game's seconds.
constexpr int framesOf(float seconds) { return int(seconds * eng::kStepsPerSecond + 0.5f); }
// A stage's tick, and its delay from the win or the wrong answer to the result.
inline constexpr int kFramesPerTick = framesOf(StageLayer::kTickInterval);
inline constexpr int kEndDelayFrames = framesOf(StageLayer::kEndDelay);

class StageHarness : public SceneHarness {
protected:
    using SceneHarness::SceneHarness;
    void SetUp() override;

    template <class Stage>
    Stage* startStage() {
        Stage* stage = runScene<Stage>();
        stage_ = stage;
        return stage;
    }
    StageLayer* stage() const { return stage_.get(); }

    // Steps until the stage takes touches (its timer has started).
    void untilTimerStarts();
    // Steps until the stage's tick counter reaches k.
    void untilTick(int k);
    // Steps through the time-out (the 31st tick).
    void untilTimeOut();
    // A touch event for the next frame, which is not stepped: several events can share a frame.
    void queue(eng::TouchPhase phase, eng::Vec2 design);

    using SceneHarness::sprite;
    using SceneHarness::sprites;
    // The stage's children showing this picture now, in drawing order.
    std::vector<eng::Sprite*> sprites(const std::string& image) const { return sprites(stage(), image); }
    eng::Sprite* sprite(const std::string& image) const { return sprite(stage(), image); }
    // The stage's sprites at this z-order, in drawing order.
    std::vector<eng::Sprite*> spritesAtZ(int z) const;
    // The middle of the node's bounding box (design points on the default screen).
    static eng::Vec2 centre(const eng::Node* node);

    // The result layer laid over the stage, or null.
    ResultLayer* result() const { return find<ResultLayer>(stage()); }
    // How the stage ended, as its result screen shows it; nothing while no result is laid over it.
    std::optional<Round::Result> ending() const;
    // All five sparkle emitters of a win are on the stage.
    bool burstShown() const;

private:
    eng::RefPtr<StageLayer> stage_;
};
