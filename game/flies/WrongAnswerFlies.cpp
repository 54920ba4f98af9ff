/*
 * Adds three looping fly sprites to a stage and shows or hides them together. addTo() has to run
 * before setVisible(), which goes through the sprites it stored.
 */
#include "flies/WrongAnswerFlies.h"

#include "layout/Building.h"

namespace {

struct FlyPlace {
    eng::Vec2 designPoint;
    float secondsPerPicture;
};
// With nine pictures a wing loop lasts 0.9, 1.8 or 2.7 seconds, so the flies don't flap in step.
constexpr FlyPlace kFlies[3] = {{{512, 384}, 0.1f}, {{612, 384}, 0.2f}, {{412, 384}, 0.3f}};
constexpr int kFlyZ = 100000;
const std::vector<std::string> kFlyFrames = {"Fly1.png", "Fly2.png", "Fly3.png", "Fly4.png", "Fly5.png",
                                             "Fly6.png", "Fly7.png", "Fly8.png", "Fly9.png"};

}  // namespace

void WrongAnswerFlies::addTo(eng::Node* stage) {
    for (int i = 0; i < 3; ++i) {
        auto fly = addDesignSprite(stage, kFlyFrames.front().c_str(), kFlies[i].designPoint, kFlyZ);
        fly->setVisible(false);
        fly->runAction(eng::RepeatForever::create(Utils::createAnimate(kFlyFrames, kFlies[i].secondsPerPicture)));
        flies_[i] = fly;
    }
}

void WrongAnswerFlies::setVisible(bool visible) {
    for (auto& fly : flies_) fly->setVisible(visible);
}
