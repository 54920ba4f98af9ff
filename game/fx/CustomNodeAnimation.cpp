/*
 * Builds tweens from fixed timings. The methods that take a node start an endless loop on it,
 * based on the scale, rotation or position it has at the call; the others return a finite sequence
 * for the caller to run.
 */
#include "fx/CustomNodeAnimation.h"

#include "layout/Utils.h"

namespace {

eng::RefPtr<eng::Action> moveToDesignPoint(double duration, float x, float y) {
    return eng::MoveTo::create(duration, Utils::makeMultiresolutionPoints({x, y}));
}

}  // namespace

void CustomNodeAnimation::growShrinkAnimationOnNode(eng::Node* node) {
    // The starting scale is the resting size: from 1 the node goes to 0.9, 1, 0.95 and 1, then
    // pauses, 1.1 seconds in all. Calling this in mid-pulse would take the shrunken size as the
    // new rest.
    float sx = node->getScaleX();
    float sy = node->getScaleY();
    auto pulse = eng::Sequence::create({
        eng::ScaleTo::create(0.4, sx - 0.1f, sy - 0.1f),
        eng::ScaleTo::create(0.2, sx, sy),
        eng::ScaleTo::create(0.1, sx - 0.05f, sy - 0.05f),
        eng::ScaleTo::create(0.1, sx, sy),
        eng::DelayTime::create(0.3),
    });
    node->runAction(eng::RepeatForever::create(pulse));
}

void CustomNodeAnimation::swingAnimation(eng::Node* node) {
    float r = node->getRotation();
    // After the first turn each loop covers ten degrees, slowly one way in 1.4 seconds and back in
    // 0.7.
    auto swing = eng::Sequence::create({
        eng::RotateTo::create(1.4, r + 5),
        eng::RotateTo::create(0.7, r - 5),
    });
    node->runAction(eng::RepeatForever::create(swing));
}

eng::RefPtr<eng::Action> CustomNodeAnimation::leftToRightAnimation1() {
    return eng::Sequence::create({
        moveToDesignPoint(0.5, 512, 384),
        moveToDesignPoint(0.5, 612, 384),
        eng::DelayTime::create(0.3),
        moveToDesignPoint(0.3, -512, 384),
    });
}

eng::RefPtr<eng::Action> CustomNodeAnimation::moveHandAnimation() {
    std::vector<eng::RefPtr<eng::Action>> strokes;
    // Even strokes go to (350, 300), so seven of them begin and end there, taking 1.4 seconds.
    for (int i = 0; i < 7; ++i) {
        strokes.push_back(i % 2 == 0 ? moveToDesignPoint(0.2, 350, 300) : moveToDesignPoint(0.2, 400, 384));
    }
    return eng::Sequence::create(std::move(strokes));
}

void CustomNodeAnimation::buzzAnimation(eng::Node* node) {
    eng::Vec2 p = node->getPosition();
    // Targets are absolute, worked out from the position at the call, so a node moved elsewhere
    // during the loop is pulled back.
    auto to = [&p](double duration, float dx) { return eng::MoveTo::create(duration, {p.x + dx, p.y}); };
    std::vector<eng::RefPtr<eng::Action>> shiver{to(0.1, 10), to(0.1, -10)};
    for (int i = 0; i < 5; ++i) {
        shiver.push_back(to(0.03, 5));
        shiver.push_back(to(0.05, -5));
    }
    shiver.push_back(to(0.03, 5));
    // Ending at offset 0 brings the node back to its starting place before the pause, so the
    // shiver doesn't drift from loop to loop.
    shiver.push_back(to(0.07, 0));
    shiver.push_back(eng::DelayTime::create(0.3));
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(std::move(shiver))));
}
