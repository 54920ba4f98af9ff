#pragma once
// Which of SDL's video drivers put a window where someone can see it.
#include <string>

namespace eng::sdl {

// False for SDL's "offscreen" and "dummy" drivers, which show nothing (SDL
// falls back on them when no display is found), unless `requested` (the
// SDL_VIDEODRIVER variable: a name, or names separated by commas) names
// the driver, as tests and tools do on purpose.
bool showsWindows(const std::string& driver, const char* requested);

}  // namespace eng::sdl
