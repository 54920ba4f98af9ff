/*
 * Prepares the process-wide engine and game state for one test, then lets the test run a scene,
 * step it, touch it and read back what it did. The constructor resets that state, SetUp fits it
 * with a screen, a clock, a picture probe, a silent audio backend and a host receiver, and
 * TearDown checks for missing pictures and resets it again. Touches are given in a 1024 x 768
 * design space, queued at the director and delivered by a stepped frame. Sounds are read back from
 * the audio engine's event list, host calls from the JSON texts the receiver keeps.
 */
#include "SceneHarness.h"

#include <jansson.h>

#include <algorithm>
#include <filesystem>

#include "app/GameReset.h"
#include "bridge/HostBridge.h"
#include "state/GameConf.h"

namespace {

// Plays nothing but says yes, so every effect keeps its id.
class AcceptingAudio : public eng::AudioBackend {
public:
    bool playEffect(const std::string&, bool, unsigned) override { return true; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setVolumes(float, float) override {}
};

// The game's own pictures and sounds; the pictures' sizes come from the probe.
constexpr const char* kPictureFolder = LOORUSH_TEST_ASSET_DIR "/images";
constexpr const char* kSoundFolder = LOORUSH_TEST_ASSET_DIR "/sounds";

// Stretches the two axes separately: in a 2048 x 768 window the design point (512, 384) becomes
// (1024, 384). The window size is read at the time of the call.
eng::Vec2 onScreen(eng::Vec2 design) {
    eng::Size win = eng::Director::instance().getWinSize();
    return {design.x / 1024 * win.width, design.y / 768 * win.height};
}

}  // namespace

// The resets come first, before a fixture's own members (a store of its own) are made.
SceneHarness::SceneHarness(std::map<std::string, eng::Size> pictureSizes) : pictureSizes_(std::move(pictureSizes)) {
    eng::resetEngine();
    resetGame();
}

SceneHarness::~SceneHarness() = default;

void SceneHarness::SetUp() {
    eng::Director::instance().setOpenGLView(eng::View::shared());
    // A fixed time, so that what is read from this clock does not depend on when the test runs.
    eng::Clock::instance().set(1700000000);

    auto& textures = eng::TextureCache::instance();
    textures.setSearchPath(kPictureFolder);
    // Sizes are looked up by bare file name, whatever folder the path has. The probe captures
    // this, as the host receiver below does, so neither may be called once the fixture is gone.
    textures.setImageProbe([this](const std::string& path) -> std::optional<eng::ImageInfo> {
        auto it = pictureSizes_.find(std::filesystem::path(path).filename().string());
        eng::Size size = it == pictureSizes_.end() ? eng::Size{100, 100} : it->second;
        return eng::ImageInfo{int(size.width), int(size.height)};
    });

    auto& sound = eng::AudioEngine::instance();
    sound.setSearchPath(kSoundFolder);
    sound.setBackend(std::make_unique<AcceptingAudio>());

    // The record and the settings read now, from the empty store, as at a
    // first launch; the settings' first run writes its keys, and the test
    // starts from an empty store again.
    GamePrefs::instace();
    GameConf::sharedConfigurations();
    eng::UserDefault::instance().clear();
    HostBridge::setReceiver([this](const std::string& json) { hostMessages.push_back(json); });
}

void SceneHarness::TearDown() {
    // Asked before the resets, while the texture cache is still as the test left it.
    EXPECT_THAT(eng::TextureCache::instance().missingNames(), ::testing::IsEmpty())
        << "pictures the scenes asked for that are not in " << kPictureFolder;
    resetGame();
    eng::resetEngine();
}

void SceneHarness::useScreen(float width, float height) { eng::View::shared()->setFrameSize(width, height); }

// Returns a borrowed pointer, or null when the scene has no children. No frame is stepped here, so
// the layer is seen as it was built.
eng::Node* SceneHarness::run(eng::RefPtr<eng::Scene> scene) {
    eng::Director::instance().runWithScene(scene);
    return runningLayer();
}

eng::Node* SceneHarness::runningLayer() const {
    eng::Scene* scene = runningScene();
    // The empty check has to come first, as front() on an empty list is undefined.
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front().get();
}

void SceneHarness::frames(int n) {
    // The step is fixed, so time in a test is a count of frames and not of real seconds. A count
    // of zero or less steps nothing.
    for (int i = 0; i < n; ++i) eng::Director::instance().step(eng::kStepSeconds);
}

// down, move and up all use finger 0, so calling them in turn makes one continuous touch, a frame
// per event.
void SceneHarness::down(eng::Vec2 design) {
    eng::Director::instance().queueTouch(eng::TouchPhase::Began, 0, onScreen(design));
    frames(1);
}

void SceneHarness::move(eng::Vec2 design) {
    eng::Director::instance().queueTouch(eng::TouchPhase::Moved, 0, onScreen(design));
    frames(1);
}

void SceneHarness::up(eng::Vec2 design) {
    eng::Director::instance().queueTouch(eng::TouchPhase::Ended, 0, onScreen(design));
    frames(1);
}

// Both events are queued before the single step, so a tap costs one frame where down followed by
// up costs two.
void SceneHarness::tap(eng::Vec2 design) {
    eng::Director::instance().queueTouch(eng::TouchPhase::Began, 0, onScreen(design));
    eng::Director::instance().queueTouch(eng::TouchPhase::Ended, 0, onScreen(design));
    frames(1);
}

// Goes by the texture a sprite has now: once its picture is swapped, it is found under the new
// name and no longer under the old one. Grandchildren are not searched.
std::vector<eng::Sprite*> SceneHarness::sprites(const eng::Node* parent, const std::string& image) {
    std::vector<eng::Sprite*> found;
    for (const auto& child : parent->getChildren()) {
        auto* s = dynamic_cast<eng::Sprite*>(child.get());
        if (s && s->getTexture() && s->getTexture()->name() == image) found.push_back(s);
    }
    return found;
}

// Exactly one match is expected. None or several fail the test without stopping it, and the caller
// gets null or the first match, so a caller that goes on must be ready for null.
eng::Sprite* SceneHarness::sprite(const eng::Node* parent, const std::string& image) {
    auto found = sprites(parent, image);
    EXPECT_EQ(found.size(), 1u) << image;
    return found.empty() ? nullptr : found.front();
}

::testing::AssertionResult SceneHarness::dimsTheWindowUnder(const eng::Node* modal, const std::string& panel) {
    eng::Sprite* shade = sprite(modal, "dialog_shade.png");
    eng::Sprite* board = sprite(modal, panel);
    if (!shade || !board) return ::testing::AssertionFailure() << "no shade or no " << panel;
    if (!shade->isVisible()) return ::testing::AssertionFailure() << "the shade is hidden";
    // Equal z-orders fail too: the shade has to be strictly lower than the panel.
    if (shade->getZOrder() >= board->getZOrder())
        return ::testing::AssertionFailure() << "the shade is at z " << shade->getZOrder() << ", over the panel";
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Rect box = shade->boundingBox();
    constexpr float kTolerance = 0.01f;
    // Each edge may fall short by 0.01 at most: in a window 1024 wide, the shade must start at
    // 0.01 or less and reach at least 1023.99.
    if (box.getMinX() > kTolerance || box.getMinY() > kTolerance || box.getMaxX() < win.width - kTolerance ||
        box.getMaxY() < win.height - kTolerance)
        return ::testing::AssertionFailure()
               << "the shade (" << box.getMinX() << ", " << box.getMinY() << ") - (" << box.getMaxX() << ", "
               << box.getMaxY() << ") misses part of " << win.width << " x " << win.height;
    return ::testing::AssertionSuccess();
}

std::vector<std::string> SceneHarness::effects() const {
    std::vector<std::string> files;
    for (const auto& e : audio())
        if (e.kind == eng::AudioEvent::Kind::Effect) files.push_back(e.file);
    return files;
}

int SceneHarness::effectCount(const std::string& file) const {
    auto all = effects();
    return int(std::count(all.begin(), all.end(), file));
}

std::vector<unsigned> SceneHarness::ids(const std::string& file) const {
    std::vector<unsigned> found;
    for (const auto& e : audio())
        if (e.kind == eng::AudioEvent::Kind::Effect && e.file == file) found.push_back(e.id);
    return found;
}

// Goes by the id and not the file, so it can tell which of two plays of the same sound was
// stopped.
bool SceneHarness::stopped(unsigned id) const {
    return std::any_of(audio().begin(), audio().end(),
                       [id](const eng::AudioEvent& e) { return e.kind == eng::AudioEvent::Kind::Stop && e.id == id; });
}

std::vector<std::string> SceneHarness::musicStarted() const {
    std::vector<std::string> tracks;
    for (const auto& e : audio())
        if (e.kind == eng::AudioEvent::Kind::Music) tracks.push_back(e.file);
    return tracks;
}

std::vector<std::string> SceneHarness::hostMethods() const {
    std::vector<std::string> methods;
    for (const std::string& json : hostMessages) {
        // Text that does not parse gives a null root, which the jansson calls below accept: the
        // lookup then yields null and the text is listed as not a host message. The result thus
        // keeps one entry per message, in step with hostMessages.
        json_t* root = json_loads(json.c_str(), 0, nullptr);
        const char* method = json_string_value(json_object_get(root, "calling_method_name"));
        // The name belongs to the JSON tree, so it is copied into the vector before the tree is
        // released.
        methods.push_back(method ? method : "<not a host message: " + json + ">");
        json_decref(root);
    }
    return methods;
}
