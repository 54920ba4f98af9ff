#pragma once
// The hand that shows a child what a stage wants: a layer over the stage that
// claims no touch (every touch goes on to the stage), goes as soon as a
// finger comes down, plays while the stage opens and again once no finger has
// been down for a while as the timer runs. It draws its own faint pictures of
// targets that are still hidden and never moves the stage's nodes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/Engine.h"

// A stretch of the hand's path: to `to` (design units from the show's
// anchor) over `seconds`, the finger pressed on the screen or lifted.
struct HandStep {
    eng::Vec2 to;
    float seconds;
    bool pressed;
};

// A faint picture that the hand brings along: where a hidden target will
// appear (from the anchor), or a copy of what the child drags (from the fingertip).
struct FaintPicture {
    const char* image;
    eng::Vec2 offset;
    bool followsFinger = false;
};

struct HandShow {
    const char* gesture = "";  // tap, rub, pull, drag, push
    // Where the steps are measured from, in the stage's space; nothing once
    // the target has gone, which ends the show.
    std::function<std::optional<eng::Vec2>()> anchor;
    std::vector<HandStep> steps;  // the first one's `to` is where the hand comes in
    std::vector<FaintPicture> faint;
    bool reachesDown = false;   // the hand comes from above, fingers down
    bool stageDrawsIt = false;  // only the trace line: the stage shows its own hint hand
};

// An anchor that stays at a design point / follows a node while it is shown
// and its middle lies inside the screen less `margin` design units.
std::function<std::optional<eng::Vec2>()> anchoredAt(eng::Vec2 designPoint);
std::function<std::optional<eng::Vec2>()> following(eng::RefPtr<eng::Node> node, float margin = 0);

// A finger that comes in at `at` (from the anchor), taps twice and lifts.
HandShow tapShow(std::function<std::optional<eng::Vec2>()> anchor, eng::Vec2 at);
// A finger that comes in at the first point, presses, moves through the
// others `seconds` each and lifts.
HandShow strokeShow(const char* gesture, std::function<std::optional<eng::Vec2>()> anchor,
                    const std::vector<eng::Vec2>& points, float seconds);

// Told each time a hand starts: the stage's number, the gesture and the
// design point where the hand comes in.
struct HandStart {
    int stage;
    std::string gesture;
    eng::Vec2 designPoint;
};
void setHandStartListener(std::function<void(const HandStart&)> listener);

class Demonstration : public eng::Layer {
public:
    struct Stage {
        int number = 0;
        float openingSeconds = 0;                          // from the stage's first frame to its timer
        std::function<std::optional<HandShow>()> opening;  // shown while the stage opens
        std::function<std::optional<HandShow>()> replay;   // nothing while there is no target to show
        std::function<bool()> timerRunning;
        float replayAfter = 1.0f;  // seconds without a finger down before a replay
    };
    static eng::RefPtr<Demonstration> create(Stage stage);

    bool touchBegan(eng::Touch* touch) override;
    bool isShowing() const { return show_.has_value(); }

    static constexpr int kZ = 999;  // over the stage's pictures, under its instruction

private:
    explicit Demonstration(Stage stage) : stage_(std::move(stage)) {}
    bool init() override;
    void step(float dt);
    void startShow(HandShow show);
    void endShow();
    void place(eng::Vec2 anchor);
    static float duration(const HandShow& show);

    Stage stage_;
    std::optional<HandShow> show_;
    float showTime_ = 0;
    float openingLeft_ = 0;
    float idle_ = 0;
    bool begun_ = false;
    bool touchedInOpening_ = false;
    bool timerStarted_ = false;
    bool over_ = false;  // the timer has stopped: no more shows
    eng::RefPtr<eng::Sprite> hand_;
    std::vector<eng::RefPtr<eng::Sprite>> faint_;
    float handScaleX_ = 1, handScaleY_ = 1;
};
