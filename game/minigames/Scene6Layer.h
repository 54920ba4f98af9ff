#pragma once
// Stage 6: the child drags wet hands up into the hot air and holds them
// there; every tick in the drying band dries them a little. 11 ticks of
// drying win; after a win, 21.
#include "drag/AreaDrag.h"
#include "sound/LoopingSound.h"
#include "stages/StageLayer.h"

class Scene6Layer : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(Scene6Layer)

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

    void playDryerSound() { dryerSound_->play(); }
    void stopDryerSound() { dryerSound_->stop(); }

private:
    Scene6Layer();

    std::optional<HandShow> openingHand() override;
    std::optional<HandShow> replayHand() override;

    void addAfterTimerBar() override;
    void onStartTimer() override;
    void onTick() override;
    void onTimeOut() override { stopDryerSound(); }
    void onEndScene() override { stopDryerSound(); }

    void dryALittle();

    eng::RefPtr<eng::Sprite> dryHands_, wetHands_, hotAirAnimated_, hotAirStill_;
    AreaDrag drying_{{100, 50}, {924, 150}};  // the drying band under the hot air
    eng::RefPtr<LoopingSound> dryerSound_;
    bool isHandsTouched = false;
    int dryingTime_ = 0;
};
