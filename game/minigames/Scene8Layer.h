#pragma once
// Stage 8: boys and girls come to the middle one at a time, in a random
// order; the child swipes boys to the right and girls to the left. Three
// right sorts win (the fourth character is credited unseen); after a win,
// all four. A wrong sort loses at the next tick.
#include <array>

#include "flies/WrongAnswerFlies.h"
#include "sound/LoopingSound.h"
#include "stages/StageLayer.h"

class Scene8Layer : public StageLayer {
public:
    LOORUSH_LAYER_CREATE_AND_SCENE(Scene8Layer)

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;

    // Brings the next character of the order (or credits the last one).
    void showCharacters();
    void playcharacterMoveSound() { walkSound_->play(); }
    void stopcharacterMoveSound() { walkSound_->stop(); }

private:
    enum class Side { Left, Right };
    struct Character {
        Side correctSide;
        eng::RefPtr<eng::Sprite> sprite = nullptr;
        bool shown = false;
        bool success = false;
    };

    Scene8Layer();

    std::optional<HandShow> openingHand() override;
    std::optional<HandShow> replayHand() override;
    std::optional<HandShow> sortingHand(const Character& c, std::function<std::optional<eng::Vec2>()> anchor);

    void beforeSetUp() override;
    void addBeforeInstruction() override { flies_.addTo(this); }
    void addBeforeTimerBar() override;
    void addAfterTimerBar() override;
    void onStartTimer() override { showCharacters(); }
    void onTick() override;
    void onTimeOut() override;
    void onEndSceneFailed() override { flies_.setVisible(false); }

    // In the order of their numbers 1..4: female1, female11, Male1, Male11.
    std::array<Character*, 4> characters() { return {&female1, &female11, &Male1, &Male11}; }
    void show(Character& shownCharacter, int showIndex);
    void sort(Character& sorted, Side side);
    bool isFemale1Success() const { return female1.success; }
    bool isFemale11Success() const { return female11.success; }
    bool isMale1Success() const { return Male1.success; }
    bool isMale11Success() const { return Male11.success; }

    Character female1{.correctSide = Side::Left}, female11{.correctSide = Side::Left};
    Character Male1{.correctSide = Side::Right}, Male11{.correctSide = Side::Right};
    bool isWrongSort = false;
    bool stageOver_ = false;  // won or timed out: nobody comes any more
    int order_[4] = {1, 2, 3, 4};
    int showIndex_ = -1;
    WrongAnswerFlies flies_;
    // Appended to every right sort's exit, so the next character comes when it has left.
    eng::RefPtr<eng::CallFunc> nextCallback_;
    eng::RefPtr<LoopingSound> walkSound_;
};
