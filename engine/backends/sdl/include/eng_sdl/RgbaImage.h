#pragma once
// Plain RGBA pictures in memory, read from and written to PNG files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::sdl {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // rows from the top, left to right

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}
    // (x, y) with y from the top, as in the file.
    Rgba& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const Rgba& at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Any picture SDL_image reads, converted to RGBA; nullopt when it cannot be read.
std::optional<RgbaImage> readImage(const std::string& path);
bool writePng(const std::string& path, const RgbaImage& image);

}  // namespace eng::sdl
