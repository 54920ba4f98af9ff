/*
 * Moves a hand picture along the timed steps of a HandShow and decides when one plays. step()
 * takes the stage through three phases: the opening, the running timer and, once that stops, the
 * end. In the first two it gets a show from the stage's callbacks, startShow() sets it up, place()
 * works out the hand from showTime_, and endShow() clears it. A finger down ends the show and sets
 * idle_ back to zero.
 */
#include "hand/Demonstration.h"

#include <cmath>

#include "layout/Building.h"
#include "layout/Utils.h"

namespace {

constexpr const char* kHandImage = "demo_hand.png";
// The fingertip in the hand picture (150 x 190, finger up), as its anchor.
constexpr eng::Vec2 kFingertip{62.0f / 150, 1 - 8.0f / 190};
constexpr float kPressedScale = 0.88f;
constexpr std::uint8_t kFaintOpacity = 110;

// Returns a reference so that setHandStartListener() can replace the very function that
// startShow() calls; it is empty until one is set.
std::function<void(const HandStart&)>& handStartListener() {
    static std::function<void(const HandStart&)> listener;
    return listener;
}

eng::Vec2 designOffset(eng::Vec2 d) { return Utils::makeMultiresolutionPoints(d); }

// Undoes designOffset() by dividing by the size of one design unit: in a window 2048 wide a unit
// is 2, so x 100 becomes 50.
eng::Vec2 toDesign(eng::Vec2 p) { return {p.x / Utils::getWidth(1), p.y / Utils::getHeight(1)}; }

}  // namespace

std::function<std::optional<eng::Vec2>()> anchoredAt(eng::Vec2 designPoint) {
    return [designPoint]() -> std::optional<eng::Vec2> { return Utils::makeMultiresolutionPoints(designPoint); };
}

std::function<std::optional<eng::Vec2>()> following(eng::RefPtr<eng::Node> node, float margin) {
    return [node, margin]() -> std::optional<eng::Vec2> {
        if (!node->isVisible()) return std::nullopt;
        eng::Vec2 p = node->getPosition();
        // The limits count as inside: with a margin of 100, design x from 100 to 924 passes.
        bool inside = p.x >= Utils::getWidth(margin) && p.x <= Utils::getWidth(1024 - margin) &&
                      p.y >= Utils::getHeight(margin) && p.y <= Utils::getHeight(768 - margin);
        if (!inside) return std::nullopt;
        return p;
    };
}

HandShow tapShow(std::function<std::optional<eng::Vec2>()> anchor, eng::Vec2 at) {
    HandShow show;
    show.gesture = "tap";
    show.anchor = std::move(anchor);
    show.steps = {{at, 0.25f, false}, {at, 0.12f, true}, {at, 0.15f, false}, {at, 0.12f, true}, {at, 0.25f, false}};
    return show;
}

HandShow strokeShow(const char* gesture, std::function<std::optional<eng::Vec2>()> anchor,
                    const std::vector<eng::Vec2>& points, float seconds) {
    HandShow show;
    show.gesture = gesture;
    show.anchor = std::move(anchor);
    // Needs at least one point. Three points at 0.5 seconds make 0.2 + 0.1 + 0.5 + 0.5 + 0.15 =
    // 1.45 seconds.
    show.steps = {{points.front(), 0.2f, false}, {points.front(), 0.1f, true}};
    for (std::size_t k = 1; k < points.size(); ++k) show.steps.push_back({points[k], seconds, true});
    show.steps.push_back({points.back(), 0.15f, false});
    return show;
}

void setHandStartListener(std::function<void(const HandStart&)> listener) { handStartListener() = std::move(listener); }

eng::RefPtr<Demonstration> Demonstration::create(Stage stage) {
    eng::RefPtr<Demonstration> d(new Demonstration(std::move(stage)));
    if (!d->init()) return nullptr;
    return d;
}

bool Demonstration::init() {
    if (!eng::Layer::init()) return false;
    hand_ = addDesignSprite(this, kHandImage, {0, 0}, 1);
    hand_->setAnchorPoint(kFingertip);
    hand_->setVisible(false);
    // The scales that fit the hand to the screen; place() multiplies these and not the current
    // ones, so presses do not add up frame by frame.
    handScaleX_ = hand_->getScaleX();
    handScaleY_ = hand_->getScaleY();
    // Served before the stage, claiming nothing: it only sees that a finger came down.
    setTouchPriority(-1);
    setTouchEnabled(true);
    schedule(&Demonstration::step);
    return true;
}

bool Demonstration::touchBegan(eng::Touch*) {
    endShow();
    if (!timerStarted_) touchedInOpening_ = true;
    idle_ = 0;
    return false;
}

float Demonstration::duration(const HandShow& show) {
    float total = 0;
    for (const HandStep& s : show.steps) total += s.seconds;
    return total;
}

