/*
 * Steps a running stage until its own state shows that it has reached a wanted point, and reads
 * the outcome from what it displays. The waits watch the stage's touch switch and tick counter, so
 * startStage() has to come first. They give up after a fixed number of frames and fail the test
 * instead of hanging.
 */
#include "StageHarness.h"

#include "layout/Utils.h"

namespace {

constexpr int kFrameLimit = 60 * 20;  // no stage step takes 20 s

}  // namespace

void StageHarness::SetUp() {
    SceneHarness::SetUp();
    // Every picture a stage shows, so that its sprites can be found by picture.
    eng::TextureCache::instance().setSearchPath(LOORUSH_TEST_ASSET_DIR "/images");
}

void StageHarness::untilTimerStarts() {
    for (int i = 0; i < kFrameLimit && !stage_->isTouchEnabled(); ++i) frames(1);
    ASSERT_TRUE(stage_->isTouchEnabled()) << "the timer never started";
}

void StageHarness::untilTick(int k) {
    for (int i = 0; i < kFrameLimit && stage_->tickCount() < k; ++i) frames(1);
    // Fails as well when the counter was already past k at the call, since the loop then steps
    // nothing.
    ASSERT_EQ(stage_->tickCount(), k);
}

void StageHarness::untilTimeOut() {
    untilTick(StageLayer::kTicks);
    frames(kFramesPerTick);
    ASSERT_NE(result(), nullptr) << "no time-out after the 30th tick";
}

void StageHarness::queue(eng::TouchPhase phase, eng::Vec2 design) {
    eng::Director::instance().queueTouch(phase, 0, Utils::makeMultiresolutionPoints(design));
}

std::vector<eng::Sprite*> StageHarness::spritesAtZ(int z) const {
    std::vector<eng::Sprite*> found;
    for (const auto& child : stage_->getChildren()) {
        auto* s = dynamic_cast<eng::Sprite*>(child.get());
        if (s && s->getZOrder() == z) found.push_back(s);
    }
    return found;
}

eng::Vec2 StageHarness::centre(const eng::Node* node) {
    eng::Rect box = node->boundingBox();
    return {box.getMidX(), box.getMidY()};
}

bool StageHarness::burstShown() const {
    for (int tag = StageLayer::kBurstFirstTag; tag < StageLayer::kBurstFirstTag + 5; ++tag)
        if (!stage_->getChildByTag(tag)) return false;
    return true;
}

std::optional<Round::Result> StageHarness::ending() const {
    const ResultLayer* shown = result();
    if (!shown) return std::nullopt;
    // Both pictures must be present even when hidden, because sprite() fails the test otherwise.
    // Game over is what remains when neither is visible.
    if (sprite(shown, "result_ok.png")->isVisible()) return Round::Result::Won;
    if (sprite(shown, "result_failed.png")->isVisible()) return Round::Result::Lost;
    return Round::Result::GameOver;
}
