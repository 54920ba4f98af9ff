/*
 * Runs a rubbing stage in which touches and ticks share isRubbing_. Moves hand the flag to
 * washing_, and a tick that finds it set adds one to rubbingTime_ and thins the dirt until the
 * count passes the winning threshold. Lifting the finger clears the flag but not the count, so
 * separate strokes add up. The add methods create the pictures and sounds that the touch and timer
 * methods use without null checks.
 */
#include "minigames/Scene1Layer.h"

#include <algorithm>

#include "fx/ParticleShower.h"
#include "layout/Utils.h"
#include "state/GameConf.h"

namespace {

constexpr StageTraits kTraits{
    .number = 1,
    .backgroundImage = "sc1_bg.png",
    .instructionImage = "sc1_washText.png",
    .cardImage = "card_wash.png",
};

constexpr float kHandWashRestart = 1.0f;
constexpr float kShowerRestart = 0.5f;
constexpr int kOrdinaryRubbingTicks = 10;  // more than this wins
constexpr int kHarderRubbingTicks = 20;
constexpr int kDustStep = 19;
constexpr unsigned kShowerParticles = 1000;

}  // namespace

Scene1Layer::Scene1Layer() : StageLayer(kTraits) {}

// Z 4 puts the tap in front of the water, added at 3, so it covers the top of the stream.
void Scene1Layer::addBeforeInstruction() { addDesignSprite(this, "sc1_waterTap.png", {335, 600}, 4); }

void Scene1Layer::addBeforeTimerBar() {
    hands_ = addDesignSprite(this, "sc1_hands.png", {512, 214}, 0);
    dust_ = addDesignSprite(this, "sc1_handDust.png", {512, 210}, 1);
    washing_.setPictures(hands_.get(), dust_.get());
}

void Scene1Layer::addAfterTimerBar() {
    handWashSound_ = LoopingSound::addTo(this, "sound_HandWash.wav", kHandWashRestart);
    showerSound_ = LoopingSound::addTo(this, "sound_Shower.wav", kShowerRestart);
}

void Scene1Layer::onEnterTransitionDidFinish() {
    StageLayer::onEnterTransitionDidFinish();
    GameConf::playBackgroundMusic("sound_GamePlay.wav");
}

void Scene1Layer::onStartTimer() {
    playShowerSound();
    animateParticles();
}

void Scene1Layer::animateParticles() {
    // The tap's water under the spout; the emission rate stays the shower's own.
    if (auto shower = ParticleShower::createTrickle(kShowerParticles, {{440, 575}, 18, {0, -1400}, 0, 0}))
        addChild(shower, 3);
}

bool Scene1Layer::touchBegan(eng::Touch* touch) {
    // Only the sound is decided here; isRubbing_ is left to touchMoved.
    if (hands_->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) playHandWashSound();
    return true;
}

void Scene1Layer::touchMoved(eng::Touch* touch) {
    if (washing_.move(convertTouchToNodeSpace(touch), isRubbing_) == AreaDrag::Move::OffThePicture)
        eng::log("isHandsTouched = false (TOUCH MOVED)");
}

void Scene1Layer::touchEnded(eng::Touch*) {
    stopHandWashSound();
    isRubbing_ = false;
}

void Scene1Layer::washALittle() {
    ++rubbingTime_;
    // The floor at 0 keeps the unsigned opacity from wrapping: from 255, 13 ticks leave 8, and the
    // 14th would give -11, which a byte would hold as 245.
    dust_->setOpacity(static_cast<std::uint8_t>(std::max(dust_->getOpacity() - kDustStep, 0)));
    eng::log("Touch Time : %i", rubbingTime_);
}

void Scene1Layer::onTick() {
    // Counted before the test, so the 11th tick wins at once.
    if (isRubbing_) washALittle();
    int threshold = wonLastTime() ? kHarderRubbingTicks : kOrdinaryRubbingTicks;
    if (rubbingTime_ > threshold) win(Reward::BurstWithSound);
}

// Rubbing, over the hands wherever the child left them.
std::optional<HandShow> Scene1Layer::openingHand() {
    return strokeShow("rub", following(hands_), {{0, -30}, {-60, -40}, {60, -40}, {-60, -40}, {60, -40}}, 0.25f);
}

std::optional<HandShow> Scene1Layer::replayHand() { return openingHand(); }
