/*
 * Runs one mini-game stage from set-up to result. init builds the shared sprites around the hooks
 * and starts the instruction's animation, whose last step, startTimer, turns touches on and
 * schedules the ticks. From then on reduceTimerBar either shrinks the bar or ends the stage by
 * time-out, while a subclass reports its own outcome through win or loseAfterDelay, which stop the
 * ticks and schedule the matching end. Each of the three ends records the outcome first and then
 * puts a ResultLayer on top.
 */
#include "stages/StageLayer.h"

#include "corner/PlayRecord.h"
#include "fx/ActivityCompleteParticle.h"
#include "fx/CustomNodeAnimation.h"
#include "layout/Utils.h"
#include "pace/Pace.h"
#include "round/Round.h"
#include "stages/ResultLayer.h"
#include "state/GameConf.h"
#include "state/GamePrefs.h"

namespace {

constexpr float kBarShrinkPerTick = 0.033f;
constexpr int kWrongAnswerResultZ = 2000;
constexpr int kBurstZ = 10000;
constexpr unsigned kBurstParticles = 500;
constexpr eng::Vec2 kBurstPoints[] = {{512, 384}, {712, 384}, {312, 384}, {512, 584}, {512, 184}};
constexpr float kCardGap = 10;  // between the card and the text's left end

}  // namespace

bool StageLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::log("Scene %d init Called", traits_.number);
    beforeSetUp();

    addDesignBackground(this, traits_.backgroundImage, traits_.backgroundZ);
    addBeforeInstruction();

    instruction_ = addDesignSprite(this, traits_.instructionImage, traits_.instructionPosition, 1000);
    instruction_->setRotation(traits_.instructionRotation);
    addBeforeTimerBar();

    eng::Vec2 framePoint{5, 650}, barPoint{0, 650};
    if (traits_.barAndFrameSwapped) std::swap(framePoint, barPoint);
    auto frame = addDesignSprite(this, "timer_barFrame.png", framePoint, traits_.frameZ);
    frame->setAnchorPoint({0, 0.5f});
    timerBar_ = addDesignSprite(this, "timer_bar.png", barPoint, traits_.barZ);
    // With the anchor on the left edge, scaling in x leaves that edge in place and the bar
    // shortens from the right.
    timerBar_->setAnchorPoint({0, 0.5f});
    addAfterTimerBar();

    if (traits_.cardImage) addCard();

    tickCount_ = 0;
    // Read once per stage, because the opening's length, the tick limit and the shrink per tick
    // must all use the same pace.
    stretch_ = paceStretch();
    // The relaxed pace waits as long again once the instruction has gone, so
    // that the hand can be seen whole before the timer starts.
    auto animation = instructionAnimation();
    const double opening = animation->getDuration() * stretch_;
    std::vector<eng::RefPtr<eng::Action>> steps{animation};
    // At stretch 2 a 3 s animation gives an opening of 6 s, so the added delay is 3 s; at stretch
    // 1 there is nothing to wait for.
    if (stretch_ > 1) steps.push_back(eng::DelayTime::create(opening - animation->getDuration()));
    steps.push_back(eng::CallFunc::create(this, &StageLayer::startTimer));
    instruction_->runAction(eng::Sequence::create(std::move(steps)));

    demonstration_ = Demonstration::create({
        .number = traits_.number,
        .openingSeconds = float(opening),
        .opening = [this] { return openingHand(); },
        .replay = [this] { return replayHand(); },
        .timerRunning = [this] { return isScheduled(&StageLayer::reduceTimerBar); },
        .replayAfter = handReplayAfter(),
    });
    addChild(demonstration_, Demonstration::kZ);
    return true;
}

// The card rides on the text, left of its words, at the text's own scale.
void StageLayer::addCard() {
    auto card = eng::Sprite::create(traits_.cardImage);
    eng::Size text = instruction_->getContentSize();
    eng::Size size = card->getContentSize();
    // The card hangs from its centre in the text's coordinates, where x = 0 is the text's left
    // end. A card 100 wide sits at x = -60, so its right edge is at -10.
    card->setPosition(-size.width / 2 - kCardGap, text.height / 2);
    instruction_->addChild(card);
}

