// Hands that do anything at any moment: taps, drags, holds and scribbles
// anywhere on the screen, on stages, buttons and dialogs alike, now and then
// a trip to the background (after which the drawing surface is sometimes
// made anew, as a phone does). A third of the gestures start on a button, so
// that the game moves on; over the grown-ups' gate nearly all of them do, so
// that its keys are pressed in full answers (all wrong, since these hands
// cannot read) as well as its way back. The one button it leaves alone is the exit
// dialog's yes, which would close the app and end the run: over that dialog
// it only taps, and never on yes. Over a dialog or the gate a fifth of the
// gestures take its way out (close, later, no, Back), as a child gets out:
// hands that only ever reopened them never pressed play again.
#include <algorithm>
#include <vector>

#include "Policy.h"

namespace {

class RandomPolicy : public Policy {
public:
    void sceneStarted(const Screen&) override {}

    void act(const Screen& screen, Controls& controls) override {
        if (backgroundFrames_ > 0) {
            if (--backgroundFrames_ > 0) return;
            // Back from the background the phone may have made the drawing surface anew.
            if (controls.chance(0.5)) controls.session.surfaceRecreated();
            controls.session.foreground();
            return;
        }
        if (framesLeft_ > 0) {
            --framesLeft_;
            continueGesture(screen, controls);
            if (framesLeft_ == 0) endGesture(controls);
            return;
        }
        if (restFrames_ > 0) {
            --restFrames_;
            return;
        }
        startGesture(screen, controls);
    }

private:
    enum class Gesture { Tap, Drag, Hold, Scribble };

    void startGesture(const Screen& screen, Controls& controls) {
        restFrames_ = controls.roll(0, 20);
        if (controls.chance(kBackgroundChance)) {
            controls.finger.up();
            controls.session.background();
            backgroundFrames_ = controls.roll(1, 120);
            return;
        }
        if (const Seen* out = wayOut(screen); out && controls.chance(kWayOutChance)) {
            gesture_ = Gesture::Tap;
            framesLeft_ = controls.roll(0, 3);
            controls.finger.down(out->center());
            if (framesLeft_ == 0) endGesture(controls);
            return;
        }
        const Seen* yes = screen.shows("EXIT.png") ? screen.button("Yes-1.png") : nullptr;
        eng::Vec2 start = startPoint(screen, controls);
        for (int tries = 0; yes && yes->box.containsPoint(start) && tries < 10; ++tries) {
            start = anywhere(screen, controls);
        }
        if (yes && yes->box.containsPoint(start)) return;
        // Over the exit dialog only taps: a drag from "no" that ends on "yes" would press yes.
        int kind = yes ? 0 : controls.roll(0, 99);
        if (kind < 40) {
            gesture_ = Gesture::Tap;
            framesLeft_ = controls.roll(0, 3);
        } else if (kind < 70) {
            gesture_ = Gesture::Drag;
            framesLeft_ = controls.roll(3, 60);
            dragFrom_ = start;
            dragTo_ = anywhere(screen, controls);
            dragFrames_ = framesLeft_;
        } else if (kind < 85) {
            gesture_ = Gesture::Hold;
            framesLeft_ = controls.roll(10, 120);
        } else {
            gesture_ = Gesture::Scribble;
            framesLeft_ = controls.roll(10, 90);
        }
        controls.finger.down(start);
        if (framesLeft_ == 0) endGesture(controls);
    }

    // Now and then the system takes a touch away instead of the finger lifting.
    static void endGesture(Controls& controls) {
        if (controls.chance(kCancelChance)) {
            controls.finger.cancel();
        } else {
            controls.finger.up();
        }
    }

    void continueGesture(const Screen& screen, Controls& controls) {
        Finger& finger = controls.finger;
        switch (gesture_) {
            case Gesture::Tap:
            case Gesture::Hold: break;
            case Gesture::Drag: {
                float done = float(dragFrames_ - framesLeft_) / float(dragFrames_);
                finger.move(dragFrom_ + (dragTo_ - dragFrom_) * done);
                break;
            }
            case Gesture::Scribble: {
                eng::Size w = screen.window();
                eng::Vec2 p = finger.where();
                p.x = std::clamp(p.x + float(controls.roll(-40, 40)), 0.0f, w.width - 1);
                p.y = std::clamp(p.y + float(controls.roll(-40, 40)), 0.0f, w.height - 1);
                finger.move(p);
                break;
            }
        }
    }

    // The button that closes the dialog or gate on top, if one is up.
    static const Seen* wayOut(const Screen& screen) {
        for (const char* picture : {"gate_back-1.png", "Close-Button.png", "Rate-Later-1.png", "No-1.png"}) {
            if (const Seen* button = screen.button(picture)) return button;
        }
        return nullptr;
    }

    static eng::Vec2 anywhere(const Screen& screen, Controls& controls) {
        eng::Size w = screen.window();
        return {float(controls.roll(0, int(w.width) - 1)), float(controls.roll(0, int(w.height) - 1))};
    }

    static eng::Vec2 startPoint(const Screen& screen, Controls& controls) {
        std::vector<const Seen*> buttons;
        for (const Seen& b : screen.buttons()) {
            if (b.picture != "Yes-1.png") buttons.push_back(&b);
        }
        const double onAButton = screen.shows("gate_panel.png") ? kOnAGateButtonChance : kOnAButtonChance;
        if (!buttons.empty() && controls.chance(onAButton)) {
            return buttons[std::size_t(controls.roll(0, int(buttons.size()) - 1))]->center();
        }
        return anywhere(screen, controls);
    }

    static constexpr double kBackgroundChance = 0.002;
    static constexpr double kOnAButtonChance = 0.33;
    static constexpr double kOnAGateButtonChance = 0.9;
    static constexpr double kCancelChance = 0.05;
    static constexpr double kWayOutChance = 0.2;
    Gesture gesture_ = Gesture::Tap;
    int framesLeft_ = 0, restFrames_ = 0, backgroundFrames_ = 0, dragFrames_ = 1;
    eng::Vec2 dragFrom_, dragTo_;
};

}  // namespace

std::unique_ptr<Policy> makeRandomPolicy() { return std::make_unique<RandomPolicy>(); }
