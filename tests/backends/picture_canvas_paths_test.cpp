// The canvas's two ways of blending a row, four pixels at a time with SSE2
// and one at a time, give the very same pixels: pictures with clear, opaque
// and half-clear texels over a varied canvas, in every blend mode, turned,
// sized and tinted, on both surface formats, inside a clip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "PictureCanvas.h"

namespace {

using eng::sdl::CanvasPath;
using eng::sdl::CanvasPicture;

// Pairs of canvases are filled with the same seeded noise, each is drawn on through a different
// path, and their bytes are compared. The particle test covers blend functions, tints and plain
// quads; the picture test covers placements and opacities; the last test compares a drawn canvas
// with an untouched twin to see where pixels changed. Everything rests on equal seeds giving equal
// noise, so canvases that are compared must share seed and format.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

constexpr int kWidth = 61, kHeight = 47;  // rows that are not a whole number of groups of four

// A canvas of seeded noise in the given format.
Surface noiseCanvas(Uint32 format, unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format));
    std::mt19937 random(seed);
    auto* bytes = static_cast<std::uint8_t*>(s->pixels);
    // Fills whole rows by pitch, with any padding and the byte RGB888 leaves unused, so that a
    // comparison of all bytes never meets unset memory.
    for (int i = 0; i < s->pitch * s->h; ++i) bytes[i] = std::uint8_t(random());
    return s;
}

// A picture with every kind of texel: clear, opaque, half-clear, and colour without coverage.
CanvasPicture mixedPicture(unsigned seed) {
    std::mt19937 random(seed);
    eng::sdl::RgbaImage image(13, 11);
    for (auto& p : image.pixels) {
        auto byte = [&] { return std::uint8_t(random()); };
        switch (random() % 4) {
            case 0: p = {}; break;
            // Values in braces are evaluated from left to right, so a seed gives the same texels
            // with every compiler; separate function arguments would not promise that order.
            case 1: p = {byte(), byte(), byte(), 255}; break;
            case 2: p = {byte(), byte(), byte(), byte()}; break;
            // Colour with alpha 0 vanishes under ordinary alpha blending, but a source factor of
            // One does not scale it by its alpha.
            default: p = {byte(), byte(), byte(), 0}; break;
        }
    }
    return CanvasPicture(image);
}

// Both surfaces must have the same size and format: only the first one's pitch and height set how
// many bytes are compared. A difference of one in a single channel is enough to fail.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    return std::memcmp(a->pixels, b->pixels, std::size_t(a->pitch) * std::size_t(a->h)) == 0;
}

struct Case {
    const char* name;
    eng::BlendFunc blend;
};
// The last entry takes its weights from the canvas's own alpha, which ARGB8888 stores and RGB888
// does not.
const Case kBlends[] = {
    {"alpha", eng::kBlendAlpha},
    {"additive", eng::kBlendAdditive},
    {"premultiplied", {eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha}},
    {"destination alpha", {eng::BlendFactor::DstAlpha, eng::BlendFactor::OneMinusDstAlpha}},
};
const Uint32 kFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

TEST(PictureCanvasPaths, ParticlesAreTheSamePixelsEitherWay) {
    const SDL_Rect clip{3, 2, kWidth - 7, kHeight - 5};  // the quads reach past it
    const CanvasPicture picture = mixedPicture(7);
    std::vector<eng::ParticleQuad> quads;
    std::mt19937 random(11);
    for (int i = 0; i < 60; ++i) {
        eng::ParticleQuad q;
        // x runs from -5 to 64 and y from -5 to 50, before scaling.
        q.position = {float(random() % 70) - 5, float(random() % 56) - 5};
        q.size = float(random() % 40) / 2 + 1;
        // Every third quad stays upright, 20 of the 60, so both straight and slanted edges occur.
        q.rotation = i % 3 == 0 ? 0 : float(random() % 360);
        q.color = {float(random() % 256) / 255, float(random() % 256) / 255, float(random() % 256) / 255,
                   float(random() % 256) / 255};
        quads.push_back(q);
    }
    // Maps x to 1.5x + 2 and y to 50 - 1.25y: y = 0 lands on row 50, below the 47 rows, and y = 50
    // on -12.5, above them.
    const eng::AffineTransform toCanvas{1.5f, 0, 0, -1.25f, 2, 50};  // scaled, y flipped
    for (Uint32 format : kFormats) {
        for (const Case& c : kBlends) {
            // The null pointer stands for quads without a picture. The cast gives both list
            // entries one type; a bare nullptr would keep the list from compiling.
            for (const CanvasPicture* p : {&picture, static_cast<const CanvasPicture*>(nullptr)}) {
                SCOPED_TRACE(testing::Message()
                             << SDL_GetPixelFormatName(format) << ", " << c.name << (p ? "" : ", plain quads"));
                Surface portable = noiseCanvas(format, 3), sse2 = noiseCanvas(format, 3);
                Surface before = noiseCanvas(format, 3);
                ASSERT_TRUE(eng::sdl::drawParticlesOnCanvas(portable.get(), clip, p, quads, toCanvas, c.blend,
                                                            CanvasPath::Portable));
                ASSERT_TRUE(
                    eng::sdl::drawParticlesOnCanvas(sse2.get(), clip, p, quads, toCanvas, c.blend, CanvasPath::Sse2));
                // Two paths that both drew nothing would also agree, so the canvas must differ
                // from its untouched twin.
                EXPECT_FALSE(samePixels(portable.get(), before.get()));  // something was drawn
                EXPECT_TRUE(samePixels(portable.get(), sse2.get()));
            }
        }
    }
}

