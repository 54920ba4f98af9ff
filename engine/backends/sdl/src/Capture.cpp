/*
 * Renders the director's scene once in memory and saves it; a failed open is logged here, before
 * anything is drawn.
 */
#include "eng_sdl/Capture.h"

#include <cmath>

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng_sdl/OffscreenRenderer.h"

namespace eng::sdl {

bool capturePng(const std::string& path) {
    Size size = Director::instance().getWinSize();
    std::string error;
    // Rounded, not cut: a width of 799.6 gives 800 pixels.
    auto offscreen = OffscreenRenderer::open(int(std::lround(size.width)), int(std::lround(size.height)), error);
    if (!offscreen) {
        logProblem("%s", error.c_str());
        return false;
    }
    Director::instance().draw(offscreen->renderer());
    return offscreen->writePng(path);
}

}  // namespace eng::sdl
