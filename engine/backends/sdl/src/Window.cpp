#include "eng_sdl/Window.h"

#include <SDL.h>

#include <cmath>
#include <deque>

#include "SdlRenderer.h"
#include "SdlSubsystems.h"

namespace eng::sdl {

namespace {
using Kind = WindowEvent::Kind;

// Accelerated where there is a driver for it, software otherwise; never vsync,
// the host paces its own frames.
SDL_Renderer* createRenderer(SDL_Window* window) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return r;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    Size surface;
    bool background = false;
    // The game gets single touches: whichever of the mouse or one finger came
    // first is followed until it lifts, the others are ignored meanwhile.
    enum class Pointer { None, Mouse, Finger } pointer = Pointer::None;
    SDL_FingerID finger = 0;
    std::deque<WindowEvent> pending;

    ~Impl() {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        releaseSubsystem(SDL_INIT_VIDEO);
    }

    // Surface pixels from the renderer's logical (letterboxed, y-down) coordinates.
    Vec2 fromLogical(float x, float y) const { return {x, surface.height - y}; }
    // Finger coordinates arrive normalised over the logical surface.
    Vec2 fromFinger(float x, float y) const {
        return fromLogical(x * (surface.width - 1), y * (surface.height - 1));
    }

    void push(Kind kind, Vec2 at = {}) { pending.push_back({kind, at}); }

    void goBackground() {
        if (background) return;
        if (pointer != Pointer::None) push(Kind::TouchCancelled);
        pointer = Pointer::None;
        background = true;
        push(Kind::Background);
    }
    void goForeground() {
        if (!background) return;
        background = false;
        push(Kind::Foreground);
    }

    void onWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: goBackground(); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED: goForeground(); break;
            default: break;
        }
    }

    void onMouseButton(const SDL_MouseButtonEvent& e) {
        // Touches already come as fingers; SDL's mouse copies of them are skipped.
        if (e.button != SDL_BUTTON_LEFT || e.which == SDL_TOUCH_MOUSEID) return;
        Vec2 at = fromLogical(float(e.x), float(e.y));
        if (e.type == SDL_MOUSEBUTTONDOWN && pointer == Pointer::None) {
            pointer = Pointer::Mouse;
            push(Kind::TouchBegan, at);
        } else if (e.type == SDL_MOUSEBUTTONUP && pointer == Pointer::Mouse) {
            pointer = Pointer::None;
            push(Kind::TouchEnded, at);
        }
    }

    void onMouseMotion(const SDL_MouseMotionEvent& e) {
        if (pointer == Pointer::Mouse && e.which != SDL_TOUCH_MOUSEID)
            push(Kind::TouchMoved, fromLogical(float(e.x), float(e.y)));
    }

    void onFinger(const SDL_TouchFingerEvent& e) {
        Vec2 at = fromFinger(e.x, e.y);
        if (e.type == SDL_FINGERDOWN && pointer == Pointer::None) {
            pointer = Pointer::Finger;
            finger = e.fingerId;
            push(Kind::TouchBegan, at);
        } else if (pointer == Pointer::Finger && e.fingerId == finger) {
            if (e.type == SDL_FINGERMOTION) push(Kind::TouchMoved, at);
            if (e.type == SDL_FINGERUP) {
                pointer = Pointer::None;
                push(Kind::TouchEnded, at);
            }
        }
    }

    void translate(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: push(Kind::Quit); break;
            case SDL_WINDOWEVENT: onWindowEvent(e.window); break;
            case SDL_APP_WILLENTERBACKGROUND: goBackground(); break;
            case SDL_APP_DIDENTERFOREGROUND: goForeground(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: onMouseButton(e.button); break;
            case SDL_MOUSEMOTION: onMouseMotion(e.motion); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: onFinger(e.tfinger); break;
            case SDL_RENDER_DEVICE_RESET: push(Kind::DeviceReset); break;
            default: break;
        }
    }

    std::optional<WindowEvent> next() {
        if (pending.empty()) return std::nullopt;
        WindowEvent e = pending.front();
        pending.pop_front();
        return e;
    }
};

std::unique_ptr<Window> Window::open(const std::string& title, Size surface, bool fullscreen, std::string& error) {
    if (!acquireSubsystem(SDL_INIT_VIDEO)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = surface;
    int width = int(std::lround(surface.width)), height = int(std::lround(surface.height));
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (impl->window) impl->sdlRenderer = createRenderer(impl->window);
    if (!impl->sdlRenderer) {
        error = SDL_GetError();
        return nullptr;
    }
    // The surface is scaled to the window and letterboxed; SDL maps mouse
    // coordinates back to the surface.
    SDL_RenderSetLogicalSize(impl->sdlRenderer, width, height);
    impl->renderer = std::make_unique<SdlRenderer>(impl->sdlRenderer, true);
    // Making the renderer may hide and show the window again; that is not the
    // player leaving, so those events are dropped.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

Renderer& Window::renderer() { return *impl_->renderer; }

std::optional<WindowEvent> Window::poll() {
    SDL_Event e;
    while (impl_->pending.empty() && SDL_PollEvent(&e)) impl_->translate(e);
    return impl_->next();
}

std::optional<WindowEvent> Window::wait(double seconds) {
    if (impl_->pending.empty()) {
        SDL_Event e;
        int got = seconds < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, int(std::ceil(seconds * 1000)));
        if (got) impl_->translate(e);
    }
    return impl_->next();
}

std::optional<Size> displaySize() {
    if (!acquireSubsystem(SDL_INIT_VIDEO)) return std::nullopt;
    SDL_DisplayMode mode;
    std::optional<Size> size;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) size = Size(float(mode.w), float(mode.h));
    releaseSubsystem(SDL_INIT_VIDEO);
    return size;
}

}  // namespace eng::sdl
