#include "minigames/Scene8Layer.h"

#include <cmath>
#include <string>
#include <utility>

#include "bridge/HostBridge.h"
#include "layout/Utils.h"
#include "round/Round.h"
#include "state/GameConf.h"

namespace {

constexpr StageTraits kTraits{
    .number = 8,
    .backgroundImage = "sc8_bg.png",
    .instructionImage = "sc8_sortText.png",
    .cardImage = "card_sort.png",
};

constexpr int kCharacterZ = 10;
constexpr float kWalkSoundRestart = 0.5f;
constexpr float kRightSortExit = 0.2f;
constexpr float kWrongSortExit = 0.4f;

}  // namespace

Scene8Layer::Scene8Layer() : StageLayer(kTraits) {}

void Scene8Layer::beforeSetUp() { HostBridge::send("showAdMob"); }

void Scene8Layer::addBeforeTimerBar() {
    auto addCharacter = [this](Character& c, const std::vector<std::string>& frames) {
        c.sprite = addDesignSprite(this, frames.front().c_str(), {0, 0}, kCharacterZ);
        c.sprite->setVisible(false);
        c.sprite->runAction(eng::RepeatForever::create(Utils::createAnimate(frames, 0.1f)));
    };
    const std::vector<std::string> man = {"sc8_maleCharacter1.png", "sc8_maleCharacter2.png"};
    const std::vector<std::string> woman = {"sc8_femaleCharacter1.png", "sc8_femaleCharacter2.png"};
    addCharacter(Male1, man);
    addCharacter(Male11, man);
    addCharacter(female1, woman);
    addCharacter(female11, woman);
}

void Scene8Layer::addAfterTimerBar() {
    // Every order of the four equally likely.
    Round::seedFromClock();
    for (int i = 1; i < 4; ++i) std::swap(order_[i], order_[Round::drawBelow(i + 1)]);

    walkSound_ = LoopingSound::addTo(this, "sound_CharacterWalk.wav", kWalkSoundRestart);
    nextCallback_ = eng::CallFunc::create(this, &Scene8Layer::showCharacters);
}

void Scene8Layer::showCharacters() {
    // The last right sort of the harder stage wins during its exit, and one
    // just before the time-out ends its exit after it: either way nobody
    // comes any more, and the walking sound stays off.
    if (stageOver_) return;
    playcharacterMoveSound();
    setTouchEnabled(true);
    int n = ++showIndex_;
    if (n > 3) return;
    if (n == 3 && !wonLastTime()) {
        // The ordinary stage never shows the fourth character: it counts as sorted.
        characters()[order_[3] - 1]->success = true;
        return;
    }
    show(*characters()[order_[n] - 1], n);
}

void Scene8Layer::show(Character& shownCharacter, int showIndex) {
    for (Character* c : characters()) c->sprite->setVisible(c == &shownCharacter);
    shownCharacter.sprite->setPosition(Utils::makeMultiresolutionPoints({512, 384}));
    shownCharacter.sprite->setZOrder(kCharacterZ + showIndex);
    for (Character* c : characters()) c->shown = c->sprite->isVisible();
}

bool Scene8Layer::touchBegan(eng::Touch*) { return true; }

void Scene8Layer::touchMoved(eng::Touch* touch) {
    eng::Vec2 p = convertTouchToNodeSpace(touch);
    // The first shown character under the finger, tested in this order.
    for (Character* c : {&Male1, &female1, &female11, &Male11}) {
        if (!c->shown || !c->sprite->boundingBox().containsPoint(p)) continue;
        // Only where the finger is on the character counts; the middle strip sorts nothing.
        if (p.x > Utils::getWidth(550)) {
            sort(*c, Side::Right);
        } else if (p.x < Utils::getWidth(474)) {
            sort(*c, Side::Left);
        }
        return;
    }
}

void Scene8Layer::sort(Character& sorted, Side side) {
    float w = sorted.sprite->boundingBox().size.width;
    float y = sorted.sprite->getPositionY();
    // The exit point is built from screen values and mapped once more.
    eng::Vec2 exit = Utils::makeMultiresolutionPoints(side == Side::Right ? eng::Vec2{Utils::getWidth(1024) + w, y}
                                                                          : eng::Vec2{-w, y});

    if (side == sorted.correctSide) {
        setTouchEnabled(false);
        sorted.sprite->runAction(eng::Sequence::create({eng::MoveTo::create(kRightSortExit, exit), nextCallback_}));
        sorted.success = true;
        GameConf::playEffectt("sound_RightSort.wav");
        return;
    }
    sorted.sprite->stopAllActions();
    sorted.sprite->runAction(eng::MoveTo::create(kWrongSortExit, exit));
    sorted.success = false;
    isWrongSort = true;
    for (Character* c : characters()) {
        if (c != &sorted) c->sprite->stopAllActions();
    }
    setTouchEnabled(false);
    GameConf::playEffectt("sound_WrongSort.wav");
}

void Scene8Layer::onTimeOut() {
    stageOver_ = true;
    stopcharacterMoveSound();
}

void Scene8Layer::onTick() {
    if (isWrongSort) {
        flies_.setVisible(true);
        stopcharacterMoveSound();
        GameConf::playEffectt("sound_Fail.wav");
        loseAfterDelay();
    } else if (isFemale1Success() && isFemale11Success() && isMale1Success() && isMale11Success()) {
        stageOver_ = true;
        stopcharacterMoveSound();
        win(Reward::Burst);
    }
}

// The child to sort is pushed to its side by a hand reaching down from above
// (clear of the instruction), a faint copy going with the finger: in the
// opening the one who comes first, later the one waiting in the middle.
std::optional<HandShow> Scene8Layer::sortingHand(const Character& c, std::function<std::optional<eng::Vec2>()> anchor) {
    float side = c.correctSide == Side::Right ? 1 : -1;
    HandShow show = strokeShow("push", std::move(anchor), {{0, 140}, {side * 230, 140}}, 0.5f);
    show.reachesDown = true;
    show.faint = {{side > 0 ? "sc8_maleCharacter1.png" : "sc8_femaleCharacter1.png", {0, -140}, true}};
    return show;
}

std::optional<HandShow> Scene8Layer::openingHand() {
    return sortingHand(*characters()[order_[0] - 1], anchoredAt({512, 384}));
}

std::optional<HandShow> Scene8Layer::replayHand() {
    for (Character* c : characters()) {
        eng::RefPtr<eng::Sprite> sprite = c->sprite;
        auto waiting = [sprite]() -> std::optional<eng::Vec2> {
            eng::Vec2 p = sprite->getPosition();
            if (!sprite->isVisible() || std::abs(p.x - Utils::getWidth(512)) > Utils::getWidth(20)) return std::nullopt;
            return p;
        };
        if (c->shown && waiting()) return sortingHand(*c, waiting);
    }
    return std::nullopt;
}
