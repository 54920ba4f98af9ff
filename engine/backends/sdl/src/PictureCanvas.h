#pragma once
// Particles, and pictures turned or faded, drawn by the CPU straight into
// the surface that SDL's software renderer draws on. SDL rasterises textured
// triangles, and blends faded copies, through generic per-pixel paths; this
// loop does the same work several times faster. Each pixel whose centre lies
// in a quad takes the nearest texel, modulated by the quad's colour, and is
// blended with the blend function asked for.
#include <array>
#include <cstdint>
#include <vector>

#include "eng/Geometry.h"
#include "eng/ParticleSystem.h"
#include "eng_sdl/RgbaImage.h"

struct SDL_Surface;
struct SDL_Rect;

namespace eng::sdl {

// A particle's picture and the part of it that has any colour: bounds on u,
// v, u + v and u - v (texture coordinates, 0..1 across and down) outside of
// which every texel is fully transparent black, so nothing there is drawn.
class CanvasPicture {
public:
    explicit CanvasPicture(RgbaImage image);
    const RgbaImage& image() const { return image_; }
    bool isBlank() const { return blank_; }
    static constexpr int kBounds = 4;  // u, v, u + v, u - v
    const std::array<float, kBounds>& low() const { return low_; }
    const std::array<float, kBounds>& high() const { return high_; }

private:
    RgbaImage image_;
    bool blank_ = true;
    std::array<float, kBounds> low_{}, high_{};
};

// Only the canvas's pixels inside `clip` are drawn (a letterboxed window's
// picture, not its bars). `nodeToCanvas` maps the quads' space to the
// canvas's pixels (y down).
// A null picture draws plain coloured quads. False, with nothing drawn, for
// a canvas that is not 32 bits a pixel with 8-bit channels.
bool drawParticlesOnCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture* picture,
                           const std::vector<ParticleQuad>& quads, const AffineTransform& nodeToCanvas,
                           BlendFunc blend);

// The whole picture on the parallelogram with these corners (canvas pixels),
// faded by `opacity`, with normal alpha blending.
bool drawPictureOnCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture& picture, Vec2 topLeft,
                         Vec2 topRight, Vec2 bottomLeft, std::uint8_t opacity);

}  // namespace eng::sdl
