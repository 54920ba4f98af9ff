#include "StageHarness.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "bridge/HostBridge.h"
#include "state/GameConf.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFrameLimit = 60 * 20;  // no stage step takes 20 s

}  // namespace

StageHarness::StageHarness(std::map<std::string, eng::Size> pictureSizes) : pictureSizes_(std::move(pictureSizes)) {}

void StageHarness::SetUp() {
    auto& director = eng::Director::instance();
    director.reset();
    eng::View::shared()->setFrameSize(1024, 768);
    director.setOpenGLView(eng::View::shared());
    eng::Clock::instance().set(1700000000);

    auto& textures = eng::TextureCache::instance();
    textures.setSearchPath(LOORUSH_TEST_ASSET_DIR "/images");
    textures.removeAll();
    textures.setImageProbe([this](const std::string& path) -> std::optional<eng::ImageInfo> {
        auto it = pictureSizes_.find(std::filesystem::path(path).filename().string());
        eng::Size size = it == pictureSizes_.end() ? eng::Size{100, 100} : it->second;
        return eng::ImageInfo{int(size.width), int(size.height)};
    });

    auto& audio = eng::AudioEngine::instance();
    audio.reset();
    audio.setSearchPath(LOORUSH_TEST_ASSET_DIR "/sounds");

    *GamePrefs::instace() = GamePrefs{};
    GameConf::sharedConfigurations()->soundOn = true;
    HostBridge::setReceiver([this](const std::string& json) { hostMessages.push_back(json); });
}

void StageHarness::TearDown() {
    HostBridge::setReceiver(nullptr);
    stage_ = nullptr;
    scene_.reset();
    eng::Director::instance().reset();
    eng::AudioEngine::instance().reset();
    eng::TextureCache::instance().setImageProbe(eng::readPngSize);
    eng::TextureCache::instance().removeAll();
}

void StageHarness::frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(kFrame);
}

void StageHarness::untilTimerStarts() {
    for (int i = 0; i < kFrameLimit && !stage_->isTouchEnabled(); ++i) frames(1);
    ASSERT_TRUE(stage_->isTouchEnabled()) << "the timer never started";
}

void StageHarness::untilTick(int k) {
    for (int i = 0; i < kFrameLimit && stage_->tickCount() < k; ++i) frames(1);
    ASSERT_EQ(stage_->tickCount(), k);
}

void StageHarness::untilTimeOut() {
    untilTick(StageLayer::kTicks);
    frames(6);
    ASSERT_NE(result(), nullptr) << "no time-out after the 30th tick";
}

void StageHarness::queue(eng::TouchPhase phase, eng::Vec2 p) { eng::Director::instance().queueTouch(phase, 0, p); }

void StageHarness::down(eng::Vec2 p) {
    queue(eng::TouchPhase::Began, p);
    frames(1);
}

void StageHarness::move(eng::Vec2 p) {
    queue(eng::TouchPhase::Moved, p);
    frames(1);
}

void StageHarness::up(eng::Vec2 p) {
    queue(eng::TouchPhase::Ended, p);
    frames(1);
}

void StageHarness::tap(eng::Vec2 p) {
    queue(eng::TouchPhase::Began, p);
    queue(eng::TouchPhase::Ended, p);
    frames(1);
}

std::vector<eng::Sprite*> StageHarness::sprites(const std::string& image) const {
    std::vector<eng::Sprite*> found;
    for (const auto& child : stage_->getChildren()) {
        auto* s = dynamic_cast<eng::Sprite*>(child.get());
        if (s && s->getTexture() && s->getTexture()->name() == image) found.push_back(s);
    }
    return found;
}

std::vector<eng::Sprite*> StageHarness::spritesAtZ(int z) const {
    std::vector<eng::Sprite*> found;
    for (const auto& child : stage_->getChildren()) {
        auto* s = dynamic_cast<eng::Sprite*>(child.get());
        if (s && s->getZOrder() == z) found.push_back(s);
    }
    return found;
}

eng::Sprite* StageHarness::sprite(const std::string& image) const {
    auto found = sprites(image);
    EXPECT_EQ(found.size(), 1u) << image;
    return found.empty() ? nullptr : found.front();
}

eng::Vec2 StageHarness::centre(const eng::Node* node) {
    eng::Rect box = node->boundingBox();
    return {box.getMidX(), box.getMidY()};
}

ResultLayer* StageHarness::result() const {
    for (const auto& child : stage_->getChildren())
        if (auto* r = dynamic_cast<ResultLayer*>(child.get())) return r;
    return nullptr;
}

bool StageHarness::burstShown() const {
    for (int tag = StageLayer::kBurstFirstTag; tag < StageLayer::kBurstFirstTag + 5; ++tag)
        if (!stage_->getChildByTag(tag)) return false;
    return true;
}

std::vector<std::string> StageHarness::effects() const {
    std::vector<std::string> files;
    for (const auto& e : audio())
        if (e.kind == eng::AudioEvent::Kind::Effect) files.push_back(e.file);
    return files;
}

int StageHarness::effectCount(const std::string& file) const {
    auto all = effects();
    return int(std::count(all.begin(), all.end(), file));
}

bool StageHarness::stopped(unsigned id) const {
    return std::any_of(audio().begin(), audio().end(),
                       [id](const eng::AudioEvent& e) { return e.kind == eng::AudioEvent::Kind::Stop && e.id == id; });
}

std::vector<unsigned> StageHarness::ids(const std::string& file) const {
    std::vector<unsigned> found;
    for (const auto& e : audio())
        if (e.kind == eng::AudioEvent::Kind::Effect && e.file == file) found.push_back(e.id);
    return found;
}
