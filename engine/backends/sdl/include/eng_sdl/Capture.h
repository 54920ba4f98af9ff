#pragma once
// Screenshots of the running scene, drawn offscreen.
#include <string>

namespace eng::sdl {

// Draws the director's running scene with the software renderer on a surface
// of the view's size (no window, no display needed) and writes it as a PNG.
// False, with a log line, when the frame cannot be drawn or the file written.
bool capturePng(const std::string& path);

}  // namespace eng::sdl
