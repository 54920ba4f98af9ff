#pragma once
// The engine's renderer on an SDL_Renderer: a window's or an offscreen surface's.
// On a software renderer (SDL's on a window's surface, or on an offscreen
// one) the turned, faded and particle pictures are drawn by our own canvas
// straight into the surface. Pictures are read from their files on first use
// and kept by path; rendered lines of text are kept while they are being shown.
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "PictureCanvas.h"
#include "eng/Renderer.h"

namespace eng::sdl {

class SdlRenderer final : public Renderer {
public:
    // A window's renderer shows each finished frame; one made on an offscreen
    // surface (SDL_CreateSoftwareRenderer) keeps it there.
    explicit SdlRenderer(SDL_Renderer* target, SDL_Surface* offscreen = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Size windowSize) override;
    void drawTexture(const Texture& texture, const AffineTransform& nodeToWorld, Size size,
                     std::uint8_t opacity) override;
    void drawText(const std::string& text, const std::string& font, float fontSize, Color3B color,
                  const AffineTransform& nodeToWorld, Size size, std::uint8_t opacity) override;
    void drawParticles(const Texture* texture, const std::vector<ParticleQuad>& quads,
                       const AffineTransform& nodeToWorld, BlendFunc blend) override;
    void endFrame() override;
    void restoreDeviceObjects() override;
    // A window's renderer shows each frame it ends unless told not to.
    void setPresenting(bool presenting) { presenting_ = presenting; }

private:
    struct TextImage {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (kept so it is not retried)
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, int, std::string>;  // font, pixel size, text
    // An opaque upright picture on a scaled canvas, as SDL stretches it: its
    // pixels and where they go. Made once the picture stood still for two
    // frames; null pixels: SDL draws it itself.
    struct StretchedCopy {
        SDL_Surface* pixels = nullptr;
        SDL_Rect at{};
        bool made = false;
        std::uint64_t lastFrame = 0;
    };
    using StretchKey = std::tuple<std::string, float, float, float, float>;  // path, its corners on the target

    SDL_Texture* picture(const std::string& path);
    const CanvasPicture* canvasPicture(const std::string& path);
    void clearIfPending();
    // Finds this frame's canvas and where the target's pixels fall on it.
    void findCanvas();
    // A point of the target (SDL's logical pixels) on the canvas.
    Vec2 onCanvas(Vec2 target) const {
        return {canvasOrigin_.x + target.x * canvasScale_.x, canvasOrigin_.y + target.y * canvasScale_.y};
    }
    // An upright quad (target pixels) that hides the whole canvas.
    bool coversCanvas(const std::array<SDL_Vertex, 4>& upright) const;
    // Copies the picture with these corners (target pixels, white, drawn
    // without blending) from its stretched copy; false when SDL is to draw it.
    bool blitStretched(const std::string& path, const std::array<SDL_Vertex, 4>& upright);
    // The pixels SDL's own stretch gives the picture on this canvas, and where.
    SDL_Surface* stretchOnce(const std::string& path, const std::array<SDL_Vertex, 4>& upright, SDL_Rect& at) const;
    void dropStretched(bool all);
    TextImage& textImage(const std::string& text, const std::string& font, int pixelSize);
    int shownTextSize(float fontSize, const AffineTransform& nodeToWorld) const;
    void dropTexts(bool all);
    void dropAll();
    // Maps engine points (y up) to the target's pixels (y down).
    Vec2 toTarget(const AffineTransform& nodeToWorld, Vec2 p) const;
    // The target's vertices of a rectangle of node space, with texture
    // coordinates u0..u1 across and vBottom..vTop upwards.
    std::array<SDL_Vertex, 4> quad(const AffineTransform& nodeToWorld, Rect rect, SDL_Color colour, float u0 = 0,
                                   float u1 = 1, float vBottom = 1, float vTop = 0) const;
    void drawQuad(SDL_Texture* texture, const AffineTransform& nodeToWorld, Rect rect, SDL_Color colour);

    SDL_Renderer* target_;
    SDL_Surface* offscreen_;
    bool software_;
    bool presenting_;
    SDL_Surface* canvas_ = nullptr;  // this frame's; null when SDL draws everything
    SDL_Rect canvasClip_{};          // the canvas's pixels the target covers
    Vec2 canvasOrigin_, canvasScale_{1, 1};
    bool clearPending_ = false;
    float height_ = 0;
    std::uint64_t frame_ = 0;
    std::map<std::string, SDL_Texture*> pictures_;                        // null: the file could not be read
    std::map<std::string, std::optional<CanvasPicture>> canvasPictures_;  // pictures the canvas draws
    std::map<TextKey, TextImage> texts_;
    std::map<StretchKey, StretchedCopy> stretched_;
    std::tuple<int, int, Uint32> stretchedFor_{};  // the canvas's size and format the copies are for
};

}  // namespace eng::sdl
