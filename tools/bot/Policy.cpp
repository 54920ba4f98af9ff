#include "Policy.h"

#include "Flow.h"
#include "StagePlayer.h"

namespace {

// A stage is being played: on screen and not yet ended by its result.
bool stageInPlay(const Screen& screen) { return screen.stageNumber() != 0 && !screen.shows("result_bg.png"); }

// Wins every stage, and plays on between stages.
class PerfectPolicy : public Policy {
public:
    void sceneStarted(const Screen& screen) override { stage_ = makePerfectStagePlayer(screen.stageNumber()); }
    void act(const Screen& screen, Controls& controls) override {
        if (stage_ && stageInPlay(screen) && !dialogOpen(screen)) {
            stage_->act(screen, controls);
        } else {
            flow_.act(screen, controls);
        }
    }
    bool playsToWin() const override { return true; }

private:
    std::unique_ptr<StagePlayer> stage_;
    Flow flow_;
};

// Never touches a stage; plays on between stages.
class IdlePolicy : public Policy {
public:
    void sceneStarted(const Screen&) override {}
    void act(const Screen& screen, Controls& controls) override {
        if (!stageInPlay(screen)) flow_.act(screen, controls);
    }

private:
    Flow flow_;
};

// Perfect and random by turns, a stage each.
class MixedPolicy : public Policy {
public:
    void sceneStarted(const Screen& screen) override {
        if (screen.stageNumber() != 0) perfectsTurn_ = !perfectsTurn_;
        perfect_.sceneStarted(screen);
        random_->sceneStarted(screen);
    }
    void act(const Screen& screen, Controls& controls) override {
        Policy& turn = perfectsTurn_ ? static_cast<Policy&>(perfect_) : *random_;
        if (&turn != last_) controls.finger.up();  // the other player starts with the finger lifted
        last_ = &turn;
        turn.act(screen, controls);
    }
    bool playsToWin() const override { return perfectsTurn_; }

private:
    PerfectPolicy perfect_;
    std::unique_ptr<Policy> random_ = makeRandomPolicy();
    bool perfectsTurn_ = false;
    const Policy* last_ = nullptr;
};

}  // namespace

std::unique_ptr<Policy> makePolicy(PolicyKind kind) {
    switch (kind) {
        case PolicyKind::Perfect: return std::make_unique<PerfectPolicy>();
        case PolicyKind::Idle: return std::make_unique<IdlePolicy>();
        case PolicyKind::Random: return makeRandomPolicy();
        case PolicyKind::Mixed: return std::make_unique<MixedPolicy>();
    }
    return nullptr;
}
