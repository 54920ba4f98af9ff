// Loo Rush's side of the side-by-side with the LOVE peer (tools/bench/peer):
// the hand-washing win in a 1024 x 768 window with the renderer the game
// picks, no vsync, a fixed number of frames each updated, drawn and shown.
// Prints the CPU time per frame of the whole process (all threads, as the
// peer measures). Needs a display (xvfb-run).
//   loorush-peer-bench FRAMES
#include <ctime>
#include <iostream>
#include <string>

#include "Moments.h"
#include "RenderTarget.h"

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 0;
    if (argc != 2 || frames < 1) {
        std::cerr << "usage: loorush-peer-bench FRAMES\n";
        return 2;
    }
    std::string error;
    auto target = RenderTarget::open(TargetKind::Window, 1024, 768, error);
    if (!target) {
        std::cerr << "loorush-peer-bench: no window: " << error << "\n";
        return 1;
    }
    MomentRun run(Moment::HandWashWin);
    target->drawFrame();  // pictures are read on their first draw
    const double start = processCpuSeconds();
    for (long i = 0; i < frames; ++i) {
        run.frame();
        target->drawFrame(false);
    }
    const double perFrame = (processCpuSeconds() - start) / double(frames) * 1000;
    std::cout << "frames " << frames << " cpu_ms_per_frame " << perFrame << " renderer " << target->driverName()
              << "\n";
    return 0;
}