void Demonstration::startShow(HandShow show) {
    std::optional<eng::Vec2> anchor = show.anchor ? show.anchor() : std::nullopt;
    if (!anchor || show.steps.empty()) return;
    if (auto& listener = handStartListener()) {
        listener({stage_.number, show.gesture, toDesign(*anchor + designOffset(show.steps.front().to))});
    }
    // The listener has been told by now; show_ stays empty, so this layer draws nothing.
    if (show.stageDrawsIt) return;
    for (const FaintPicture& f : show.faint) {
        auto picture = addDesignSprite(this, f.image, {0, 0}, 0);
        picture->setOpacity(kFaintOpacity);
        faint_.push_back(picture);
    }
    hand_->setRotation(show.reachesDown ? 180 : 0);
    // place() reads show_ and showTime_ and pairs faint_ with show_->faint by index, so all three
    // are set before it runs.
    show_ = std::move(show);
    showTime_ = 0;
    place(*anchor);
}

void Demonstration::endShow() {
    show_.reset();
    hand_->setVisible(false);
    for (auto& f : faint_) removeChild(f.get());
    faint_.clear();
}

// The hand and its faint pictures where the show stands at showTime_.
void Demonstration::place(eng::Vec2 anchor) {
    // Uses up showTime_ step by step, then interpolates within the step reached. For a stroke from
    // (0, 0) to (100, 0) in 0.5 seconds, at 0.4 the first two steps take 0.3, so k is 0.1 / 0.5 =
    // 0.2 and x is 20. Past the last step the hand stays at its end.
    const std::vector<HandStep>& steps = show_->steps;
    eng::Vec2 from = steps.front().to, at = from;
    bool pressed = false;
    float t = showTime_;
    for (const HandStep& s : steps) {
        pressed = s.pressed;
        if (t <= s.seconds) {
            // A step of zero seconds counts as finished, which avoids dividing by zero.
            float k = s.seconds > 0 ? t / s.seconds : 1;
            at = {from.x + (s.to.x - from.x) * k, from.y + (s.to.y - from.y) * k};
            break;
        }
        t -= s.seconds;
        from = at = s.to;
    }
    eng::Vec2 fingertip = anchor + designOffset(at);
    hand_->setPosition(fingertip);
    float press = pressed ? kPressedScale : 1;
    hand_->setScaleX(handScaleX_ * press);
    hand_->setScaleY(handScaleY_ * press);
    hand_->setVisible(true);
    for (std::size_t k = 0; k < faint_.size(); ++k) {
        const FaintPicture& f = show_->faint[k];
        faint_[k]->setPosition((f.followsFinger ? fingertip : anchor) + designOffset(f.offset));
    }
}

void Demonstration::step(float dt) {
    if (over_) return;
    if (!begun_) {
        // The stage's first frame: the opening's show starts.
        begun_ = true;
        openingLeft_ = stage_.openingSeconds;
        if (auto show = stage_.opening()) startShow(std::move(*show));
        return;
    }
    const bool running = stage_.timerRunning();
    if (running && !timerStarted_) {
        // The opening's show gives way to the stage's own targets.
        timerStarted_ = true;
        endShow();
        idle_ = 0;
    } else if (!running && timerStarted_) {
        // Final: from here on step() returns at its first line, even if the timer runs again.
        over_ = true;
        endShow();
        return;
    }
    if (!timerStarted_) openingLeft_ -= dt;
    // touchBegan() sees a finger land; this keeps idle_ at zero for as long as one stays down.
    if (eng::Director::instance().getTouchDispatcher().anyTouchDown()) {
        endShow();
        idle_ = 0;
        return;
    }
    if (show_) {
        showTime_ += dt;
        // Asked again each frame, so the hand follows a moving target and goes when the target
        // does.
        std::optional<eng::Vec2> anchor = show_->anchor();
        if (!anchor || showTime_ >= duration(*show_)) {
            endShow();
            idle_ = 0;
        } else {
            place(*anchor);
        }
        return;
    }
    if (!timerStarted_) {
        // Again while the opening has room for a whole show, until a finger comes down.
        if (touchedInOpening_) return;
        // A show of 0.89 seconds, such as tapShow() makes, starts again only while at least that
        // much of the opening is left.
        if (auto show = stage_.opening(); show && !show->stageDrawsIt && duration(*show) <= openingLeft_)
            startShow(std::move(*show));
        return;
    }
    idle_ += dt;
    // The small allowance keeps rounding in the summed frame times from putting the replay off by
    // a frame.
    if (idle_ + 1e-4f < stage_.replayAfter) return;
    // With no target to show, idle_ stays past the limit and the next frame asks again.
    if (auto show = stage_.replay()) startShow(std::move(*show));
}
