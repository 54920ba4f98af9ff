#pragma once
// Stage 3: six insects sit on the wall; the child drags a spray bottle over
// them and every insect the spray reaches vanishes. All six gone within the
// time wins. The stage plays the same every time.
#include "sound/LoopingSound.h"
#include "stages/StageLayer.h"

class Scene3Layer : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(Scene3Layer)

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

    void playSpraySound() { spraySound_->play(); }
    void stopSpraySound() { spraySound_->stop(); }

    static constexpr int kInsects = 6;

private:
    Scene3Layer();

    std::optional<HandShow> openingHand() override;
    std::optional<HandShow> replayHand() override;

    void addAfterTimerBar() override;
    void onTick() override;

    void sprayInsects();

    eng::RefPtr<eng::Sprite> insects_[kInsects], cloud_, bottle_;
    bool sprayed_[kInsects] = {};
    eng::RefPtr<LoopingSound> spraySound_;
};
