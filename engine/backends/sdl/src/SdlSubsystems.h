#pragma once
// SDL and its helper libraries are started lazily, only for what a run uses,
// so headless runs never need a display or a sound device.
#include <cstdint>

namespace eng::sdl {

// Starts SDL subsystems (SDL_INIT_VIDEO, SDL_INIT_AUDIO, ...); false, with a
// log line, when they cannot start. Each successful call must be paired with
// releaseSubsystem.
bool acquireSubsystem(std::uint32_t flags);
void releaseSubsystem(std::uint32_t flags);

// SDL2_ttf, started on first use and left running for the process.
bool ensureTrueType();
// SDL2_image's PNG loader, started on first use.
void ensureImageLoader();

}  // namespace eng::sdl
