#include "eng_sdl/Capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "SdlRenderer.h"
#include "eng/Director.h"
#include "eng/Log.h"

namespace eng::sdl {

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDestroy {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
}  // namespace

bool capturePng(const std::string& path) {
    Size size = Director::instance().getWinSize();
    int width = int(std::lround(size.width)), height = int(std::lround(size.height));
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)
                                : nullptr);
    if (!surface) {
        logProblem("cannot capture a %dx%d frame: %s", width, height, SDL_GetError());
        return false;
    }
    {
        std::unique_ptr<SDL_Renderer, RendererDestroy> target(SDL_CreateSoftwareRenderer(surface.get()));
        if (!target) {
            logProblem("cannot capture a frame: %s", SDL_GetError());
            return false;
        }
        SdlRenderer renderer(target.get(), false, surface.get());
        Director::instance().draw(renderer);
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        logProblem("cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng::sdl
