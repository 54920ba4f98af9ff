// Loaded into the loorush program (LD_PRELOAD) by the start-up benchmark:
// when the program shows its first frame, the time is written to the file
// descriptor named in LOORUSH_FIRST_FRAME_FD, and SDL goes on as before.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool reported = false;
    next(renderer);
    if (reported) return;
    reported = true;
    const char* fd = std::getenv("LOORUSH_FIRST_FRAME_FD");
    if (!fd) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    int length = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (write(std::atoi(fd), line, std::size_t(length)) < 0) std::perror("first-frame probe");
}
