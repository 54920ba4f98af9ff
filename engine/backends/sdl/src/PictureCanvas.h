#pragma once
// Our software canvas: the pictures SDL's software renderer draws slowly —
// turned, faded, and the particles — drawn by the CPU straight into the
// surface SDL draws the rest on (a window's, or an offscreen one). Each pixel
// whose centre lies in the picture's parallelogram takes the nearest texel,
// tinted by a colour, and is blended with the blend function asked for
// (CanvasBlend.h). The canvas takes SDL's ARGB8888 and XRGB8888 surfaces;
// with any other, nothing is drawn here and SDL draws instead.
#include <array>
#include <cstdint>
#include <vector>

#include "eng/Geometry.h"
#include "eng/ParticleSystem.h"
#include "eng_sdl/RgbaImage.h"

struct SDL_Surface;
struct SDL_Rect;

namespace eng::sdl {

// A picture for the canvas: its texels as canvas pixels, and where it has
// colour. Outside bounds on u, v, u + v and u - v (texture coordinates, 0..1
// across and down), and outside each row's span, every texel is clear (0),
// so nothing there is drawn.
class CanvasPicture {
public:
    explicit CanvasPicture(const RgbaImage& image);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* texels() const { return texels_.data(); }
    bool isBlank() const { return blank_; }
    static constexpr int kBounds = 4;  // u, v, u + v, u - v
    const std::array<float, kBounds>& low() const { return low_; }
    const std::array<float, kBounds>& high() const { return high_; }
    // The texels of a row from its first that is not clear to its last;
    // first > last for a clear row.
    struct Span {
        int first, last;
    };
    const Span& row(int y) const { return rows_[std::size_t(y)]; }

private:
    int width_, height_;
    std::vector<std::uint32_t> texels_;
    std::vector<Span> rows_;
    bool blank_ = true;
    std::array<float, kBounds> low_{}, high_{};
};

// How rows of pixels are blended: four at a time with SSE2 (always there on
// x86-64), or one at a time on any processor. Both give the same pixels;
// Sse2 in a build without it is the portable path.
enum class CanvasPath { Portable, Sse2 };
constexpr CanvasPath kFastestCanvasPath =
#if defined(__SSE2__)
    CanvasPath::Sse2;
#else
    CanvasPath::Portable;
#endif

// Only the canvas's pixels inside `clip` are drawn (a letterboxed window's
// picture, not its bars). `nodeToCanvas` maps the quads' space to the
// canvas's pixels (y down). A null picture draws plain coloured quads. False,
// with nothing drawn, for a canvas of a format the canvas does not take.
bool drawParticlesOnCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture* picture,
                           const std::vector<ParticleQuad>& quads, const AffineTransform& nodeToCanvas, BlendFunc blend,
                           CanvasPath path = kFastestCanvasPath);

// The whole picture on the parallelogram with these corners (canvas pixels),
// faded by `opacity`, with normal alpha blending.
bool drawPictureOnCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture& picture, Vec2 topLeft,
                         Vec2 topRight, Vec2 bottomLeft, std::uint8_t opacity, CanvasPath path = kFastestCanvasPath);

}  // namespace eng::sdl
