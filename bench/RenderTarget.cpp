/*
 * Opens an SDL renderer on a memory surface or on a window, wraps it for the engine and draws the
 * director's running scene through it. open() fills in the target step by step, and a failed step
 * returns null while the destructor releases whatever the members hold by then.
 */
#include "RenderTarget.h"

#include <SDL.h>

#include "SdlRenderer.h"
#include "eng/Director.h"

namespace {

// The renderer the game's window makes: accelerated if SDL has one, never vsync.
SDL_Renderer* windowRenderer(SDL_Window* window) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return r;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::open(TargetKind kind, int width, int height, std::string& error) {
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    if (kind == TargetKind::Offscreen) {
        target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (target->surface_) target->sdlRenderer_ = SDL_CreateSoftwareRenderer(target->surface_);
    } else {
        // SDL reads this hint when a renderer is created, so it has to be set before
        // windowRenderer() runs.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        target->window_ = SDL_CreateWindow("Loo Rush bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                           height, 0);
        if (target->window_) target->sdlRenderer_ = windowRenderer(target->window_);
    }
    // Catches a failed surface, window or renderer alike, since each leaves this pointer null. The
    // error text is copied before the return destroys the target, whose SDL calls could replace
    // it.
    if (!target->sdlRenderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    target->driver_ = SDL_GetRendererInfo(target->sdlRenderer_, &info) == 0 ? info.name : "?";
    target->renderer_ = std::make_unique<eng::sdl::SdlRenderer>(target->sdlRenderer_, kind == TargetKind::Window,
                                                                 target->surface_);
    return target;
}

RenderTarget::~RenderTarget() {
    // The wrapper goes first because it was given the SDL renderer, which in turn draws on the
    // surface or window and so must go before them.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void RenderTarget::drawFrame(bool wait) {
    eng::Director::instance().draw(*renderer_);
    if (!wait) return;
    // Reading back a pixel waits for a renderer that works behind the caller's back.
    std::uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    // The last argument is the row length in bytes: one RGBA32 pixel takes 4, which just fills
    // `pixel`. Its value is not used.
    SDL_RenderReadPixels(sdlRenderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}
