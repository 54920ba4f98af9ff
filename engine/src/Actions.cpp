#include "eng/Actions.h"

#include <algorithm>
#include <cmath>

#include "eng/Node.h"
#include "eng/Sprite.h"

namespace eng {

namespace {
// Durations are reached within this margin (sixty 1/60 s steps make 1 s).
constexpr double kEpsilon = 1e-7;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++starts_;
}

// --- ActionInterval

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + kEpsilon >= duration_; }

double ActionInterval::step(double dt) {
    elapsed_ += dt;
    bool done = isDone();
    float t = done || duration_ <= 0 ? 1.0f : float(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
    return done ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveTo::update(float t) { target_->setPosition(from_ + (to_ - from_) * t); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
    target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = to_ - from_;
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) { target_->setRotation(from_ + delta_ * t); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getRotation();
}

void RotateBy::update(float t) { target_->setRotation(from_ + delta_ * t); }

void FadeOut::update(float t) { target_->setOpacity(std::uint8_t(255 * (1 - t))); }

// --- Animate

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    if (!animation) return nullptr;
    return RefPtr<Animate>(new Animate(std::move(animation)));
}

Animate::Animate(RefPtr<Animation> a)
    : ActionInterval(double(a->delayPerUnit()) * double(a->frames().size())), animation_(std::move(a)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->frames();
    if (frames.empty()) return;
    int n = int(frames.size());
    int index = std::min(n - 1, int(std::floor(double(t) * n + kEpsilon)));
    if (index == shown_) return;
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
        // Keep the sprite's place and scale; only the picture changes.
        if (frames[std::size_t(index)]) sprite->setDisplayFrame(frames[std::size_t(index)]);
    }
}

// --- CallFunc

void CallFunc::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double CallFunc::step(double dt) {
    if (!done_) {
        done_ = true;
        if (fn_) fn_();
    }
    return dt;
}

// --- Sequence

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

double Sequence::step(double dt) {
    const unsigned start = starts();
    double left = dt;
    while (index_ < actions_.size()) {
        RefPtr<Action> current = actions_[index_];
        double rest = current->step(left);
        // Still running; or a call-back stopped it, or ran it again, which then
        // starts over in the next frame.
        if (!current->isDone() || restartedOrStopped(start)) return 0;
        if (++index_ == actions_.size()) return rest;
        actions_[index_]->startWithTarget(target_);
        left = rest;
    }
    return left;
}

void Sequence::stop() {
    if (index_ < actions_.size()) actions_[index_]->stop();
    Action::stop();
}

double Sequence::getDuration() const {
    double total = 0;
    for (const auto& a : actions_) total += a->getDuration();
    return total;
}

// --- RepeatForever

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    if (!inner_) return 0;
    const unsigned start = starts();
    double left = dt;
    // Whole cycles that fit in one frame are run through, and a cycle whose
    // time ran out exactly starts the next one in this step, so that every
    // frame of an animation lasts equally long across the seam. An instant
    // inner action runs once a frame.
    for (int guard = 0; guard < 64; ++guard) {
        double rest = inner_->step(left);
        if (!inner_->isDone() || restartedOrStopped(start)) return 0;
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0) return 0;
        left = rest;
    }
    return 0;
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

}  // namespace eng
