#include "minigames/Scene4Layer.h"

#include <utility>

#include "layout/Utils.h"
#include "round/Round.h"
#include "state/GameConf.h"

namespace {

constexpr StageTraits kTraits{
    .number = 4,
    .backgroundImage = "sc4_bg.png",
    .instructionImage = "sc4_openEmptyDoorText.png",
    .cardImage = "card_doors.png",
    .backgroundZ = 0,
    .frameZ = 1900,
    .barZ = 1901,
    .timeOutResultZ = 2000,
    .endSceneResultZ = 2000,
};

constexpr const char* kDoorImages[Scene4Layer::kDoors] = {"sc4_door1.png", "sc4_door2.png",     "sc4_door3.png",
                                                          "sc4_door4.png", "sc4_door5.png",     "sc4_door2.png",
                                                          "sc4_door4.png", "sc4_emptyDoor.png", "sc4_emptyDoor.png"};
constexpr const char* kOpenDoorImage = "sc4_openDoor.png";
constexpr eng::Vec2 kDoorStart{350, 410};
constexpr float kRowHeight = 410;
constexpr float kDoorSpacing = 324;
constexpr float kSlideEndX = -2916;  // where the first door ends: the whole row is off the left edge
constexpr int kDoorZ = 10;
constexpr float kSoundRestart = 0.4f;

}  // namespace

Scene4Layer::Scene4Layer() : StageLayer(kTraits) {}

Scene4Layer::DoorOrder Scene4Layer::shuffledDoorOrder(const Round::DrawBelow& drawBelow) {
    DoorOrder order;
    for (int i = 0; i < kDoors; ++i) order[i] = i + 1;
    // Row positions are counted from 1 here: position i swaps with one of 4..i.
    for (int i = kFixedDoors + 2; i <= kDoors; ++i) {
        int j = kFixedDoors + 1 + int(drawBelow(i - kFixedDoors));
        std::swap(order[i - 1], order[j - 1]);
    }
    return order;
}

void Scene4Layer::beforeSetUp() { moveDuration_ = wonLastTime() ? 2.0f : 4.0f; }

void Scene4Layer::addBeforeInstruction() { flies_.addTo(this); }

void Scene4Layer::addAfterTimerBar() {
    for (int n = 0; n < kDoors; ++n) {
        doors_[n] = addDesignSprite(this, kDoorImages[n], kDoorStart, kDoorZ);
        doors_[n]->setVisible(false);
    }
    // Never shown: it has the open picture loaded before the first touch needs it.
    openDoor_ = addDesignSprite(this, kOpenDoorImage, kDoorStart, kDoorZ);
    openDoor_->setVisible(false);
    doorSound_ = LoopingSound::addTo(this, "sound_DoorsMove.wav", kSoundRestart);
}

void Scene4Layer::onStartTimer() {
    for (auto& door : doors_) door->setVisible(true);
    GenerateRandomDoors();
    playDoorMoveSound();
}

void Scene4Layer::GenerateRandomDoors() {
    Round::seedFromClock();
    DoorOrder order = shuffledDoorOrder(Round::drawBelow);
    // The first door's left edge at the screen's left edge, the rest off to the right.
    int x = int(doors_[0]->boundingBox().size.width / 2);
    int spacing = int(Utils::getWidth(kDoorSpacing));
    row_.clear();
    for (int n : order) {
        eng::Sprite* door = doors_[n - 1].get();
        door->setPosition(float(x), Utils::getHeight(kRowHeight));
        door->setTag(n);
        row_.push_back(door);
        x += spacing;
    }
    animateDoors(row_);
}

void Scene4Layer::animateDoors(const std::vector<eng::RefPtr<eng::Sprite>>& row) {
    int x = int(Utils::getWidth(kSlideEndX));
    for (const auto& door : row) {
        door->runAction(eng::MoveTo::create(moveDuration_, {float(x), Utils::getHeight(kRowHeight)}));
        x = int(float(x) + Utils::getWidth(kDoorSpacing));
    }
}

void Scene4Layer::stopDoors() {
    stopDoorMoveSound();
    for (auto& door : row_) door->stopAllActions();
}

// Closed doors are tested first, so where a closed door overlaps a free one
// the closed one wins. Touches go off at once: only the first one counts.
bool Scene4Layer::touchBegan(eng::Touch* touch) {
    eng::Vec2 p = convertTouchToNodeSpace(touch);
    for (int tag = 1; tag <= kDoors; ++tag) {
        eng::Sprite* door = doors_[tag - 1].get();  // the door carrying this tag
        if (!door->boundingBox().containsPoint(p)) continue;
        if (tag <= kClosedDoors) {
            wrongTouch();
        } else {
            openDoor(door);
        }
        return true;
    }
    wrongTouch();
    return true;
}

void Scene4Layer::openDoor(eng::Sprite* door) {
    door->setTexture(eng::TextureCache::instance().addImage(kOpenDoorImage));
    setTouchEnabled(false);
    won_ = true;
    GameConf::playEffectt("sound_Success.wav");
    stopDoors();
}

void Scene4Layer::wrongTouch() {
    failed_ = true;
    setTouchEnabled(false);
    stopDoors();
    flies_.setVisible(true);
    GameConf::playEffectt("sound_Fail.wav");
}

void Scene4Layer::onTick() {
    if (won_) {
        win(Reward::Burst);
    } else if (failed_) {
        loseAfterDelay();
    }
}

void Scene4Layer::onTimeOut() { stopDoorMoveSound(); }
void Scene4Layer::onEndScene() { flies_.setVisible(false); }
void Scene4Layer::onEndSceneFailed() { flies_.setVisible(false); }

// The free door is tapped at its foot, below the instruction: in the opening
// a faint one where the row passes, later a real one while it is well inside
// the screen.
std::optional<HandShow> Scene4Layer::openingHand() {
    HandShow show = tapShow(anchoredAt({512, 410}), {0, -135});
    show.faint = {{"sc4_emptyDoor.png", {0, 0}}};
    return show;
}

std::optional<HandShow> Scene4Layer::replayHand() {
    for (int k = kClosedDoors; k < kDoors; ++k) {
        auto door = following(doors_[k], 100);
        if (door()) return tapShow(door, {0, -135});
    }
    return std::nullopt;
}

// A free door crosses the fast row in about half a second: shown as it passes.
float Scene4Layer::handReplayAfter() const { return wonLastTime() ? 0.0f : 1.0f; }
