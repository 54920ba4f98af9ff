#include "eng_sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "SdlRenderer.h"
#include "SdlSubsystems.h"
#include "VisibleDriver.h"
#include "WindowRenderer.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "eng_sdl/InputTranslator.h"

namespace eng::sdl {

namespace {
using Kind = WindowEvent::Kind;

// A surface larger than the screen's free area opens in a window scaled down
// to fit it, so that the whole frame is seen.
std::pair<int, int> fittingWindowSize(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
    double fit = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
    return {std::max(1, int(width * fit)), std::max(1, int(height * fit))};
}
}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::optional<InputTranslator> input;
    Size surface;

    ~Impl() {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        releaseSubsystem(SDL_INIT_VIDEO);
    }

    void onWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: input->visibility(false); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED: input->visibility(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: input->push({Kind::FocusLost, {}}); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: input->push({Kind::FocusGained, {}}); break;
            default: break;
        }
    }

    bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

    void onKey(const SDL_KeyboardEvent& e) {
        if (e.repeat) return;
        if (e.keysym.sym == SDLK_F11) {
            SDL_SetWindowFullscreen(window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (e.keysym.sym == SDLK_ESCAPE && fullscreen()) {
            SDL_SetWindowFullscreen(window, 0);
        }
    }

    void translate(const SDL_Event& e) {
        using Phase = InputTranslator::FingerPhase;
        switch (e.type) {
            case SDL_QUIT: input->push({Kind::Quit, {}}); break;
            case SDL_WINDOWEVENT: onWindowEvent(e.window); break;
            case SDL_KEYDOWN: onKey(e.key); break;
            case SDL_APP_WILLENTERBACKGROUND: input->visibility(false); break;
            case SDL_APP_DIDENTERFOREGROUND: input->visibility(true); break;
            // Touches come as fingers; SDL's mouse copies of them are skipped.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input->mouseButton(e.type == SDL_MOUSEBUTTONDOWN, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input->mouseMotion({float(e.motion.x), float(e.motion.y)});
                break;
            // SDL gives finger coordinates over the letterboxed surface already.
            case SDL_FINGERDOWN: input->finger(Phase::Down, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
            case SDL_FINGERMOTION: input->finger(Phase::Motion, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
            case SDL_FINGERUP: input->finger(Phase::Up, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
            case SDL_RENDER_DEVICE_RESET: input->push({Kind::DeviceReset, {}}); break;
            default: break;
        }
    }
};

std::unique_ptr<Window> Window::open(const std::string& title, Size surface, bool fullscreen, RendererChoice renderer,
                                     std::string& error) {
    if (!acquireSubsystem(SDL_INIT_VIDEO)) {
        error = std::string("no display was found (") + SDL_GetError() + ")";
        return nullptr;
    }
    // A window nobody can see would play on invisibly, for ever.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!showsWindows(driver, getenv("SDL_VIDEODRIVER"))) {
        releaseSubsystem(SDL_INIT_VIDEO);
        error = "no display was found (SDL's \"" + driver + "\" video driver shows nothing)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->input.emplace(surface);
    impl->surface = surface;
    int width = int(std::lround(surface.width)), height = int(std::lround(surface.height));
    // Drawn at the screen's own pixels where they are finer than the window's
    // units (a phone's browser, a scaled desktop); SDL letterboxes to that
    // drawable and maps touches and the mouse back through it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    auto [windowWidth, windowHeight] = fittingWindowSize(width, height);
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                    windowHeight, flags);
    if (!impl->window) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->sdlRenderer = createWindowRenderer(impl->window, renderer, error);
    if (!impl->sdlRenderer) return nullptr;
    // The surface is scaled to the window and letterboxed; SDL maps mouse
    // coordinates back to the surface.
    SDL_RenderSetLogicalSize(impl->sdlRenderer, width, height);
    impl->renderer = std::make_unique<SdlRenderer>(impl->sdlRenderer);
    // Making the renderer may hide and show the window again; that is not the
    // player leaving, so those events are dropped.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

bool Window::setIcon(const unsigned char* png, std::size_t size) {
    ensureImageLoader();
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png, int(size)), 1);
    if (!icon) {
        logProblem("cannot read the window's icon: %s", IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(impl_->window, icon);
    SDL_FreeSurface(icon);
    return true;
}

Renderer& Window::renderer() { return *impl_->renderer; }

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(impl_->sdlRenderer, &info) == 0 ? info.name : "";
}

bool Window::followPictureScale() {
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(impl_->sdlRenderer, &scaleX, &scaleY);
    const float drawScale = pictureDrawScale(impl_->surface, std::max(scaleX, scaleY));
    auto& pictures = TextureCache::instance();
    if (!pictures.followDrawScale(drawScale)) return false;
    log("pictures: the %s set, drawn %.2f times their size",
        pictures.pictureScale() == 2 ? "double-size" : "single-size", double(drawScale));
    impl_->renderer->restoreDeviceObjects();  // the other set's pixels are read as they are drawn
    return true;
}

float Window::pointsPerWindowUnit() const {
    int windowWidth = 0, windowHeight = 0, pixelsWide = 0, pixelsHigh = 0;
    float pixelsPerPoint = 1, unused = 1;
    SDL_GetWindowSize(impl_->window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(impl_->sdlRenderer, &pixelsWide, &pixelsHigh);
    SDL_RenderGetScale(impl_->sdlRenderer, &pixelsPerPoint, &unused);
    if (windowWidth <= 0 || pixelsWide <= 0 || pixelsPerPoint <= 0) return 1;
    return float(pixelsWide) / float(windowWidth) / pixelsPerPoint;
}

void Window::setShowing(bool showing) { impl_->renderer->setPresenting(showing); }

std::optional<RgbaImage> Window::readFrame() {
    // The letterboxed surface as the window shows it, bars left out.
    SDL_Rect viewport;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(impl_->sdlRenderer, &viewport);
    SDL_RenderGetScale(impl_->sdlRenderer, &scaleX, &scaleY);
    const int width = int(std::lround(float(viewport.w) * scaleX)),
              height = int(std::lround(float(viewport.h) * scaleY));
    if (width <= 0 || height <= 0) return std::nullopt;
    RgbaImage frame(width, height);
    if (SDL_RenderReadPixels(impl_->sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), width * 4) != 0)
        return std::nullopt;
    return frame;
}

std::optional<WindowEvent> Window::poll() {
    SDL_Event e;
    while (impl_->input->empty() && SDL_PollEvent(&e)) impl_->translate(e);
    return impl_->input->next();
}

// Polls in short sleeps rather than SDL_WaitEventTimeout: while SDL waits, an
// event it queues itself (the window's close) makes it send a wake-up message
// to the window on a second display connection, and a window destroyed right
// after that made the message fail on X11, which ends the process (exit 1).
std::optional<WindowEvent> Window::wait(double seconds) {
    const Uint64 start = SDL_GetTicks64();
    const Uint64 until = seconds < 0 ? UINT64_MAX : start + Uint64(std::ceil(seconds * 1000));
    SDL_Event e;
    while (impl_->input->empty()) {
        if (SDL_PollEvent(&e)) {
            impl_->translate(e);
            continue;
        }
        const Uint64 now = SDL_GetTicks64();
        if (now >= until) break;
        // Short sleeps near the deadline keep the frames on time; long waits sleep longer.
        SDL_Delay(Uint32(std::min<Uint64>(until - now, until - now > 20 ? 10 : 1)));
    }
    return impl_->input->next();
}

void setApplicationId(const std::string& id) {
    setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
}

}  // namespace eng::sdl
