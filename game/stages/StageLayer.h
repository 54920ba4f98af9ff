#pragma once
// What every mini-game stage shares: the background, the instruction that
// flies through, the timer bar and its ticks, the time-out, the success burst
// and the two ends (won, and lost by a wrong answer). A stage describes its
// differences in StageTraits and fills in the hooks.
#include <optional>

#include "eng/Engine.h"
#include "hand/Demonstration.h"
#include "layout/Building.h"

struct StageTraits {
    int number = 1;                     // 1..8: log line, own flag N-1
    const char* backgroundImage = "";   // the full-screen picture behind everything
    const char* instructionImage = "";  // the text that flies across
    const char* cardImage = nullptr;    // the same without words, beside the text
    eng::Vec2 instructionPosition{1406, 384};
    float instructionRotation = 0;
    int backgroundZ = -1;
    bool barAndFrameSwapped = false;  // bar at (5, 650), frame at (0, 650)
    int frameZ = 10;
    int barZ = 11;
    bool shrinkUnmapped = false;  // bar shrinks by 0.033 of scale, not getWidth(0.033)
    int timeOutResultZ = 1000;
    int endSceneResultZ = 1000;
};

class StageLayer : public eng::Layer {
public:
    bool init() override;

    // Called back when the instruction has left the screen: touches on, the
    // stage's own start (onStartTimer), then a tick every 0.1 s.
    void startTimer();
    // One tick: the time-out on the 31st (61st at the relaxed pace), otherwise
    // shrink the bar and run onTick.
    void reduceTimerBar(float dt);
    // Winning end, 2.0 s after the success: removes the burst, updates the record, shows the result.
    void endScene(float dt);
    // Losing end after a wrong answer, 2.0 s after it was noticed.
    void endSceneFailed(float dt);

    int tickCount() const { return tickCount_; }
    static constexpr int kBurstFirstTag = 10001;
    static constexpr int kTicks = 30;             // ticks before the time-out at the normal pace
    static constexpr float kTickInterval = 0.1f;  // seconds
    static constexpr float kEndDelay = 2.0f;      // seconds from the win or the wrong answer to the result

protected:
    explicit StageLayer(const StageTraits& traits) : traits_(traits) {}

    // Set-up hooks, called in this order among the shared sprites:
    // [beforeSetUp] background [addBeforeInstruction] instruction
    // [addBeforeTimerBar] timer frame and bar [addAfterTimerBar] fly-through.
    virtual void beforeSetUp() {}
    virtual void addBeforeInstruction() {}
    virtual void addBeforeTimerBar() {}
    virtual void addAfterTimerBar() {}
    // The instruction's movement before startTimer (default: the fly-through).
    virtual eng::RefPtr<eng::Action> instructionAnimation();

    // The hand's shows: while the stage opens, and again when the child has
    // not touched for a while (nothing: no target to show now).
    virtual std::optional<HandShow> openingHand() = 0;
    virtual std::optional<HandShow> replayHand() = 0;
    virtual float handReplayAfter() const { return 1.0f; }

    virtual void onStartTimer() {}
    // The stage's own work on a tick (its success test), after the bar shrank.
    virtual void onTick() {}
    virtual void onTimeOut() {}         // first step of the time-out: stop sounds
    virtual void onEndScene() {}        // after the burst is removed: stop sounds
    virtual void onEndSceneFailed() {}  // first step: hide the markers

    // How a won stage shows it: the burst with or without the success sound,
    // or the stage's own reward, shown before win is called.
    enum class Reward { BurstWithSound, Burst, Own };
    // Shows the reward, stops the ticks and schedules endScene in 2.0 s.
    void win(Reward reward);
    // Stops the ticks and schedules endSceneFailed in 2.0 s.
    void loseAfterDelay();
    void raiseSuccessBurst();
    void removeSuccessBurst();
    // Adds a new result layer at z and builds its interface.
    void showResult(int z);
    // This stage's wonLastTime flag.
    bool wonLastTime() const;

    eng::Sprite* timerBar() const { return timerBar_.get(); }
    eng::Sprite* instruction() const { return instruction_.get(); }
    const StageTraits& traits() const { return traits_; }

private:
    void addCard();

    StageTraits traits_;
    int tickCount_ = 0;
    int stretch_ = 1;  // the pace when the stage was set up: 1 normal, 2 relaxed
    eng::RefPtr<eng::Sprite> timerBar_, instruction_;
    eng::RefPtr<Demonstration> demonstration_;
};