eng::RefPtr<eng::Action> StageLayer::instructionAnimation() { return CustomNodeAnimation::leftToRightAnimation1(); }

void StageLayer::startTimer() {
    setTouchEnabled(true);
    onStartTimer();
    schedule(&StageLayer::reduceTimerBar, kTickInterval);
}

void StageLayer::reduceTimerBar(float) {
    // Tested before the count goes up, so at the normal pace calls 1 to 30 shrink the bar and call
    // 31 ends the stage. Unscheduling here keeps the loss from being recorded twice.
    if (tickCount_ == kTicks * stretch_) {
        onTimeOut();
        unschedule(&StageLayer::reduceTimerBar);
        Round::stageLost(traits_.number);
        PlayRecord::instance().stageEnded(false);
        stopAllActions();
        showResult(traits_.timeOutResultZ);
        return;
    }
    ++tickCount_;
    // Dividing by the pace makes the whole shrink equal at both: unmapped, 30 ticks of 0.033 or 60
    // of 0.0165 both take 0.99 off the scale.
    float shrink = (traits_.shrinkUnmapped ? kBarShrinkPerTick : Utils::getWidth(kBarShrinkPerTick)) / stretch_;
    timerBar_->setScaleX(timerBar_->getScaleX() - shrink);
    onTick();
}

void StageLayer::win(Reward reward) {
    if (reward == Reward::BurstWithSound) GameConf::playEffectt("sound_Success.wav");
    if (reward != Reward::Own) raiseSuccessBurst();
    // The ticks must stop now, or a time-out could still fall within the delay and record a loss
    // for a stage already won.
    unschedule(&StageLayer::reduceTimerBar);
    scheduleOnce(&StageLayer::endScene, kEndDelay);
}

void StageLayer::loseAfterDelay() {
    unschedule(&StageLayer::reduceTimerBar);
    scheduleOnce(&StageLayer::endSceneFailed, kEndDelay);
}

void StageLayer::raiseSuccessBurst() {
    int tag = kBurstFirstTag;
    for (eng::Vec2 point : kBurstPoints) {
        auto burst = ActivityCompleteParticle::createWithTotalParticles(kBurstParticles, "particle_spark.png");
        // A burst that could not be made uses up no tag, so the tags in use run on without a gap
        // from kBurstFirstTag.
        if (!burst) continue;
        burst->setPosition(Utils::makeMultiresolutionPoints(point));
        addChild(burst, kBurstZ, tag++);
    }
}

void StageLayer::removeSuccessBurst() {
    // The 5 is the number of kBurstPoints; change both together.
    for (int tag = kBurstFirstTag; tag < kBurstFirstTag + 5; ++tag) removeChildByTag(tag, true);
}

void StageLayer::endScene(float) {
    removeSuccessBurst();
    unschedule(&StageLayer::reduceTimerBar);
    onEndScene();
    Round::stageWon(traits_.number);
    PlayRecord::instance().stageEnded(true);
    stopAllActions();
    showResult(traits_.endSceneResultZ);
}

void StageLayer::endSceneFailed(float) {
    onEndSceneFailed();
    Round::stageLost(traits_.number);
    PlayRecord::instance().stageEnded(false);
    stopAllActions();
    showResult(kWrongAnswerResultZ);
}

void StageLayer::showResult(int z) {
    auto result = ResultLayer::create();
    if (!result) return;
    addChild(result, z);
    result->createUI();
}

// Stage numbers start at 1 and the flags at 0, so stage 8 reads wonLastTime[7]; the number must
// stay within 1 to 8.
bool StageLayer::wonLastTime() const { return GamePrefs::instace()->wonLastTime[traits_.number - 1]; }
