#pragma once
// Runs one stage in this process: a fresh director on a 1024 x 768 window
// (design points are pixels), the game's pictures and sounds with made-up
// picture sizes, a new game record, host messages kept.
// The stage is stepped in 1/60 s frames; touches are given in window pixels.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "stages/ResultLayer.h"
#include "stages/StageLayer.h"
#include "state/GamePrefs.h"

class StageHarness : public ::testing::Test {
protected:
    // Picture sizes by file name; any other picture is 100 x 100.
    explicit StageHarness(std::map<std::string, eng::Size> pictureSizes);
    void SetUp() override;
    void TearDown() override;

    template <class Stage>
    Stage* startStage() {
        scene_ = Stage::scene();
        eng::Director::instance().runWithScene(scene_);
        stage_ = dynamic_cast<StageLayer*>(scene_->getChildren().front().get());
        return static_cast<Stage*>(stage_);
    }

    void frames(int n);
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    // Steps until the stage takes touches (its timer has started).
    void untilTimerStarts();
    // Steps until the stage's tick counter reaches k.
    void untilTick(int k);
    // Steps through the time-out (the 31st tick).
    void untilTimeOut();

    // Touches, delivered at the start of the next frame, which is stepped.
    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    // Several touch events in one frame.
    void queue(eng::TouchPhase phase, eng::Vec2 p);
    void tap(eng::Vec2 p);

    StageLayer* stage() const { return stage_; }
    GamePrefs& prefs() const { return *GamePrefs::instace(); }
    std::uint64_t frameNumber() const { return eng::Director::instance().frameNumber(); }

    // The stage's children showing this picture now, in drawing order.
    std::vector<eng::Sprite*> sprites(const std::string& image) const;
    eng::Sprite* sprite(const std::string& image) const;
    // The stage's children at this z-order, in drawing order.
    std::vector<eng::Sprite*> spritesAtZ(int z) const;
    static eng::Vec2 centre(const eng::Node* node);
    // The result layer laid over the stage, or null.
    ResultLayer* result() const;
    bool burstShown() const;

    // Effects asked for so far ("sound_X.ogg"), and their count.
    std::vector<std::string> effects() const;
    int effectCount(const std::string& file) const;
    const std::vector<eng::AudioEvent>& audio() const { return eng::AudioEngine::instance().events(); }
    // Whether the effect with this id was stopped.
    bool stopped(unsigned id) const;
    // Ids of the effects of this file, in the order they were played.
    std::vector<unsigned> ids(const std::string& file) const;

    std::vector<std::string> hostMessages;

private:
    std::map<std::string, eng::Size> pictureSizes_;
    eng::RefPtr<eng::Scene> scene_;
    StageLayer* stage_ = nullptr;
};
