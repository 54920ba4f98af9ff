#pragma once
// Actions: things a node does over time.
//
// Timing rules: an action started during a frame takes its first step in that
// frame's action update with the frame's whole dt; in a sequence, time left
// over when one action ends carries into the next. An action object may be
// kept and run again: running it restarts it from its beginning. Stopping
// leaves the node as it is.
#include <functional>
#include <initializer_list>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Ref.h"
#include "eng/Texture.h"

namespace eng {

class Node;
class Sprite;

class Action : public Ref {
public:
    // Binds to the node and rewinds to the beginning.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the part of dt not used because the
    // action ended within it (0 while it still runs).
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    virtual double getDuration() const = 0;  // infinite actions: a huge value
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    // True when, since startWithTarget counted `start`, the action was stopped
    // or started again (a call-back may do either to its own action).
    bool restartedOrStopped(unsigned start) const { return !target_ || starts_ != start; }
    unsigned starts() const { return starts_; }

    Node* target_ = nullptr;
    int tag_ = -1;

private:
    unsigned starts_ = 0;
};

// An action with a fixed duration; update(t) gets the progress 0..1.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    double getDuration() const override { return duration_; }
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(double duration) : duration_(duration) {}
    double duration_;
    double elapsed_ = 0;
};

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(double duration, Vec2 to) { return RefPtr<MoveTo>(new MoveTo(duration, to)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    MoveTo(double d, Vec2 to) : ActionInterval(d), to_(to) {}
    Vec2 from_, to_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(double duration, float s) { return create(duration, s, s); }
    static RefPtr<ScaleTo> create(double duration, float sx, float sy) {
        return RefPtr<ScaleTo>(new ScaleTo(duration, sx, sy));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    ScaleTo(double d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Turns to an absolute angle by the shorter way round.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(double duration, float degrees) {
        return RefPtr<RotateTo>(new RotateTo(duration, degrees));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    RotateTo(double d, float a) : ActionInterval(d), to_(a) {}
    float from_ = 0, to_, delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(double duration, float degrees) {
        return RefPtr<RotateBy>(new RotateBy(duration, degrees));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    RotateBy(double d, float a) : ActionInterval(d), delta_(a) {}
    float from_ = 0, delta_;
};

// Opacity from fully opaque down to 0, whatever it was before.
class FadeOut : public ActionInterval {
public:
    static RefPtr<FadeOut> create(double duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }
    void update(float t) override;
private:
    explicit FadeOut(double d) : ActionInterval(d) {}
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(double duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }
    void update(float) override {}
private:
    explicit DelayTime(double d) : ActionInterval(d) {}
};

// Frames of an animation: whole images, each shown for `delay` seconds.
class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<Texture>> frames, float delay) {
        return RefPtr<Animation>(new Animation(std::move(frames), delay));
    }
    const std::vector<RefPtr<Texture>>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
private:
    Animation(std::vector<RefPtr<Texture>> f, float d) : frames_(std::move(f)), delay_(d) {}
    std::vector<RefPtr<Texture>> frames_;
    float delay_;
};

// Shows the frames in turn on the sprite that runs it; scale and position stay.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const Animation& animation() const { return *animation_; }
private:
    explicit Animate(RefPtr<Animation> a);
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

// Runs a function once. Targets are held as raw pointers: a call-back never
// keeps its node alive (the node's clean-up stops the action first).
class CallFunc : public Action {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn) { return RefPtr<CallFunc>(new CallFunc(std::move(fn))); }
    template <class T>
    static RefPtr<CallFunc> create(T* target, void (T::*fn)()) {
        return create([target, fn] { (target->*fn)(); });
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double getDuration() const override { return 0; }
private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool done_ = false;
};

class Sequence : public Action {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions) {
        return RefPtr<Sequence>(new Sequence(std::move(actions)));
    }
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<Action>> actions) {
        return create(std::vector<RefPtr<Action>>(actions));
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return index_ >= actions_.size(); }
    void stop() override;
    double getDuration() const override;
private:
    explicit Sequence(std::vector<RefPtr<Action>> a) : actions_(std::move(a)) {}
    std::vector<RefPtr<Action>> actions_;
    std::size_t index_ = 0;
};

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<Action> inner) {
        return RefPtr<RepeatForever>(new RepeatForever(std::move(inner)));
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    double getDuration() const override { return 1e30; }
    Action* inner() const { return inner_.get(); }
private:
    explicit RepeatForever(RefPtr<Action> a) : inner_(std::move(a)) {}
    RefPtr<Action> inner_;
};

}  // namespace eng
