#pragma once
// Runs any of the game's scenes in this process: a fresh director on a screen
// of the test's size, the game's own pictures and sounds (pictures of made-up
// sizes, and a picture the scene asks for that is not there fails the test;
// every effect gets an id), a fresh game record and settings, an empty store,
// and the host messages kept. Frames are 1/60 s; touch points are design
// points, stretched to the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "state/GamePrefs.h"

namespace eng {
inline void PrintTo(const Vec2& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace eng

// Points equal but for the rounding of the design-space stretch.
inline ::testing::AssertionResult near(eng::Vec2 actual, eng::Vec2 expected) {
    constexpr float kTolerance = 1e-3f;
    if (std::abs(actual.x - expected.x) <= kTolerance && std::abs(actual.y - expected.y) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

class SceneHarness : public ::testing::Test {
protected:
    // Picture sizes by file name; any other picture is 100 x 100.
    explicit SceneHarness(std::map<std::string, eng::Size> pictureSizes = {});
    ~SceneHarness() override;
    void SetUp() override;
    void TearDown() override;

    // Takes effect for what is built after it.
    static void useScreen(float width, float height);
    // Runs the scene as the director's first scene; returns its first child.
    eng::Node* run(eng::RefPtr<eng::Scene> scene);
    template <class T>
    T* runScene() {
        return dynamic_cast<T*>(run(T::scene()));
    }

    void frames(int n);
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    std::uint64_t frameNumber() const { return eng::Director::instance().frameNumber(); }

    // One touch event, delivered with the next frame, which is stepped.
    void down(eng::Vec2 design);
    void move(eng::Vec2 design);
    void up(eng::Vec2 design);
    // Began and ended in one frame.
    void tap(eng::Vec2 design);

    eng::Scene* runningScene() const { return eng::Director::instance().getRunningScene(); }
    // The running scene's layer (its first child).
    eng::Node* runningLayer() const;
    template <class T>
    T* runningLayerAs() const {
        return dynamic_cast<T*>(runningLayer());
    }
    // The first node of type T below `root`, depth first; null when there is none.
    template <class T>
    static T* find(const eng::Node* root) {
        for (const auto& child : root->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
            if (auto* deeper = find<T>(child.get())) return deeper;
        }
        return nullptr;
    }
    // The direct children of `parent` that show this picture, in drawing order.
    static std::vector<eng::Sprite*> sprites(const eng::Node* parent, const std::string& image);
    static eng::Sprite* sprite(const eng::Node* parent, const std::string& image);
    // A modal board dims the game behind it: its shade covers the whole window,
    // under the panel picture.
    static ::testing::AssertionResult dimsTheWindowUnder(const eng::Node* modal, const std::string& panel);

    // Effects asked for so far ("sound_X.ogg"), and how often one was.
    std::vector<std::string> effects() const;
    int effectCount(const std::string& file) const;
    // Ids of the effects of this file, in the order they were played.
    std::vector<unsigned> ids(const std::string& file) const;
    bool stopped(unsigned id) const;
    // Music tracks started, in order.
    std::vector<std::string> musicStarted() const;
    const std::vector<eng::AudioEvent>& audio() const { return eng::AudioEngine::instance().events(); }

    // The method names of the host messages sent so far, in order.
    std::vector<std::string> hostMethods() const;
    std::vector<std::string> hostMessages;  // the JSON texts

    GamePrefs& prefs() const { return *GamePrefs::instace(); }

private:
    std::map<std::string, eng::Size> pictureSizes_;
};
