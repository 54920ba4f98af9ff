#pragma once
// A desktop window that shows a drawing surface of a fixed size, scaled to fit
// and letterboxed whatever the window's size (full screen too), and turns SDL's
// events into the few the game cares about. The game never sees the window's
// own size, nor a key: F11 switches full screen on and off, Escape leaves it,
// and every other key is ignored, so a child at the keyboard changes nothing.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "eng/Geometry.h"
#include "eng/Renderer.h"
#include "eng_sdl/RgbaImage.h"
#include "eng_sdl/WindowEvent.h"

namespace eng::sdl {

// What draws the window: `Gl` is SDL's accelerated renderer, `Canvas` our
// own software canvas on the window's surface; `Auto` takes the canvas where
// the only GL is a software one.
enum class RendererChoice { Auto, Gl, Canvas };

class Window {
public:
    // Opens a resizable window (or a full-screen one) for a surface of the given
    // size; null with `error` set when there is no display or no renderer. A
    // video driver that shows nothing (SDL's offscreen and dummy ones, which it
    // falls back on without a display) counts as no display unless
    // SDL_VIDEODRIVER names it.
    static std::unique_ptr<Window> open(const std::string& title, Size surface, bool fullscreen,
                                        RendererChoice renderer, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows a PNG picture as the window's icon; false, with a log line, when it cannot be read.
    bool setIcon(const unsigned char* png, std::size_t size);

    // Draws into the window; each frame it ends is shown.
    Renderer& renderer();
    // SDL's name of what draws: "software" for the canvas, "opengl", ...
    std::string rendererName() const;
    // Takes the pictures' set that suits the window's size now (it may have
    // been resized or made full screen): the surface's stretch over the
    // single-size screen times the window's own scale. True when the set
    // changed; the renderer then lets go of the other set's pixels.
    bool followPictureScale();
    // How many of the surface's points one unit of the window's size spans
    // (a CSS px in a browser), as the surface is letterboxed now.
    float pointsPerWindowUnit() const;
    // While not showing, frames are drawn but not shown, so that the last
    // one can be read back (tests compare the renderers' pictures).
    void setShowing(bool showing);
    // The last frame drawn while not showing, as the window's pixels hold
    // it, letterbox bars left out; nullopt when it cannot be read.
    std::optional<RgbaImage> readFrame();

    // The next event that matters, if one is waiting.
    std::optional<WindowEvent> poll();
    // Waits up to `seconds` for an event (forever when negative); nullopt on
    // time-out or when what arrived does not matter to the game.
    std::optional<WindowEvent> wait(double seconds);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The name desktops match windows to their menu entry by (X11's window class,
// Wayland's app id), unless the environment already sets SDL's own variables
// for it. Call before the first window opens.
void setApplicationId(const std::string& id);

}  // namespace eng::sdl
