#pragma once
// The SDL renderer a window draws with, chosen by what the machine has.
#include <SDL_render.h>

#include <string>

#include "eng_sdl/Window.h"

namespace eng::sdl {

// The GPU's renderer where there is a real GPU driver; SDL's software renderer
// on the window's own surface (where our canvas draws) where the only GL is
// drawn in software anyway, which costs several cores for the same picture.
// Null, with `error` set, when the renderer asked for cannot be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererChoice choice, std::string& error);

}  // namespace eng::sdl
