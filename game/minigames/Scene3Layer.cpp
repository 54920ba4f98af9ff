#include "minigames/Scene3Layer.h"

#include <algorithm>

#include "fx/CustomNodeAnimation.h"
#include "layout/Utils.h"

namespace {

constexpr StageTraits kTraits{
    .number = 3,
    .backgroundImage = "sc3_bg.png",
    .instructionImage = "sc3_KillInsectText.png",
    .cardImage = "card_spray.png",
    .shrinkUnmapped = true,
};

constexpr eng::Vec2 kInsectPlaces[Scene3Layer::kInsects] = {{350, 384}, {425, 500}, {600, 520},
                                                            {660, 410}, {420, 240}, {600, 240}};
constexpr const char* kInsectImages[Scene3Layer::kInsects] = {"sc3_insect1.png", "sc3_insect2.png", "sc3_insect3.png",
                                                              "sc3_insect4.png", "sc3_insect5.png", "sc3_insect6.png"};
constexpr int kInsectZ = 10;
constexpr int kCloudZ = 20;
constexpr int kBottleZ = 30;
constexpr float kCloudAboveFinger = 120;
constexpr float kSoundRestart = 1.0f;

}  // namespace

Scene3Layer::Scene3Layer() : StageLayer(kTraits) {}

void Scene3Layer::addAfterTimerBar() {
    for (int k = 0; k < kInsects; ++k) {
        insects_[k] = addDesignSprite(this, kInsectImages[k], kInsectPlaces[k], kInsectZ);
        CustomNodeAnimation::growShrinkAnimationOnNode(insects_[k].get());
    }
    cloud_ = addDesignSprite(this, "sc3_spray1.png", {800, 475}, kCloudZ);
    cloud_->setVisible(false);
    cloud_->runAction(
        eng::RepeatForever::create(Utils::createAnimate({"sc3_spray1.png", "sc3_spray2.png", "sc3_spray3.png"}, 0.1f)));
    bottle_ = addDesignSprite(this, "sc3_sprayBottle.png", {912, 384}, kBottleZ);
    spraySound_ = LoopingSound::addTo(this, "Spray.wav", kSoundRestart);
}

bool Scene3Layer::touchBegan(eng::Touch* touch) {
    // Only a touch that takes hold of the bottle starts the hiss.
    if (bottle_->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) playSpraySound();
    return true;
}

void Scene3Layer::touchMoved(eng::Touch* touch) {
    eng::Vec2 p = convertTouchToNodeSpace(touch);
    // A finger that has slipped off the bottle leaves it (and the cloud) where they are.
    if (!bottle_->boundingBox().containsPoint(p)) return;
    bottle_->setPosition(p);
    cloud_->setVisible(true);
    // At the bottle's left edge, 120 above the finger (mapped as a width).
    cloud_->setPosition(bottle_->boundingBox().getMinX(), p.y + Utils::getWidth(kCloudAboveFinger));
    sprayInsects();
}

// Insect 1 is reached by the cloud, the others by the bottle itself; only the
// first insect hit counts for a move, even one that is already gone.
void Scene3Layer::sprayInsects() {
    eng::Rect cloud = cloud_->boundingBox(), bottle = bottle_->boundingBox();
    for (int k = 0; k < kInsects; ++k) {
        const eng::Rect& reach = k == 0 ? cloud : bottle;
        if (reach.containsPoint(insects_[k]->getPosition())) {
            insects_[k]->setVisible(false);
            sprayed_[k] = true;
            return;
        }
    }
}

void Scene3Layer::touchEnded(eng::Touch*) {
    cloud_->setVisible(false);
    stopSpraySound();
}

void Scene3Layer::onTick() {
    if (std::all_of(std::begin(sprayed_), std::end(sprayed_), [](bool s) { return s; })) win(Reward::BurstWithSound);
}

// The bottle taken low (clear of the instruction) and swept over the lower
// insects; a faint bottle goes with the finger.
std::optional<HandShow> Scene3Layer::openingHand() {
    HandShow show = strokeShow("drag", following(bottle_), {{0, -104}, {-312, -144}, {-492, -144}}, 0.45f);
    show.faint = {{"sc3_sprayBottle.png", {0, 0}, true}};
    return show;
}

std::optional<HandShow> Scene3Layer::replayHand() { return openingHand(); }
