/*
 * Keeps a tree of nodes in which a parent owns its children through RefPtr and a child only points
 * back. Entering and leaving the running tree passes from parent to children and resumes or pauses
 * each node's timers and actions, which the Director's scheduler and action manager hold under the
 * node's address. Drawing walks the same tree in z order and hands down the combined transform. A
 * change of order only sets a dirty flag, and the sort waits until getChildren or visit needs it.
 */
#include "eng/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Renderer.h"

namespace eng {

namespace {
// Shared by all nodes and raised on each add or z change, so no two stamps are alike and children
// of equal z keep a definite order.
std::uint64_t gArrival = 0;

Scheduler& scheduler() { return Director::instance().getScheduler(); }
ActionManager& actions() { return Director::instance().getActionManager(); }
}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children may outlive this node through other references, so their back pointers must not
    // dangle.
    for (auto& child : children_) child->parent_ = nullptr;
    // A node that goes away takes its timers and actions with it, cleaned up or not.
    scheduler().unscheduleAll(this);
    // The scheduler records paused targets by address: an entry left behind would pause a later
    // node made at the same address.
    scheduler().resumeTarget(this);
    actions().removeAllActionsFromTarget(this);
    actions().resumeTarget(this);
}

RefPtr<Node> Node::create() { return createWithInit<Node>(); }

void Node::setZOrder(int z) {
    zOrder_ = z;
    // A fresh stamp puts the node in front of siblings with the same z, even when z itself did not
    // change.
    arrival_ = ++gArrival;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::addChild(RefPtr<Node> child, int zOrder, int tag) {
    assert(child && !child->parent_ && child.get() != this);
    if (!child || child->parent_) return;
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = ++gArrival;
    if (tag != kNoTag) child->tag_ = tag;
    Node* added = child.get();
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    // Under a parent that is not running, the child waits for the parent's own onEnter.
    if (running_) {
        added->onEnter();
        added->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanupChild) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    RefPtr<Node> keep = *it;  // alive until it is fully detached
    if (running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    // onExit and cleanup may run code that changes children_, which would make the first iterator
    // invalid, so the child is looked up again.
    it = std::find_if(children_.begin(), children_.end(), [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (child) detachChild(child, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) detachChild(c, cleanupChild);
}

void Node::removeFromParentAndCleanup(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    auto copy = children_;
    for (auto& c : copy) detachChild(c.get(), cleanupChildren);
}

AffineTransform Node::nodeToParentTransform() const {
    Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    float x = position_.x, y = position_.y;
    // Here the position places the corner (0, 0) of the unscaled, unrotated node, while scale and
    // rotation still work about the anchor.
    if (ignoreAnchor_) {
        x += anchorPx.x;
        y += anchorPx.y;
    }
    // Rotation is clockwise on screen, so negative in the y-up maths.
    double radians = -double(rotation_) * std::numbers::pi / 180.0;
    float c = float(std::cos(radians)), s = float(std::sin(radians));
    AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, 0, 0};
    // Chosen so that the anchor lands on the position: with the anchor at (50, 20) in pixels,
    // position (10, 20) and scale 2 without rotation, tx is 10 - 100 = -90 and ty is 20 - 40 =
    // -20, and the point (50, 20) maps to (10, 20).
    t.tx = x - (t.a * anchorPx.x + t.c * anchorPx.y);
    t.ty = y - (t.b * anchorPx.x + t.d * anchorPx.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverse().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
    running_ = true;
    // A child added by another child's onEnter is entered by addChild, as running_ is already set;
    // looping over the copy keeps it from being entered twice.
    auto copy = children_;
    for (auto& c : copy) c->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    auto copy = children_;
    for (auto& c : copy) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    auto copy = children_;
    for (auto& c : copy) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    auto copy = children_;
    for (auto& c : copy) c->cleanup();
}

Action* Node::runAction(RefPtr<Action> action) {
    Action* raw = action.get();
    // For a node outside the running tree the action starts paused, until onEnter resumes it.
    if (raw) actions().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
unsigned Node::numberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

void Node::scheduleTimer(TimerCallback cb, float interval, unsigned repeat, float delay) {
    scheduler().schedule(this, cb, interval, repeat, delay, !running_);
}
void Node::unscheduleTimer(TimerCallback cb) { scheduler().unschedule(this, cb); }
bool Node::isTimerScheduled(TimerCallback cb) const { return scheduler().isScheduled(this, cb); }
void Node::unscheduleAllSelectors() { scheduler().unscheduleAll(this); }

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// Children with negative z are drawn first, then the node, then the rest: z of -1, 0 and 3 gives
// -1, the node, 0, 3. An invisible node hides its whole subtree.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) const {
    if (!visible_) return;
    AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    sortChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) const {}

}  // namespace eng
