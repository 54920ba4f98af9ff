#include "Moments.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "GameProbe.h"
#include "eng/Engine.h"

namespace {

// The instruction's 96-frame fly-through and a few more: then a stage takes touches.
constexpr int kIntroFrames = 100;
// The doors slide from the timer's start until just before the time-out (3.1 s).
constexpr int kDoorsSlidingFrames = 180;
// Longest spark life (0.5 + 0.42 s): by then every burst is full.
constexpr int kBurstFillFrames = 56;
// Rubbing gives up after this long; the ordinary stage is won in 1.1 s.
constexpr int kRubbingLimitFrames = 3 * eng::kStepsPerSecond;
constexpr double kClockStart = 1700000000;
// The stages by their numbers.
constexpr int kHandWashing = 1;
constexpr int kDoors = 4;

std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "loorush-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace

const char* momentName(Moment moment) {
    switch (moment) {
        case Moment::MainMenu: return "main_menu";
        case Moment::DoorsSliding: return "doors_sliding";
        case Moment::HandWashWin: return "hand_wash_win";
    }
    return "?";
}

const std::vector<Moment>& allMoments() {
    static const std::vector<Moment> moments{Moment::MainMenu, Moment::DoorsSliding, Moment::HandWashWin};
    return moments;
}

std::optional<Moment> momentNamed(const std::string& name) {
    for (Moment moment : allMoments())
        if (name == momentName(moment)) return moment;
    return std::nullopt;
}

MomentRun::MomentRun(Moment moment, int width, int height) : dataDir_(freshFolder()) {
    options_.width = width;
    options_.height = height;
    options_.headless = true;
    options_.mute = true;
    options_.dataDir = dataDir_;
    options_.clock = kClockStart;
    eng::setLogSink({});  // the stages' diagnostic lines are not wanted here
    session_ = std::make_unique<Session>(options_);
    session_->start();
    switch (moment) {
        case Moment::MainMenu: frames(eng::kStepsPerSecond); break;
        case Moment::DoorsSliding:
            startStage(gameprobe::stageScene(kDoors));
            framesLeft_ = kDoorsSlidingFrames;
            break;
        case Moment::HandWashWin: reachHandWashWin(); break;
    }
}

MomentRun::~MomentRun() {
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void MomentRun::frame() {
    session_->frame();
    if (framesLeft_ > 0) --framesLeft_;
}

void MomentRun::frames(int count) {
    for (int i = 0; i < count; ++i) session_->frame();
}

void MomentRun::touch(eng::TouchPhase phase, eng::Vec2 design) {
    session_->touch(phase, {design.x * float(options_.width) / 1024, design.y * float(options_.height) / 768});
}

void MomentRun::startStage(eng::RefPtr<eng::Scene> scene) {
    eng::Director::instance().replaceScene(std::move(scene));
    frames(1 + kIntroFrames);
}

void MomentRun::reachHandWashWin() {
    startStage(gameprobe::stageScene(kHandWashing));
    // Rub the hands to and fro under the tap until the sparks fly.
    touch(eng::TouchPhase::Began, {512, 214});
    frames(1);
    for (int i = 0; i < kRubbingLimitFrames && !gameprobe::successBurstShows(); ++i) {
        touch(eng::TouchPhase::Moved, {i % 2 ? 500.0f : 524.0f, 214});
        frames(1);
    }
    if (!gameprobe::successBurstShows()) throw std::runtime_error("the hands were not washed");
    touch(eng::TouchPhase::Ended, {512, 214});
    frames(kBurstFillFrames);
    // Holds the win: endScene would take the bursts away 2 s after the success.
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    scene->getChildren().front()->pauseSchedulerAndActions();  // the stage's own layer
}
