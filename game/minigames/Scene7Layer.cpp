/*
 * Counts how much the child rubs the plunger and, once the count passes a threshold, brings up a
 * random insect as the reward. The touch handlers raise rubCount_ and run the pumping picture and
 * sound; onTick compares the count, so the win comes at a tick and not in the middle of a touch.
 * The wheel and insects are built hidden in addBeforeTimerBar, ready for showInsect to switch on.
 */
#include "minigames/Scene7Layer.h"

#include "fx/CustomNodeAnimation.h"
#include "layout/Utils.h"
#include "round/Round.h"
#include "state/GameConf.h"

namespace {

constexpr StageTraits kTraits{
    .number = 7,
    .backgroundImage = "sc7_bg.png",
    .instructionImage = "hintHandImage.png",
    .instructionPosition = {400, 384},
    .instructionRotation = -120,
};

constexpr eng::Vec2 kToilet{394, 255};
constexpr eng::Vec2 kInsectPlace{350, 610};
constexpr const char* kInsectImages[5] = {"sc7_insect1.png", "sc7_insect2.png", "sc7_insect3.png", "sc7_insect4.png",
                                          "sc7_insect5.png"};
constexpr float kSuckerSoundRestart = 1.0f;
constexpr int kOrdinaryRubs = 70;  // more than this wins
constexpr int kHarderRubs = 100;

}  // namespace

Scene7Layer::Scene7Layer() : StageLayer(kTraits) {}

eng::RefPtr<eng::Action> Scene7Layer::instructionAnimation() { return CustomNodeAnimation::moveHandAnimation(); }

// The z-orders put the water (20) between the inner toilet (10) and the toilet (30), the plunger
// (50) in front of them, and the wheel (59) just behind the insects (60).
void Scene7Layer::addBeforeTimerBar() {
    addDesignSprite(this, "sc7_toilet1.png", kToilet, 30);
    addDesignSprite(this, "sc7_innerToilet.png", kToilet, 10);
    addDesignSprite(this, "sc7_water.png", {241, 55}, 20);
    plunger_ = addDesignSprite(this, "sc7_sucker1.png", {285, 435}, 50);
    plungerAnimation_ = Utils::createAnimate({"sc7_sucker1.png", "sc7_sucker2.png"}, 0.2f);

    wheel_ = addDesignSprite(this, "sc7_wheel.png", kInsectPlace, 59);
    wheel_->setVisible(false);
    wheel_->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.7, -300)));
    for (int i = 0; i < 5; ++i) {
        insects_[i] = addDesignSprite(this, kInsectImages[i], kInsectPlace, 60);
        insects_[i]->setVisible(false);
    }

    suckerSound_ = LoopingSound::addTo(this, "sound_Sucker.wav", kSuckerSoundRestart);
}

bool Scene7Layer::touchBegan(eng::Touch* touch) {
    if (plunger_->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) playSuckerSound();
    return true;
}

void Scene7Layer::touchMoved(eng::Touch* touch) {
    if (!plunger_->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) return;
    // The first movement over the still plunger only starts the pumping.
    if (plunger_->numberOfRunningActions() == 0) {
        plunger_->runAction(eng::RepeatForever::create(plungerAnimation_));
    } else {
        // The count outlives touchEnded, so rubs add up over several touches, but each new touch
        // spends its first movement over the plunger on the animation: 71 rubs in one touch take
        // 72 movements.
        ++rubCount_;
    }
}

void Scene7Layer::touchEnded(eng::Touch*) {
    // touchMoved takes a plunger without running actions as still, so this also arms the next
    // start.
    plunger_->stopAllActions();
    stopSuckerSound();
}

void Scene7Layer::onTick() {
    int threshold = wonLastTime() ? kHarderRubs : kOrdinaryRubs;
    if (rubCount_ <= threshold) return;
    // The insect is this stage's reward: no burst, no success sound.
    showInsect();
    win(Reward::Own);
}

void Scene7Layer::showInsect() {
    Round::seedFromClock();
    // drawBelow(5) gives 0 to 4, the indexes of insects_.
    eng::Sprite* insect = insects_[Round::drawBelow(5)].get();
    GameConf::playEffectt("sound_InsectAppear.wav");
    insect->setVisible(true);
    CustomNodeAnimation::buzzAnimation(insect);
    wheel_->setVisible(true);
    plunger_->setVisible(false);
}

// The opening has the stage's own hint hand; only its line is traced.
std::optional<HandShow> Scene7Layer::openingHand() {
    HandShow show;
    show.gesture = "rub";
    show.anchor = anchoredAt(kTraits.instructionPosition);
    show.steps = {{{0, 0}, 1.4f, true}};
    show.stageDrawsIt = true;
    return show;
}

// Later the hand rubs the plunger up and down.
std::optional<HandShow> Scene7Layer::replayHand() {
    return strokeShow("rub", following(plunger_), {{0, -15}, {0, -75}, {0, 35}, {0, -75}, {0, 35}}, 0.2f);
}
