#pragma once
// Stage 7: the child rubs the plunger until an insect comes up out of the
// toilet. More than 70 rubs win; after a win, more than 100.
#include "sound/LoopingSound.h"
#include "stages/StageLayer.h"

class Scene7Layer : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(Scene7Layer)

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

    void playSuckerSound() { suckerSound_->play(); }
    void stopSuckerSound() { suckerSound_->stop(); }
    // The win: one of the five insects, drawn at random, comes up buzzing.
    void showInsect();

private:
    Scene7Layer();

    std::optional<HandShow> openingHand() override;
    std::optional<HandShow> replayHand() override;

    // The hint hand rubs where the child should rub instead of flying through.
    eng::RefPtr<eng::Action> instructionAnimation() override;
    void addBeforeTimerBar() override;
    void onStartTimer() override { instruction()->setVisible(false); }
    void onTick() override;

    eng::RefPtr<eng::Sprite> plunger_, wheel_, insects_[5];
    // Kept for the stage's life; each pumping wraps it in a new repeat-forever.
    eng::RefPtr<eng::Animate> plungerAnimation_;
    eng::RefPtr<LoopingSound> suckerSound_;
    int rubCount_ = 0;
};