TEST(PictureCanvasPaths, FadedAndTurnedPicturesAreTheSamePixelsEitherWay) {
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    const CanvasPicture picture = mixedPicture(5);
    struct Corners {
        const char* name;
        eng::Vec2 topLeft, topRight, bottomLeft;
    };
    // Three corners fix the parallelogram: for the turned one the fourth lies at (55 - 3 - 10, 20
    // + 35 - 2) = (42, 53), below the canvas. The mirrored one has its left corners to the right
    // of its right ones, and the fractions put edges inside pixels.
    const Corners placements[] = {
        {"upright", {4.3f, 3.7f}, {51.8f, 3.7f}, {4.3f, 40.2f}},
        {"mirrored", {51.8f, 3.7f}, {4.3f, 3.7f}, {51.8f, 40.2f}},
        {"turned", {10, 2}, {55, 20}, {-3, 35}},
        {"past the edges", {-20, -10}, {80, -5}, {-25, 60}},
    };
    for (Uint32 format : kFormats) {
        for (const Corners& at : placements) {
            // Both ends of the range, where a path might take a shortcut, and two values between
            // that need real mixing.
            for (std::uint8_t opacity : {std::uint8_t(0), std::uint8_t(46), std::uint8_t(200), std::uint8_t(255)}) {
                SCOPED_TRACE(testing::Message()
                             << SDL_GetPixelFormatName(format) << ", " << at.name << ", opacity " << int(opacity));
                Surface portable = noiseCanvas(format, 9), sse2 = noiseCanvas(format, 9);
                ASSERT_TRUE(eng::sdl::drawPictureOnCanvas(portable.get(), whole, picture, at.topLeft, at.topRight,
                                                          at.bottomLeft, opacity, CanvasPath::Portable));
                ASSERT_TRUE(eng::sdl::drawPictureOnCanvas(sse2.get(), whole, picture, at.topLeft, at.topRight,
                                                          at.bottomLeft, opacity, CanvasPath::Sse2));
                EXPECT_TRUE(samePixels(portable.get(), sse2.get()));
            }
        }
    }
}

TEST(PictureCanvasPaths, NothingIsDrawnOutsideTheClipOrOnOtherFormats) {
    const CanvasPicture picture = mixedPicture(2);
    // Covers columns 10 to 39 and rows 8 to 27, while the picture below spans the whole canvas, so
    // only the clip can keep the outer pixels unchanged.
    const SDL_Rect clip{10, 8, 30, 20};
    for (CanvasPath path : {CanvasPath::Portable, CanvasPath::Sse2}) {
        Surface canvas = noiseCanvas(SDL_PIXELFORMAT_ARGB8888, 4), before = noiseCanvas(SDL_PIXELFORMAT_ARGB8888, 4);
        ASSERT_TRUE(
            eng::sdl::drawPictureOnCanvas(canvas.get(), clip, picture, {-5, -5}, {70, -5}, {-5, 55}, 255, path));
        int changedInside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Rows lie pitch bytes apart, which may be more than width * 4, and each pixel
                // takes four bytes.
                const auto offset = std::size_t(y) * std::size_t(canvas->pitch) + std::size_t(x) * 4;
                const bool same = std::memcmp(static_cast<std::uint8_t*>(canvas->pixels) + offset,
                                              static_cast<std::uint8_t*>(before->pixels) + offset, 4) == 0;
                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                if (!inside) {
                    ASSERT_TRUE(same) << "pixel " << x << ", " << y << " outside the clip";
                }
                changedInside += !same;
            }
        }
        // More than 150 of the clip's 600 pixels must change. Not all can be expected to, since
        // about half the texels have alpha 0 and leave the backdrop as it was.
        EXPECT_GT(changedInside, clip.w * clip.h / 4);
    }
    // Also 32 bits a pixel, but with red and blue in swapped places; the draw must refuse it by
    // returning false.
    Surface other = noiseCanvas(SDL_PIXELFORMAT_ABGR8888, 4);
    EXPECT_FALSE(
        eng::sdl::drawPictureOnCanvas(other.get(), {0, 0, kWidth, kHeight}, picture, {0, 0}, {20, 0}, {0, 20}, 255));
}

}  // namespace
