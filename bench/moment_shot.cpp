// One of the game's busy moments drawn offscreen on the software canvas and
// written as a PNG, to look at, or to compare the canvas's pixels between
// builds.
//   loorush-moment-shot main_menu|doors_sliding|hand_wash_win FILE
#include <iostream>
#include <string>

#include "Moments.h"
#include "eng/Director.h"
#include "eng_sdl/OffscreenRenderer.h"

int main(int argc, char** argv) {
    const auto moment = argc == 3 ? momentNamed(argv[1]) : std::nullopt;
    if (!moment) {
        std::cerr << "usage: loorush-moment-shot main_menu|doors_sliding|hand_wash_win FILE\n";
        return 2;
    }
    std::string error;
    auto target = eng::sdl::OffscreenRenderer::open(1024, 768, error);
    if (!target) {
        std::cerr << "loorush-moment-shot: " << error << "\n";
        return 1;
    }
    MomentRun run(*moment);
    eng::Director::instance().draw(target->renderer());
    return target->writePng(argv[2]) ? 0 : 1;
}
