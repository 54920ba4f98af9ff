#pragma once
// The director runs the frames. A step is, in this order,
//   1. deliver the queued touches;
//   2. advance timers, then actions, by dt;
//   3. apply a pending scene replacement (the old scene exits and is cleaned
//      up, the new one enters, then gets its enter-transition-finished call).
// The host then draws the frame into the renderer it owns.
// runWithScene is immediate; replaceScene waits for step 3. There are no transitions.
#include <cstdint>
#include <functional>
#include <vector>

#include "eng/ActionManager.h"
#include "eng/Geometry.h"
#include "eng/Layer.h"
#include "eng/Scheduler.h"
#include "eng/TouchDispatcher.h"

namespace eng {

// Every frame is one fixed step of this long, in every host, script and test.
inline constexpr int kStepsPerSecond = 60;
inline constexpr double kStepSeconds = 1.0 / kStepsPerSecond;

class Renderer;

// The drawing surface. No design resolution: points are pixels.
class View {
public:
    static View* shared();
    void setFrameSize(float width, float height) { size_ = {width, height}; }
    Size getFrameSize() const { return size_; }
private:
    Size size_{1024, 768};
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Director {
public:
    static Director& instance();

    void setOpenGLView(View* view) { view_ = view; }
    View* getOpenGLView() const { return view_; }
    Size getWinSize() const;  // the view's frame size in pixels

    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    Scene* getRunningScene() const { return running_.get(); }
    // Called with the new scene each time the running scene changes.
    void setSceneChangeListener(std::function<void(Scene*)> listener) { sceneListener_ = std::move(listener); }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Stopped (in the background), no frame runs: touches that have not been
    // delivered yet and touches that come meanwhile are dropped, and the first
    // frame after the start cancels the touches that were still down.
    void stopAnimation();
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // A fingertip's size in points, set by a host whose screen is touched. A
    // button drawn smaller takes the touches within this size around its
    // picture; 0 (the default) keeps every button to its picture.
    void setFingerSize(float points) { fingerSize_ = points; }
    float getFingerSize() const { return fingerSize_; }
    // Ends the application: the host leaves its loop after this frame.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // Touches for the next frame, in window pixels (y up); dropped while stopped.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    // One frame of dt seconds. Does nothing but move the clock while stopped
    // or ended; the frame number then stays.
    void step(double dt);
    // Draws the running scene into `renderer`, one whole frame of the view's size.
    void draw(Renderer& renderer);

    std::uint64_t frameNumber() const { return frame_; }
    double gameTime() const { return gameTime_; }  // seconds stepped so far

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    TouchDispatcher& getTouchDispatcher() { return touches_; }

    // Drops the scene and every timer, action and handler (tests, shutdown).
    void reset();

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director() = default;
    void applyPendingScene();

    View* view_ = nullptr;
    RefPtr<Scene> running_, pending_;
    std::function<void(Scene*)> sceneListener_;
    double interval_ = kStepSeconds;
    bool displayStats_ = false, animating_ = true, ended_ = false;
    bool cancelTouchesDown_ = false;
    float fingerSize_ = 0;
    std::uint64_t frame_ = 0;
    double gameTime_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    struct QueuedTouch {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    std::vector<QueuedTouch> queue_;
};

}  // namespace eng
