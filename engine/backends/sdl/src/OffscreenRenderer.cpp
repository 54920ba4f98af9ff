/*
 * Draws frames in memory, with no window, through SDL's software renderer, and gives them out as
 * RGBA pixels or a PNG file. open() stacks three layers, each working on the one before: the
 * surface, the SDL renderer that draws into it, and the SdlRenderer callers use.
 */
#include "eng_sdl/OffscreenRenderer.h"

#include <SDL.h>

#include "PngFile.h"
#include "SdlRenderer.h"
#include "eng/Log.h"

namespace eng::sdl {

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* target = nullptr;
    std::unique_ptr<SdlRenderer> renderer;

    // Taken down in reverse order of building, since each layer uses the one below. The null
    // checks cover an open() that gave up halfway.
    ~Impl() {
        renderer.reset();
        if (target) SDL_DestroyRenderer(target);
        if (surface) SDL_FreeSurface(surface);
    }
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::open(int width, int height, std::string& error) {
    auto impl = std::make_unique<Impl>();
    // The channels in the order of a window's surface, so that both are drawn
    // by the same code to the same pixels.
    if (width > 0 && height > 0)
        impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface) impl->target = SDL_CreateSoftwareRenderer(impl->surface);
    // Without a surface the target stays null too, so this one test covers a bad size and both
    // failed creations.
    if (!impl->target) {
        error = "cannot draw a " + std::to_string(width) + "x" + std::to_string(height) + " frame: " + SDL_GetError();
        return nullptr;
    }
    impl->renderer = std::make_unique<SdlRenderer>(impl->target, impl->surface);
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(impl)));
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenRenderer::~OffscreenRenderer() = default;

Renderer& OffscreenRenderer::renderer() { return *impl_->renderer; }

RgbaImage OffscreenRenderer::frame() const {
    SDL_Surface* s = impl_->surface;
    RgbaImage image(s->w, s->h);
    // Converts to bytes in the order R, G, B, A on any machine. The source steps by the surface's
    // pitch, the image by exactly four bytes a pixel.
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                      s->w * 4);
    return image;
}

bool OffscreenRenderer::writePng(const std::string& path) const {
    std::string error;
    if (writePngFile(impl_->surface, path, error)) return true;
    logProblem("%s", error.c_str());
    return false;
}

}  // namespace eng::sdl
