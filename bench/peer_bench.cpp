// Loo Rush's side of the side-by-side with the LOVE peer (bench/peer): one of
// the game's moments in a 1024 x 768 window with the renderer asked for (auto:
// the one the game picks), no vsync, a fixed number of frames each updated,
// drawn and shown. Prints the CPU time per frame of the whole process (all
// threads, as the peer measures). Needs a display (xvfb-run).
//   loorush-peer-bench MOMENT auto|gl|canvas FRAMES
#include <ctime>
#include <iostream>
#include <string>

#include "Moments.h"
#include "eng/Director.h"
#include "eng_sdl/Window.h"

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::optional<eng::sdl::RendererChoice> rendererNamed(const std::string& name) {
    if (name == "auto") return eng::sdl::RendererChoice::Auto;
    if (name == "gl") return eng::sdl::RendererChoice::Gl;
    if (name == "canvas") return eng::sdl::RendererChoice::Canvas;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const auto moment = argc == 4 ? momentNamed(argv[1]) : std::nullopt;
    const auto renderer = argc == 4 ? rendererNamed(argv[2]) : std::nullopt;
    const long frames = argc == 4 ? std::atol(argv[3]) : 0;
    if (!moment || !renderer || frames < 1) {
        std::cerr << "usage: loorush-peer-bench main_menu|doors_sliding|hand_wash_win auto|gl|canvas FRAMES\n";
        return 2;
    }
    std::string error;
    auto window = eng::sdl::Window::open("Loo Rush bench", {1024, 768}, false, *renderer, error);
    if (!window) {
        std::cerr << "loorush-peer-bench: no window: " << error << "\n";
        return 1;
    }
    MomentRun run(*moment);
    eng::Director::instance().draw(window->renderer());  // pictures are read on their first draw
    const double start = processCpuSeconds();
    for (long i = 0; i < frames; ++i) {
        run.frame();
        while (window->poll()) {}
        eng::Director::instance().draw(window->renderer());
    }
    const double perFrame = (processCpuSeconds() - start) / double(frames) * 1000;
    std::cout << "frames " << frames << " cpu_ms_per_frame " << perFrame << " renderer " << window->rendererName()
              << "\n";
    return 0;
}
