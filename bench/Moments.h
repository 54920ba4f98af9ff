#pragma once
// The game brought, in this process and without a window, to the moments
// that cost the most per frame, so that their frames can be timed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Options.h"
#include "Session.h"

enum class Moment {
    MainMenu,      // the home screen: shower, logo, fan, swinging buttons
    DoorsSliding,  // the row of nine doors sliding by under the timer bar
    HandWashWin,   // the tap's 1000-drop shower and the five 500-spark bursts of a won stage
};

const char* momentName(Moment moment);
const std::vector<Moment>& allMoments();
// The moment of that name; nullopt for an unknown one.
std::optional<Moment> momentNamed(const std::string& name);

// A game session, headless and silent, at the start of a moment. Each call to
// frame() steps one 1/60 s frame of it (drawn when a renderer is attached to
// the director). A moment that ends by itself is over() after its last frame;
// the hand-washing win is held: the stage's own timers stand still, so the
// bursts stay on screen while every particle and animation moves on.
class MomentRun {
public:
    explicit MomentRun(Moment moment, int width = 1024, int height = 768);
    ~MomentRun();
    MomentRun(const MomentRun&) = delete;
    MomentRun& operator=(const MomentRun&) = delete;

    void frame();
    bool over() const { return framesLeft_ == 0; }

private:
    void frames(int count);
    void touch(eng::TouchPhase phase, eng::Vec2 design);
    void startStage(eng::RefPtr<eng::Scene> scene);
    void reachHandWashWin();

    std::string dataDir_;
    Options options_;
    std::unique_ptr<Session> session_;
    long framesLeft_ = -1;  // negative: the moment lasts for ever
};
