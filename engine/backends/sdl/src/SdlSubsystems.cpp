#include "SdlSubsystems.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>

#include "eng/Log.h"

namespace eng::sdl {

namespace {
// SDL counts its subsystems' users without a lock; the sound device is
// opened on a thread of its own while the window lives on the main one.
std::mutex& subsystemLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

bool acquireSubsystem(std::uint32_t flags) {
    std::lock_guard lock(subsystemLock());
    if (SDL_InitSubSystem(flags) != 0) {
        logProblem("SDL could not start: %s", SDL_GetError());
        return false;
    }
    return true;
}

void releaseSubsystem(std::uint32_t flags) {
    std::lock_guard lock(subsystemLock());
    SDL_QuitSubSystem(flags);
}

bool ensureTrueType() {
    static const bool started = [] {
        if (TTF_Init() == 0) return true;
        logProblem("SDL_ttf could not start: %s", TTF_GetError());
        return false;
    }();
    return started;
}

void ensureImageLoader() {
    static bool started = false;
    if (started) return;
    started = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) logProblem("SDL_image has no PNG support: %s", IMG_GetError());
}

}  // namespace eng::sdl
