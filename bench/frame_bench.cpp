// Frame cost in the game's busiest moments: the update alone (input, timers,
// actions, particles; nothing drawn), and the drawing at the surface's size
// on the software canvas offscreen (one thread: its wall time is its CPU
// time). The window's cost, all threads counted, is loorush-peer-bench's.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>

#include "Moments.h"
#include "eng/Director.h"
#include "eng_sdl/OffscreenRenderer.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// A tablet's screen: the double-size pictures, chosen by the size.
constexpr int kLargeWidth = 2048, kLargeHeight = 1536;

// Steps a moment frame after frame; one that ends is begun again.
class MomentLoop {
public:
    MomentLoop(Moment moment, int width, int height) : moment_(moment), width_(width), height_(height) { begin(); }

    bool over() const { return run_->over(); }
    void frame() { run_->frame(); }
    void begin() {
        run_.reset();  // one session at a time: the engine is the process's
        run_ = std::make_unique<MomentRun>(moment_, width_, height_);
    }

private:
    Moment moment_;
    int width_, height_;
    std::unique_ptr<MomentRun> run_;
};

void frameUpdate(benchmark::State& state, Moment moment) {
    MomentLoop loop(moment, kWidth, kHeight);
    for (auto _ : state) {
        if (loop.over()) {
            state.PauseTiming();
            loop.begin();
            state.ResumeTiming();
        }
        loop.frame();
    }
}

void frameRender(benchmark::State& state, Moment moment, int width, int height) {
    std::string error;
    auto target = eng::sdl::OffscreenRenderer::open(width, height, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    MomentLoop loop(moment, width, height);
    eng::Director::instance().draw(target->renderer());  // pictures are read on their first draw, not in the figure
    for (auto _ : state) {
        state.PauseTiming();
        if (loop.over()) loop.begin();
        loop.frame();
        state.ResumeTiming();
        eng::Director::instance().draw(target->renderer());
    }
}

void registerAll() {
    for (Moment moment : allMoments()) {
        std::string name = momentName(moment);
        benchmark::RegisterBenchmark(("frame_update/" + name).c_str(), frameUpdate, moment)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("frame_render/" + name + "/canvas_offscreen").c_str(), frameRender, moment,
                                     kWidth, kHeight)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("frame_render/" + name + "/canvas_offscreen_2048x1536_2x").c_str(), frameRender,
                                     moment, kLargeWidth, kLargeHeight)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
