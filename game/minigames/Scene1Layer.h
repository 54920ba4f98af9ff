#pragma once
// Stage 1: dirty hands under a running tap. Rubbing the hands about under the
// water washes the dirt off tick by tick; 11 ticks of rubbing win, 21 after a win.
#include "drag/AreaDrag.h"
#include "sound/LoopingSound.h"
#include "stages/StageLayer.h"

class Scene1Layer : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(Scene1Layer)

    void onEnterTransitionDidFinish() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

    void playHandWashSound() { handWashSound_->play(); }
    void stopHandWashSound() { handWashSound_->stop(); }
    void playShowerSound() { showerSound_->play(); }
    void stopShowerSound() { showerSound_->stop(); }
    void animateParticles();

    int rubbingTime() const { return rubbingTime_; }
    bool isRubbing() const { return isRubbing_; }

private:
    Scene1Layer();

    std::optional<HandShow> openingHand() override;
    std::optional<HandShow> replayHand() override;

    void addBeforeInstruction() override;
    void addBeforeTimerBar() override;
    void addAfterTimerBar() override;
    void onStartTimer() override;
    void onTick() override;
    void onTimeOut() override { stopShowerSound(); }
    void onEndScene() override { stopShowerSound(); }

    void washALittle();

    eng::RefPtr<eng::Sprite> hands_, dust_;
    AreaDrag washing_{{250, 50}, {600, 380}};  // the hands rub about under the water
    eng::RefPtr<LoopingSound> handWashSound_, showerSound_;
    bool isRubbing_ = false;
    int rubbingTime_ = 0;
};
