#pragma once
// Stage 4: a row of nine toilet doors slides by, two of them free. The first
// touch decides: a free door opens and wins, anything else fails and brings
// the flies. Once this stage was won last time the row slides twice as fast.
#include <array>
#include <vector>

#include "flies/WrongAnswerFlies.h"
#include "round/Round.h"
#include "sound/LoopingSound.h"
#include "stages/StageLayer.h"

class Scene4Layer : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(Scene4Layer)

    static constexpr int kDoors = 9;
    static constexpr int kClosedDoors = 7;  // objects 1-7; 8 and 9 are free
    static constexpr int kFixedDoors = 3;   // objects 1-3 always lead the row
    using DoorOrder = std::array<int, kDoors>;

    // The object numbers in row order: 1, 2, 3, then 4 to 9 shuffled with
    // draws below a bound (the stage's come from the round, seeded first).
    static DoorOrder shuffledDoorOrder(const Round::DrawBelow& drawBelow);

    bool touchBegan(eng::Touch* touch) override;

    // Lays the doors out in a freshly shuffled row and sets them sliding.
    void GenerateRandomDoors();
    void animateDoors(const std::vector<eng::RefPtr<eng::Sprite>>& row);
    void playDoorMoveSound() { doorSound_->play(); }
    void stopDoorMoveSound() { doorSound_->stop(); }
    void stopDoors();

private:
    Scene4Layer();

    std::optional<HandShow> openingHand() override;
    std::optional<HandShow> replayHand() override;
    float handReplayAfter() const override;

    void beforeSetUp() override;
    void addBeforeInstruction() override;
    void addAfterTimerBar() override;
    void onStartTimer() override;
    void onTick() override;
    void onTimeOut() override;
    void onEndScene() override;
    void onEndSceneFailed() override;

    void openDoor(eng::Sprite* door);
    void wrongTouch();

    eng::RefPtr<eng::Sprite> doors_[kDoors], openDoor_;
    std::vector<eng::RefPtr<eng::Sprite>> row_;
    WrongAnswerFlies flies_;
    eng::RefPtr<LoopingSound> doorSound_;
    float moveDuration_ = 4.0f;
    bool won_ = false;
    bool failed_ = false;
};
