#include "minigames/Scene6Layer.h"

#include <algorithm>

#include "layout/Utils.h"
#include "state/GameConf.h"

namespace {

constexpr StageTraits kTraits{
    .number = 6,
    .backgroundImage = "sc6_bg.png",
    .instructionImage = "sc6_dryText.png",
    .cardImage = "card_dry.png",
};

constexpr eng::Vec2 kHandsStart{512, 0};
constexpr eng::Vec2 kHotAir{495, 245};
constexpr float kDryerSoundRestart = 6.0f;
constexpr int kOrdinaryDryingTicks = 10;  // more than this wins
constexpr int kHarderDryingTicks = 20;
constexpr int kOpacityStep = 19;

}  // namespace

Scene6Layer::Scene6Layer() : StageLayer(kTraits) {}

void Scene6Layer::addAfterTimerBar() {
    dryHands_ = addDesignSprite(this, "sc6_dryHands.png", kHandsStart, 20);
    wetHands_ = addDesignSprite(this, "sc6_wetHands.png", kHandsStart, 21);
    drying_.setPictures(dryHands_.get(), wetHands_.get());
    hotAirAnimated_ = addDesignSprite(this, "sc6_hotAir1.png", kHotAir, 22);
    hotAirAnimated_->setVisible(false);
    hotAirAnimated_->runAction(
        eng::RepeatForever::create(Utils::createAnimate({"sc6_hotAir1.png", "sc6_hotAir2.png"}, 0.1f)));
    // Added later at the same z, so it is drawn above the animated stream.
    hotAirStill_ = addDesignSprite(this, "sc6_hotAir2.png", kHotAir, 22);

    dryerSound_ = LoopingSound::addTo(this, "sound_Dryer.wav", kDryerSoundRestart);
}

void Scene6Layer::onStartTimer() {
    playDryerSound();
    hotAirAnimated_->setVisible(true);
}

bool Scene6Layer::touchBegan(eng::Touch*) { return true; }

void Scene6Layer::touchMoved(eng::Touch* touch) { drying_.move(convertTouchToNodeSpace(touch), isHandsTouched); }

void Scene6Layer::touchEnded(eng::Touch*) { isHandsTouched = false; }

void Scene6Layer::dryALittle() {
    ++dryingTime_;
    // 255, 236, ... 8, then 0: fully dry after 14 ticks.
    int opacity = wetHands_->getOpacity() - kOpacityStep;
    wetHands_->setOpacity(std::uint8_t(std::max(opacity, 0)));
}

void Scene6Layer::onTick() {
    if (isHandsTouched) dryALittle();
    int threshold = wonLastTime() ? kHarderDryingTicks : kOrdinaryDryingTicks;
    if (dryingTime_ <= threshold) return;
    stopDryerSound();
    // The success sound twice at once: one here, one with the burst.
    GameConf::playEffectt("sound_Success.wav");
    win(Reward::BurstWithSound);
}

// The wet hands taken in the drying band and moved to and fro by a hand
// reaching down from under the dryer; a faint copy goes with the finger.
std::optional<HandShow> Scene6Layer::openingHand() {
    eng::RefPtr<eng::Sprite> hands = wetHands_;
    // Measured from the hands' x at the foot of the screen, so the strokes stay in the band.
    auto anchor = [hands]() -> std::optional<eng::Vec2> { return eng::Vec2{hands->getPositionX(), 0}; };
    HandShow show = strokeShow("drag", anchor, {{0, 110}, {-80, 115}, {80, 115}, {-80, 115}}, 0.3f);
    show.reachesDown = true;  // from above, so that it is seen whole over the low hands
    show.faint = {{"sc6_wetHands.png", {0, 0}, true}};
    return show;
}

std::optional<HandShow> Scene6Layer::replayHand() { return openingHand(); }
