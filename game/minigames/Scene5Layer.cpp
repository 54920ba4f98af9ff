/*
 * Runs a stage in which cockroaches dash out of a hole and must be hit before the time is up. The
 * timer's start schedules animateCockroach, which launches them one by one. A touch goes through
 * showThumb to smash, which counts the hit, and the next tick turns a full count into the win.
 * Launching, hit testing and counting share launchesWanted_, which is set while the pictures are
 * added and so has to be ready before the timer starts.
 */
#include "minigames/Scene5Layer.h"

#include "layout/Utils.h"
#include "state/GameConf.h"

namespace {

constexpr StageTraits kTraits{
    .number = 5,
    .backgroundImage = "sc5_bg.png",
    .instructionImage = "sc5_smashText.png",
    .cardImage = "card_cockroach.png",
    .timeOutResultZ = 2000,
    .endSceneResultZ = 2000,
};

constexpr const char* kDeadCockroachImage = "sc5_deadCockroach.png";
constexpr eng::Vec2 kHole{712, 325};
constexpr float kLaunchInterval = 0.5f;
constexpr float kMoveSoundRestart = 4.0f;
constexpr float kFadeSeconds = 0.5f;

}  // namespace

Scene5Layer::Scene5Layer() : StageLayer(kTraits) {}

void Scene5Layer::addAfterTimerBar() {
    // After a win last time there are two cockroaches, each running for 2 seconds; otherwise a
    // single one takes 4.
    bool harder = wonLastTime();
    launchesWanted_ = harder ? 2 : 1;
    runDuration_ = harder ? 2.0f : 4.0f;

    for (auto& cockroach : cockroaches_) {
        cockroach = addDesignSprite(this, "sc5_cockroach1.png", {512, 200}, 20);
        cockroach->setVisible(false);
    }
    // One z above the cockroaches' 20, so they come out from under the hole's picture.
    hole_ = addDesignSprite(this, "sc5_hole.png", kHole, 21);
    // Never shown: it loads the dead picture before the first hit needs it.
    deadCockroach_ = addDesignSprite(this, kDeadCockroachImage, {350, 720}, 30);
    deadCockroach_->setVisible(false);
    thumb_ = addDesignSprite(this, "sc5_thumb.png", {512, 200}, 40);
    thumb_->setVisible(false);

    // A sound for each cockroach, so that hitting one does not silence the other.
    moveSound1_ = LoopingSound::addTo(this, "sound_CockroachMove.wav", kMoveSoundRestart);
    moveSound2_ = LoopingSound::addTo(this, "sound_CockroachMove.wav", kMoveSoundRestart);
}

void Scene5Layer::onStartTimer() {
    schedule(&Scene5Layer::animateCockroach, kLaunchInterval, unsigned(launchesWanted_), kLaunchInterval);
}

void Scene5Layer::animateCockroach(float) {
    int k = ++launched_;
    eng::Sprite* cockroach = cockroaches_[k - 1].get();
    if (k == 1) {
        playCockroachMoveSound();
    } else {
        playCockroachMoveSound2();
    }
    cockroach->setPosition(Utils::makeMultiresolutionPoints(kHole));
    cockroach->setRotation(k == 1 ? -45.0f : 90.0f);
    cockroach->setVisible(true);
    // showThumb looks cockroaches up by this tag, so one can be hit only once it has been
    // launched.
    cockroach->setTag(k);

    // The run ends just beyond the edge, by the size of cockroach 1 as it is now.
    eng::Rect box = cockroaches_[0]->boundingBox();
    float w = box.size.width, h = box.size.height;
    // With a box of 100 by 80, cockroach 1 heads for {-100, 848}, past the top left corner, and
    // cockroach 2 for {1124, 384}, past the right edge.
    eng::Vec2 target = k == 1 ? eng::Vec2{-w, h + 768} : eng::Vec2{w + 1024, 384};
    cockroach->runAction(eng::MoveTo::create(runDuration_, Utils::makeMultiresolutionPoints(target)));

    // The launch count ends the schedule here, which keeps k from running past launchesWanted_.
    if (launched_ == launchesWanted_) unschedule(&Scene5Layer::animateCockroach);
}

bool Scene5Layer::touchBegan(eng::Touch* touch) {
    showThumb(convertTouchToNodeSpace(touch));
    return true;
}

void Scene5Layer::showThumb(eng::Vec2 p) {
    // Cockroach 1 first, so a touch where both overlap hits cockroach 1.
    for (int k = 1; k <= 2; ++k) {
        eng::Node* cockroach = getChildByTag(k);
        if (cockroach && cockroach->boundingBox().containsPoint(p)) {
            smash(k);
            break;
        }
    }
    // The win is only flagged here; onTick acts on it.
    if (hits_ == launchesWanted_) won_ = true;
}

void Scene5Layer::smash(int k) {
    eng::Sprite* cockroach = cockroaches_[k - 1].get();
    // Has to come before the fade is started, or it would stop that too; without it the dead
    // cockroach would go on running.
    cockroach->stopAllActions();
    if (k == 2) cockroach->setVisible(false);
    thumb_->setVisible(true);
    thumbF();
    // The falling opacity is also what tells replayHand that this cockroach has been hit.
    cockroach->runAction(eng::FadeOut::create(kFadeSeconds));
    cockroach->setTexture(eng::TextureCache::instance().addImage(kDeadCockroachImage));
    ++hits_;
    if (k == 1) {
        stopCockroachMoveSound();
        GameConf::playEffectt("sound_CockroachKilled.wav");
    } else {
        GameConf::playEffectt("sound_CockroachKilled.wav");
        stopCockroachMoveSound2();
    }
}

void Scene5Layer::thumbF() { thumb_->runAction(eng::FadeOut::create(kFadeSeconds)); }

void Scene5Layer::onTick() {
    if (won_) win(Reward::Burst);
}

void Scene5Layer::onTimeOut() {
    stopCockroachMoveSound();
    stopCockroachMoveSound2();
}

// Keeps a launch that is still due from starting after the stage has ended.
void Scene5Layer::onEndScene() { unschedule(&Scene5Layer::animateCockroach); }

// A faint cockroach just out of the front of its hole, below the instruction,
// tapped on its tail; later a running one that has not been hit.
std::optional<HandShow> Scene5Layer::openingHand() {
    HandShow show = tapShow(anchoredAt({712, 200}), {0, -35});
    show.faint = {{"sc5_cockroach1.png", {0, 0}}};
    return show;
}

std::optional<HandShow> Scene5Layer::replayHand() {
    for (auto& cockroach : cockroaches_) {
        auto onScreen = following(cockroach, 60);
        // The show gets this function itself, not just one position, so a hit made later also
        // yields nullopt. The cockroach is captured by value because the loop's reference does not
        // outlive the call.
        std::function<std::optional<eng::Vec2>()> running = [cockroach, onScreen]() -> std::optional<eng::Vec2> {
            if (cockroach->getOpacity() < 255) return std::nullopt;  // hit: fading away
            return onScreen();
        };
        if (running()) return tapShow(running, {0, -20});
    }
    return std::nullopt;
}
