#include "minigames/Scene2Layer.h"

#include "layout/Utils.h"

namespace {

constexpr StageTraits kTraits{
    .number = 2,
    .backgroundImage = "sc2_bg.png",
    .instructionImage = "sc2_unrollText.png",
    .cardImage = "card_tissue.png",
    .barAndFrameSwapped = true,
};

constexpr eng::Vec2 kSheetStart{515, 215};
constexpr float kStrokeDrop = 35;      // design units a sheet moves per stroke step
constexpr float kSheetOffHeight = 20;  // sheets 1-3 come off once at or below this
constexpr float kScrollStartHeight = 220;
constexpr float kScrollPerFrame = 9;
constexpr float kScrollSilentBelow = -20;
constexpr float kScrollEndBelow = -320;
constexpr float kStepSeconds = 0.01f;
constexpr float kSoundRestart = 1.0f;

}  // namespace

Scene2Layer::Scene2Layer() : StageLayer(kTraits) {}

void Scene2Layer::addBeforeTimerBar() {
    addDesignSprite(this, "sc2_tissueStand.png", {512, 500}, 0);
    // The two patterns alternate, front sheet on top.
    const char* images[kSheets] = {"sc2_tissue1.png", "sc2_tissue2.png", "sc2_tissue1.png", "sc2_tissue2.png"};
    for (int k = 0; k < kSheets; ++k) sheets_[k] = addDesignSprite(this, images[k], kSheetStart, kSheets - k);
}

void Scene2Layer::addAfterTimerBar() {
    tissueSound_ = LoopingSound::addTo(this, "sound_TissueUnroll.wav", kSoundRestart);
    // Strokes count over where the front sheet hangs now, wherever the sheets go later.
    pullArea_ = sheets_[0]->boundingBox();
    // The last sheet unrolls from the area's left edge less 40, taken as a height.
    scrollHeight_ = int(pullArea_.origin.x - Utils::getHeight(40));
}

bool Scene2Layer::touchBegan(eng::Touch* touch) {
    eng::Vec2 p = convertTouchToNodeSpace(touch);
    beganY_ = int(p.y);
    lastY_ = beganY_;
    if (pullArea_.containsPoint(p)) playTissueSound();
    return true;
}

void Scene2Layer::touchMoved(eng::Touch* touch) {
    if (timedOut_) return;
    if (isStrokeStep(convertTouchToNodeSpace(touch))) strokeStep();
}

// The checks run in this order and the first that fails ends them. The began
// height, already in pixels, goes through the height mapping once more (which
// changes nothing on a 768-pixel-high screen); the lowest point so far is kept
// even when the point lies on the area's very edge.
bool Scene2Layer::isStrokeStep(eng::Vec2 p) {
    if (!pullArea_.containsPoint(p)) return false;
    if (!(p.y < Utils::getHeight(float(beganY_)))) return false;
    if (!(p.y < float(lastY_))) return false;
    lastY_ = int(p.y);
    float x = Utils::getWidth(p.x);
    return x > Utils::getWidth(pullArea_.getMinX()) && x < Utils::getWidth(pullArea_.getMaxX());
}

// The front sheet that is still hanging takes the step.
void Scene2Layer::strokeStep() {
    if (!sheetDone_[0]) {
        tissue1Action();
    } else if (!sheetDone_[1]) {
        tissue2Action();
    } else if (!sheetDone_[2]) {
        tissue3Action();
    } else {
        tissue4Action();
    }
}

// Moves sheet k one stroke down while it hangs above `floorHeight` (design
// units); false once it has come down to it.
bool Scene2Layer::moveSheetDown(int k, float floorHeight) {
    eng::Sprite* sheet = sheets_[k].get();
    float y = sheet->getPositionY();
    if (y <= Utils::getHeight(floorHeight)) return false;
    eng::Vec2 below{Utils::getWidth(kSheetStart.x), y - Utils::getHeight(kStrokeDrop)};
    sheet->runAction(eng::MoveTo::create(kStepSeconds, below));
    return true;
}

void Scene2Layer::setSheetHeight(int k, float y) { sheets_[k]->setPosition(sheets_[k]->getPositionX(), y); }

void Scene2Layer::pullSheet(int k) {
    if (sheetDone_[k] || moveSheetDown(k, kSheetOffHeight)) return;
    setSheetHeight(k, Utils::getHeight(0));
    sheetDone_[k] = true;
    sheets_[k]->setVisible(false);
}

void Scene2Layer::tissue4Action() {
    if (sheetDone_[3] || moveSheetDown(3, kScrollStartHeight)) return;
    setSheetHeight(3, Utils::getHeight(kScrollStartHeight));
    schedule(&Scene2Layer::scrollTissueTillEnd, 0.0001f);
    sheetDone_[3] = true;
}

void Scene2Layer::scrollTissueTillEnd(float) {
    scrollHeight_ = int(float(scrollHeight_) - Utils::getHeight(kScrollPerFrame));
    setSheetHeight(3, float(scrollHeight_));
    playTissueSound();
    float y = sheets_[3]->getPositionY();
    if (y < Utils::getHeight(kScrollSilentBelow)) stopTissueSound();
    if (y < Utils::getHeight(kScrollEndBelow)) {
        win(Reward::BurstWithSound);
        unschedule(&Scene2Layer::scrollTissueTillEnd);
    }
}

void Scene2Layer::touchEnded(eng::Touch*) {
    for (auto& sheet : sheets_) sheet->stopAllActions();
    stopTissueSound();
}

void Scene2Layer::onTick() {
    // The clock only guards the first sheets; the rest can be pulled at leisure.
    int guardedUpTo = wonLastTime() ? 3 : 1;
    if (sheetDone_[guardedUpTo]) unschedule(&StageLayer::reduceTimerBar);
}

// The stage is lost: further strokes must not win it after all, and a scroll
// that started just before the time ran out is stopped with its sound.
void Scene2Layer::onTimeOut() {
    timedOut_ = true;
    if (isScheduled(&Scene2Layer::scrollTissueTillEnd)) {
        unschedule(&Scene2Layer::scrollTissueTillEnd);
        stopTissueSound();
    }
}

void Scene2Layer::onEndScene() { stopTissueSound(); }

// A pull down the front sheet, where the strokes count.
std::optional<HandShow> Scene2Layer::openingHand() {
    return strokeShow("pull", anchoredAt(kSheetStart), {{0, 40}, {0, -130}}, 0.45f);
}

std::optional<HandShow> Scene2Layer::replayHand() { return openingHand(); }
