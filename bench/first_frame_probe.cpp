// Loaded into the program (LD_PRELOAD) by the start-up benchmark: when the
// program shows its first frame (through SDL's renderer, the window's
// surface, or a GL swap, as LOVE does), the time and the number of pictures
// decoded through SDL_image until then (and how many of them twice) are
// written to the file descriptor named in LOORUSH_FIRST_FRAME_FD; SDL goes on
// as before.
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

namespace {
std::set<std::string> decoded;
int decodedTwice = 0;
}  // namespace

extern "C" SDL_Surface* IMG_Load(const char* file) {
    using Load = SDL_Surface* (*)(const char*);
    static auto next = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "IMG_Load"));
    if (file && !decoded.insert(file).second) ++decodedTwice;
    return next(file);
}

namespace {
void reportFirstFrame() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    const char* fd = std::getenv("LOORUSH_FIRST_FRAME_FD");
    if (!fd) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[128];
    int length = std::snprintf(line, sizeof line, "%lld %zu %d\n",
                               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, decoded.size(),
                               decodedTwice);
    if (write(std::atoi(fd), line, std::size_t(length)) < 0) std::perror("first-frame probe");
}

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    reportFirstFrame();
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    reportFirstFrame();
    return result;
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    real(window);
    reportFirstFrame();
}
