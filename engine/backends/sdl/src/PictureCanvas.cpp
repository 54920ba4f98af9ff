#include "PictureCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CanvasBlend.h"

namespace eng::sdl {

using canvas::Mode;

CanvasPicture::CanvasPicture(const RgbaImage& image)
    : width_(image.width), height_(image.height), rows_(std::size_t(std::max(0, image.height)), Span{0, -1}) {
    texels_.reserve(image.pixels.size());
    for (const Rgba& p : image.pixels) texels_.push_back(p == Rgba{} ? 0 : canvas::pack(p.r, p.g, p.b, p.a));
    const float w = float(width_), h = float(height_);
    low_.fill(1e9f);
    high_.fill(-1e9f);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (texels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] == 0) continue;
            blank_ = false;
            Span& span = rows_[std::size_t(y)];
            if (span.first > span.last) span.first = x;
            span.last = x;
            // The texel's square, u in [u0, u1) across, v in [v0, v1) down.
            const float u0 = float(x) / w, u1 = float(x + 1) / w, v0 = float(y) / h, v1 = float(y + 1) / h;
            const float lows[kBounds] = {u0, v0, u0 + v0, u0 - v1}, highs[kBounds] = {u1, v1, u1 + v1, u1 - v0};
            for (int i = 0; i < kBounds; ++i) {
                low_[std::size_t(i)] = std::min(low_[std::size_t(i)], lows[i]);
                high_[std::size_t(i)] = std::max(high_[std::size_t(i)], highs[i]);
            }
        }
    }
}

