#pragma once
// Where a benchmark draws: the software renderer on an offscreen surface, as
// screenshots are drawn, or a window's renderer, as the game is shown.
#include <memory>
#include <string>

#include "eng/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

enum class TargetKind {
    Offscreen,  // SDL's software renderer on a surface of the surface's size
    Window,     // a window's renderer: accelerated where SDL has one, as the game picks
};

class RenderTarget {
public:
    // Null, with `error` set, when there is no display or no renderer for it.
    static std::unique_ptr<RenderTarget> open(TargetKind kind, int width, int height, std::string& error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    eng::Renderer& renderer() { return *renderer_; }
    // SDL's name for the renderer ("software", "opengl", ...).
    const std::string& driverName() const { return driver_; }
    // Draws the director's running scene and shows it in a window; with
    // `wait`, returns only when the renderer has really finished the frame.
    void drawFrame(bool wait = true);

private:
    RenderTarget() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<eng::Renderer> renderer_;
    std::string driver_;
};
