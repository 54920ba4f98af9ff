#pragma once
// Stage 2: four tissue sheets hang under a roll; downward strokes over the roll
// pull the front sheet down until it comes off. The fourth sheet then unrolls
// by itself and the stage is won when it has left the screen. The timer stops
// after the second sheet, or after the fourth is reached once this stage was
// won last time.
#include "sound/LoopingSound.h"
#include "stages/StageLayer.h"

class Scene2Layer : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(Scene2Layer)

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

    void playTissueSound() { tissueSound_->play(); }
    void stopTissueSound() { tissueSound_->stop(); }
    // One stroke step on sheet 1, 2, 3 or 4.
    void tissue1Action() { pullSheet(0); }
    void tissue2Action() { pullSheet(1); }
    void tissue3Action() { pullSheet(2); }
    void tissue4Action();
    // One frame of sheet 4 unrolling off the bottom of the screen.
    void scrollTissueTillEnd(float dt);

    static constexpr int kSheets = 4;

private:
    Scene2Layer();

    std::optional<HandShow> openingHand() override;
    std::optional<HandShow> replayHand() override;

    void addBeforeTimerBar() override;
    void addAfterTimerBar() override;
    void onTick() override;
    void onTimeOut() override;
    void onEndScene() override;

    bool isStrokeStep(eng::Vec2 p);
    void strokeStep();
    void pullSheet(int k);
    bool moveSheetDown(int k, float floorHeight);
    void setSheetHeight(int k, float y);

    eng::RefPtr<eng::Sprite> sheets_[kSheets];
    bool sheetDone_[kSheets] = {};
    eng::RefPtr<LoopingSound> tissueSound_;
    eng::Rect pullArea_;
    int beganY_ = 0;
    int lastY_ = 0;
    int scrollHeight_ = 0;
    bool timedOut_ = false;
};
