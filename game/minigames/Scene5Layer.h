#pragma once
// Stage 5: a cockroach crawls out of a hole and runs off; the child taps it.
// One hit wins; after a win, two cockroaches run twice as fast and two hits
// are needed.
#include "sound/LoopingSound.h"
#include "stages/StageLayer.h"

class Scene5Layer : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(Scene5Layer)

    bool touchBegan(eng::Touch* touch) override;

    // Sends out the next cockroach; first 0.5 s after the timer starts, then every 0.5 s.
    void animateCockroach(float dt);
    void playCockroachMoveSound() { moveSound1_->play(); }
    void playCockroachMoveSound2() { moveSound2_->play(); }
    void stopCockroachMoveSound() { moveSound1_->stop(); }
    void stopCockroachMoveSound2() { moveSound2_->stop(); }
    // The hit test at p (layer space) and the smash.
    void showThumb(eng::Vec2 p);
    void thumbF();

private:
    Scene5Layer();

    std::optional<HandShow> openingHand() override;
    std::optional<HandShow> replayHand() override;

    void addAfterTimerBar() override;
    void onStartTimer() override;
    void onTick() override;
    void onTimeOut() override;
    void onEndScene() override;

    void smash(int k);

    eng::RefPtr<eng::Sprite> cockroaches_[2], hole_, deadCockroach_, thumb_;
    eng::RefPtr<LoopingSound> moveSound1_, moveSound2_;
    int launchesWanted_ = 1;
    float runDuration_ = 4.0f;
    int launched_ = 0;
    int hits_ = 0;
    bool won_ = false;
};
