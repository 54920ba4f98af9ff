#include "WindowRenderer.h"

#include <SDL.h>

#include <filesystem>
#include <string_view>

#include "eng/Log.h"

namespace eng::sdl {

namespace {

// A GPU driver shows itself as a render node; without one any GL is software.
bool hasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The GL driver of the renderer's context rasterises on the CPU (Mesa's
// llvmpipe, softpipe or swrast).
bool glIsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER; the renderer's context is current
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    const std::string_view gl(name);
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast"})
        if (gl.find(soft) != std::string_view::npos) return true;
    return false;
}

// Never vsync: the host paces its own frames.
SDL_Renderer* accelerated(SDL_Window* window) { return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED); }

SDL_Renderer* software(SDL_Window* window) {
    // The window's surface as X11 (or the like) shows it, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererChoice choice, std::string& error) {
    SDL_Renderer* renderer = nullptr;
    switch (choice) {
        case RendererChoice::Gl: renderer = accelerated(window); break;
        case RendererChoice::Canvas: renderer = software(window); break;
        case RendererChoice::Auto:
            if (hasRenderNode()) renderer = accelerated(window);
            if (renderer && glIsSoftware(renderer)) {
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
            }
            if (!renderer) renderer = software(window);
            break;
    }
    if (!renderer) error = SDL_GetError();
    return renderer;
}

}  // namespace eng::sdl
