/*
 * Drives the game: step() advances it by one tick and draw() paints the running scene. A tick
 * delivers the queued touches, runs the scheduler and then the actions, and switches scenes last,
 * so a replaceScene() made during the tick does not pull the scene away from the code that asked
 * for it. While stopped or ended, step() still moves the clock and the game time but does nothing
 * more.
 */
#include "eng/Director.h"

#include "eng/Clock.h"
#include "eng/Renderer.h"

namespace eng {

View* View::shared() {
    static View view;
    return &view;
}

Director& Director::instance() {
    static Director director;
    return director;
}

Director::~Director() { reset(); }

Size Director::getWinSize() const { return (view_ ? view_ : View::shared())->getFrameSize(); }

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (running_) {  // only the first scene runs at once; later ones replace
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    if (sceneListener_) sceneListener_(running_.get());
}

void Director::replaceScene(RefPtr<Scene> scene) {
    // The last request before the switch wins: asking for A and then B enters only B.
    if (scene) pending_ = std::move(scene);
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // Both pointers move before any hook runs, so a replaceScene() made in onExit() or onEnter()
    // lands in the emptied pending_ and waits for the next switch. The local reference keeps the
    // leaving scene alive through its own hooks.
    RefPtr<Scene> old = std::move(running_);
    running_ = std::move(pending_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    if (sceneListener_) sceneListener_(running_.get());
}

void Director::stopAnimation() {
    animating_ = false;
    queue_.clear();
    // Touches already down are not cancelled here but in the next step that runs, ahead of newly
    // queued ones.
    cancelTouchesDown_ = true;
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 location) {
    if (animating_) queue_.push_back({phase, id, location});
}

void Director::step(double dt) {
    Clock::instance().advance(dt);
    gameTime_ += dt;
    if (!animating_ || ended_) return;
    ++frame_;
    scheduler_.beginFrame(frame_);

    if (cancelTouchesDown_) {
        cancelTouchesDown_ = false;
        touches_.cancelAll();
    }
    // The queue is taken out first, so a touch queued by a handler waits for the next step and
    // cannot disturb the loop below.
    auto touches = std::move(queue_);
    queue_.clear();
    for (const auto& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began: touches_.touchBegan(t.id, t.location); break;
            case TouchPhase::Moved: touches_.touchMoved(t.id, t.location); break;
            case TouchPhase::Ended: touches_.touchEnded(t.id, t.location); break;
            case TouchPhase::Cancelled: touches_.touchCancelled(t.id, t.location); break;
        }
    }
    scheduler_.update(dt);
    actions_.update(dt);
    applyPendingScene();
}

void Director::draw(Renderer& renderer) {
    renderer.beginFrame(getWinSize());
    if (running_) running_->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
}

void Director::reset() {
    pending_.reset();
    // The scene leaves before the scheduler, actions and touches are cleared, because its exit
    // hooks may still use them: Layer::onExit() removes its handler from the touch dispatcher.
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        old->onExit();
        old->cleanup();
    }
    scheduler_.clear();
    actions_.clear();
    touches_.clear();
    queue_.clear();
    sceneListener_ = nullptr;
    view_ = nullptr;
    interval_ = kStepSeconds;
    displayStats_ = false;
    animating_ = true;
    ended_ = false;
    cancelTouchesDown_ = false;
    fingerSize_ = 0;
    frame_ = 0;
    gameTime_ = 0;
}

}  // namespace eng