namespace {

// The surfaces whose pixels are laid out as CanvasBlend.h says.
bool isCanvasFormat(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888; }

int toByte(float unit) { return int(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// Texture coordinates in 16.16 fixed point, in texels.
constexpr float kFixedOne = 65536.0f;

// The smallest whole number of steps at or past x, for x within [-1, limit + 1].
inline int stepsUpTo(float x, int limit) {
    x = std::clamp(x, -1.0f, float(limit) + 1);
    int whole = int(x);
    return whole + (float(whole) < x ? 1 : 0);
}

// The steps of a row, as real numbers: those in [low, high).
struct StepRange {
    float low, high;
    // The whole steps [first, last] of the row's `count`; false when none is in the range.
    bool steps(int count, int& first, int& last) const {
        first = std::max(0, stepsUpTo(low, count - 1));
        last = std::min(count - 1, stepsUpTo(high, count - 1) - 1);
        return first <= last;
    }
};

// Narrows the row's range to the steps where low <= f < high, f being `value`
// at step 0 and changing by dx a step (`perStep` is 1 / dx); false when a
// constant f is out of bounds.
inline bool narrow(StepRange& range, float value, float dx, float perStep, float low, float high) {
    if (dx == 0) return value >= low && value < high;
    const float a = (low - value) * perStep, b = (high - value) * perStep;
    range.low = std::max(range.low, std::min(a, b));
    range.high = std::min(range.high, std::max(a, b));
    return true;
}

// A function of the canvas's pixel centres that is linear in x and y, kept
// between two bounds: its value at the first pixel of the current row, and
// how it changes a step to the right and a row down.
class Bounded {
public:
    Bounded(float atFirstPixel, float dx, float dy, float low, float high)
        : value_(atFirstPixel), dx_(dx), perStep_(dx != 0 ? 1 / dx : 0), dy_(dy), low_(low), high_(high) {}
    bool narrow(StepRange& range) const { return sdl::narrow(range, value_, dx_, perStep_, low_, high_); }
    float value() const { return value_; }
    void nextRow() { value_ += dy_; }

private:
    float value_, dx_, perStep_, dy_, low_, high_;
};

// A plain coloured quad is a one-texel white picture, tinted.
const CanvasPicture& whiteTexel() {
    static const CanvasPicture white(RgbaImage(1, 1, {255, 255, 255, 255}));
    return white;
}

class Painter {
public:
    Painter(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture& picture, BlendFunc blend, CanvasPath path)
        : canvas_(canvas),
          clip_(clip),
          picture_(picture),
          target_{blend, canvas->format->Amask != 0},
          mode_(canvas::modeOf(blend)),
          path_(path) {}

    void quad(const ParticleQuad& q, const AffineTransform& toCanvas) {
        // The quad's corners as the accelerated path draws them: centred on the
        // particle, turned clockwise (y up), the texture upright at no turn.
        const float half = q.size / 2;
        const double radians = -double(q.rotation) * std::numbers::pi / 180.0;
        const float cs = float(std::cos(radians)), sn = float(std::sin(radians));
        auto corner = [&](float x, float y) {
            return toCanvas.apply({q.position.x + x * cs - y * sn, q.position.y + x * sn + y * cs});
        };
        const Vec2 bottomLeft = corner(-half, -half), bottomRight = corner(half, -half), topLeft = corner(-half, half);
        parallelogram(topLeft, bottomRight - bottomLeft, bottomLeft - topLeft,
                      {toByte(q.color.r), toByte(q.color.g), toByte(q.color.b), toByte(q.color.a)});
    }

    // Asks for the canvas's memory under the quad ahead of drawing it: the
    // particles lie scattered over the canvas, which is larger than the
    // processor's nearer caches, and drawing them waits mostly on memory.
    // `scale` is how much toCanvas enlarges at most.
    void prefetch(const ParticleQuad& q, const AffineTransform& toCanvas, float scale) const {
        const Vec2 centre = toCanvas.apply(q.position);
        const float reach = q.size * scale * 0.71f;  // half the diagonal
        if (!(reach < 64)) return;                   // large quads take long enough to draw
        const int left = std::max(clip_.x, int(centre.x - reach));
        const int right = std::min(clip_.x + clip_.w - 1, int(centre.x + reach));
        const int top = std::max(clip_.y, int(centre.y - reach));
        const int bottom = std::min(clip_.y + clip_.h - 1, int(centre.y + reach));
        constexpr int kLinePixels = 16;  // 64-byte cache lines
        for (int y = top; y <= bottom; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(canvas_->pixels) + std::ptrdiff_t(y) * canvas_->pitch;
            for (int x = left; x <= right + kLinePixels - 1; x += kLinePixels)
                __builtin_prefetch(row + std::ptrdiff_t(std::min(x, right)) * 4, 1);
        }
    }

    // The whole picture stretched over a parallelogram of the canvas, tinted.
    void parallelogram(Vec2 topLeft, Vec2 across, Vec2 down, canvas::Tint tint) {
        switch (mode_) {
            case Mode::Alpha: fill<Mode::Alpha>(topLeft, across, down, tint); break;
            case Mode::Additive: fill<Mode::Additive>(topLeft, across, down, tint); break;
            case Mode::Premultiplied: fill<Mode::Premultiplied>(topLeft, across, down, tint); break;
            case Mode::General: fill<Mode::General>(topLeft, across, down, tint); break;
        }
    }

private:
    template <Mode M>
    void row(std::uint32_t* pixel, int count, const std::uint32_t* rowEnd, canvas::TexelWalk& walk,
             const canvas::Tint& tint) const {
#if defined(__SSE2__)
        if (path_ == CanvasPath::Sse2) return canvas::blendRowSse2<M>(pixel, count, rowEnd, walk, tint, target_);
#else
        (void)rowEnd;
        (void)path_;  // one path only where there is no SSE2
#endif
        canvas::blendRowPortable<M>(pixel, count, walk, tint, target_);
    }

    // Canvas point p = topLeft + u * across + v * down takes the texel at
    // (u, v), for u and v in [0, 1).
    template <Mode M>
    void fill(Vec2 topLeft, Vec2 across, Vec2 down, const canvas::Tint& tint) {
        const float det = across.x * down.y - across.y * down.x;
        if (std::abs(det) < 1e-6f) return;
        const float duDx = down.y / det, dvDx = -across.y / det, duDy = -down.x / det, dvDy = across.x / det;

        const Vec2 topRight = topLeft + across, bottomLeft = topLeft + down, bottomRight = bottomLeft + across;
        const float minX = std::min({bottomLeft.x, bottomRight.x, topRight.x, topLeft.x});
        const float maxX = std::max({bottomLeft.x, bottomRight.x, topRight.x, topLeft.x});
        const float minY = std::min({bottomLeft.y, bottomRight.y, topRight.y, topLeft.y});
        const float maxY = std::max({bottomLeft.y, bottomRight.y, topRight.y, topLeft.y});
        const float left = float(clip_.x), top = float(clip_.y), right = float(clip_.x + clip_.w),
                    bottom = float(clip_.y + clip_.h);
        // Also false for a quad that is not a number anywhere.
        if (!(maxX >= left && minX < right && maxY >= top && minY < bottom)) return;
        const int x0 = int(std::floor(std::max(minX, left))), x1 = int(std::ceil(std::min(maxX, right - 1)));
        const int y0 = int(std::floor(std::max(minY, top))), y1 = int(std::ceil(std::min(maxY, bottom - 1)));

        const int width = picture_.width(), height = picture_.height();
        const auto stepU = std::int32_t(duDx * float(width) * kFixedOne);
        const auto stepV = std::int32_t(dvDx * float(height) * kFixedOne);
        // u and v at the centre of the first row's first pixel; each row keeps
        // to the part of the picture that has colour.
        const float px = float(x0) + 0.5f - topLeft.x, py = float(y0) + 0.5f - topLeft.y;
        const float u0 = (px * down.y - py * down.x) / det, v0 = (across.x * py - across.y * px) / det;
        const auto& low = picture_.low();
        const auto& high = picture_.high();
        Bounded u(u0, duDx, duDy, low[0], high[0]), v(v0, dvDx, dvDy, low[1], high[1]);
        Bounded sum(u0 + v0, duDx + dvDx, duDy + dvDy, low[2], high[2]);
        Bounded difference(u0 - v0, duDx - dvDx, duDy - dvDy, low[3], high[3]);
        // Where v does not change along a row (an upright or mirrored picture),
        // the row takes one row of texels and keeps to its span.
        const bool oneTexelRow = dvDx == 0;
        const float perStepU = duDx != 0 ? 1 / duDx : 0;
        for (int y = y0; y <= y1; ++y, u.nextRow(), v.nextRow(), sum.nextRow(), difference.nextRow()) {
            // Only four bounds a row, and one rounding to whole steps.
            StepRange range{0, float(x1 - x0 + 1)};
            if (!u.narrow(range) || !v.narrow(range) || !sum.narrow(range) || !difference.narrow(range)) continue;
            if (oneTexelRow && canvas::skipsClear(M)) {
                const auto& span = picture_.row(std::clamp(int(v.value() * float(height)), 0, height - 1));
                if (!narrow(range, u.value(), duDx, perStepU, float(span.first) / float(width),
                            float(span.last + 1) / float(width)))
                    continue;
            }
            int first = 0, last = 0;
            if (!range.steps(x1 - x0 + 1, first, last)) continue;
            auto* rowStart = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(canvas_->pixels) +
                                                              std::ptrdiff_t(y) * canvas_->pitch);
            canvas::TexelWalk walk{picture_.texels(),
                                   width,
                                   height,
                                   std::int32_t((u.value() + duDx * float(first)) * float(width) * kFixedOne),
                                   std::int32_t((v.value() + dvDx * float(first)) * float(height) * kFixedOne),
                                   stepU,
                                   stepV};
            row<M>(rowStart + x0 + first, last - first + 1, rowStart + canvas_->w, walk, tint);
        }
    }

    SDL_Surface* canvas_;
    SDL_Rect clip_;
    const CanvasPicture& picture_;
    canvas::Target target_;
    Mode mode_;
    CanvasPath path_;
};

// Runs `paint` with a painter on the locked canvas; false when the canvas
// has a format that is not drawn here.
template <class Paint>
bool onCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture& picture, BlendFunc blend, CanvasPath path,
              Paint paint) {
    if (!isCanvasFormat(canvas->format->format)) return false;
    if (picture.isBlank()) return true;
    if (SDL_LockSurface(canvas) != 0) return false;
    Painter painter(canvas, clip, picture, blend, path);
    paint(painter);
    SDL_UnlockSurface(canvas);
    return true;
}

}  // namespace

bool drawParticlesOnCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture* picture,
                           const std::vector<ParticleQuad>& quads, const AffineTransform& nodeToCanvas, BlendFunc blend,
                           CanvasPath path) {
    return onCanvas(canvas, clip, picture ? *picture : whiteTexel(), blend, path, [&](Painter& painter) {
        const float scale = std::max(std::hypot(nodeToCanvas.a, nodeToCanvas.b),
                                     std::hypot(nodeToCanvas.c, nodeToCanvas.d));
        for (std::size_t i = 0; i < quads.size(); ++i) {
            if (i + 1 < quads.size()) painter.prefetch(quads[i + 1], nodeToCanvas, scale);
            painter.quad(quads[i], nodeToCanvas);
        }
    });
}

bool drawPictureOnCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture& picture, Vec2 topLeft,
                         Vec2 topRight, Vec2 bottomLeft, std::uint8_t opacity, CanvasPath path) {
    return onCanvas(canvas, clip, picture, kBlendAlpha, path, [&](Painter& painter) {
        painter.parallelogram(topLeft, topRight - topLeft, bottomLeft - topLeft, {255, 255, 255, opacity});
    });
}

}  // namespace eng::sdl
