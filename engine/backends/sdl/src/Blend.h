#pragma once
// Engine blend functions as SDL blend modes.
#include <SDL_blendmode.h>

#include "eng/ParticleSystem.h"

namespace eng::sdl {

// The exact mode, as a custom SDL blend mode (the renderer may refuse it).
SDL_BlendMode customBlendMode(BlendFunc blend);
// The nearest of SDL's built-in modes, which every renderer supports.
SDL_BlendMode nearestBuiltInBlendMode(BlendFunc blend);

}  // namespace eng::sdl
