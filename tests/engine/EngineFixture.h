#pragma once
// A fresh director with a running scene, stepped in fixed 1/60 s frames.
#include <gtest/gtest.h>

#include "eng/Engine.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetEngine();
        eng::Director::instance().setOpenGLView(eng::View::shared());
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        eng::resetEngine();
    }
    // Runs n frames; returns the number of the last one.
    std::uint64_t frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().step(eng::kStepSeconds);
        return eng::Director::instance().frameNumber();
    }
    std::uint64_t frameNumber() const { return eng::Director::instance().frameNumber(); }

    eng::RefPtr<eng::Scene> scene;
};

// A node that records the frames on which its callbacks run.
class Recorder : public eng::Node {
public:
    std::vector<std::uint64_t> ticks, others;
    void tick(float) { ticks.push_back(eng::Director::instance().frameNumber()); }
    void other(float) { others.push_back(eng::Director::instance().frameNumber()); }
};
