#pragma once
// Frames drawn in memory, with no window or display: SDL's software renderer
// and our canvas on a surface of the given size, as shots are drawn.
#include <memory>
#include <string>

#include "eng/Renderer.h"
#include "eng_sdl/RgbaImage.h"

namespace eng::sdl {

class OffscreenRenderer {
public:
    // Null, with `error` set, when no surface of that size can be made.
    static std::unique_ptr<OffscreenRenderer> open(int width, int height, std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    Renderer& renderer();
    // The last frame drawn.
    RgbaImage frame() const;
    // Writes the last frame as a PNG; false, with a log line, when it cannot.
    bool writePng(const std::string& path) const;

private:
    struct Impl;
    explicit OffscreenRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
