#pragma once
// Writing a surface as a PNG file without ever leaving a cut one behind.
#include <string>

struct SDL_Surface;

namespace eng::sdl {

// A regular file (or a new one) is written to a temporary file beside it,
// every write, the sync and the close checked, then renamed into place; the
// old file stays whole until then. Anything else at the path (a device, a
// pipe) is written directly, with the same checks. False, with `error`
// naming the file and the reason, when anything failed; no temporary is left.
bool writePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace eng::sdl
