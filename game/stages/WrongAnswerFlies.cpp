/*
 * Puts three endlessly animated flies on a stage, hidden at first, and shows or hides them
 * together; addTo must come before setVisible, which uses the stored sprites unchecked.
 */
#include "stages/WrongAnswerFlies.h"

#include "layout/Building.h"

namespace {

struct FlyPlace {
    eng::Vec2 designPoint;
    float secondsPerPicture;
};
// The differing picture times keep the flies from moving in step.
constexpr FlyPlace kFlies[3] = {{{512, 384}, 0.1f}, {{612, 384}, 0.2f}, {{412, 384}, 0.3f}};
constexpr int kFlyZ = 100000;
constexpr int kFlyPictures = 9;

}  // namespace

void WrongAnswerFlies::addTo(eng::Node* stage) {
    for (int i = 0; i < 3; ++i) {
        auto fly = addDesignSprite(stage, "Fly1.png", kFlies[i].designPoint, kFlyZ);
        fly->setVisible(false);
        fly->runAction(
            eng::RepeatForever::create(Utils::createAnimateFromOne(kFlyPictures, kFlies[i].secondsPerPicture, "Fly")));
        flies_[i] = fly;
    }
}

void WrongAnswerFlies::setVisible(bool visible) {
    for (auto& fly : flies_) fly->setVisible(visible);
}
