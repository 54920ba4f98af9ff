// One of the game's busy moments as the list of what its frame draws
// (DrawList.h), for the LOVE peer to draw the very same frame.
//   loorush-draw-list main_menu|doors_sliding|hand_wash_win FILE
#include <fstream>
#include <iostream>
#include <string>

#include "DrawList.h"
#include "Moments.h"
#include "eng/Director.h"

int main(int argc, char** argv) {
    const auto moment = argc == 3 ? momentNamed(argv[1]) : std::nullopt;
    if (!moment) {
        std::cerr << "usage: loorush-draw-list main_menu|doors_sliding|hand_wash_win FILE\n";
        return 2;
    }
    MomentRun run(*moment);
    std::ofstream out(argv[2]);
    DrawList list(out);
    eng::Director::instance().draw(list);
    out.close();
    if (!out) {
        std::cerr << "loorush-draw-list: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
