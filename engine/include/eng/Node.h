#pragma once
// The scene-graph node: transform, children, lifecycle, actions and timers.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

class Action;
class Node;
class Renderer;

// A node's timer callback. Any member `void T::f(float dt)` of a Node subclass fits.
using TimerCallback = void (Node::*)(float);
constexpr unsigned kRepeatForever = UINT_MAX - 1;

class Node : public Ref {
public:
    Node();
    ~Node() override;
    static RefPtr<Node> create();
    virtual bool init() { return true; }

    // --- transform (position in the parent's space; rotation in clockwise degrees)
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Layers and scenes sit at their position whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

    // --- appearance
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }

    // --- identity and order
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);  // reorders among the siblings

    // --- tree
    Node* getParent() const { return parent_; }
    // Children in drawing order: z-order, ties in the order they were added.
    const std::vector<RefPtr<Node>>& getChildren() const;
    void addChild(RefPtr<Node> child) { addChild(std::move(child), 0, kNoTag); }
    void addChild(RefPtr<Node> child, int zOrder) { addChild(std::move(child), zOrder, kNoTag); }
    virtual void addChild(RefPtr<Node> child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    // With cleanup the child's (and its children's) actions and timers stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    // --- geometry
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle after this node's transform, in the parent's space.
    Rect boundingBox() const;

    // --- lifecycle (called by the engine as the node joins or leaves a running scene)
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops this node's and its descendants' actions and timers.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions: the action is (re)started on this node; returns it.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    unsigned numberOfRunningActions() const;

    // --- timers. interval 0 means every frame; repeat counts extra runs after
    // the first (kRepeatForever for no end); delay comes before the first run.
    template <class T>
    void schedule(void (T::*cb)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
        scheduleTimer(static_cast<TimerCallback>(cb), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*cb)(float), float delay) {
        scheduleTimer(static_cast<TimerCallback>(cb), 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*cb)(float)) {
        unscheduleTimer(static_cast<TimerCallback>(cb));
    }
    template <class T>
    bool isScheduled(void (T::*cb)(float)) const {
        return isTimerScheduled(static_cast<TimerCallback>(cb));
    }
    void unscheduleAllSelectors();
    // Pauses this node's own timers and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing: visit draws the subtree in z-order; draw is this node alone.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) const;
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) const;

    static constexpr int kNoTag = -1;

protected:
    void scheduleTimer(TimerCallback cb, float interval, unsigned repeat, float delay);
    void unscheduleTimer(TimerCallback cb);
    bool isTimerScheduled(TimerCallback cb) const;
    void sortChildren() const;

private:
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenDirty_ = false;
};

}  // namespace eng
