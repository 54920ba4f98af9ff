#include "PictureCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace eng::sdl {

CanvasPicture::CanvasPicture(RgbaImage image) : image_(std::move(image)) {
    const float w = float(image_.width), h = float(image_.height);
    low_.fill(1e9f);
    high_.fill(-1e9f);
    for (int y = 0; y < image_.height; ++y) {
        for (int x = 0; x < image_.width; ++x) {
            if (image_.at(x, y) == Rgba{}) continue;
            blank_ = false;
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

// Where each channel sits in a canvas pixel.
struct Layout {
    int r, g, b, a;  // bit shifts; without alpha, a is the unused byte's
    bool hasAlpha;
};

std::optional<int> byteShift(Uint32 mask) {
    for (int shift = 0; shift <= 24; shift += 8)
        if (mask == 0xFFu << shift) return shift;
    return std::nullopt;
}

std::optional<Layout> layoutOf(const SDL_PixelFormat& f) {
    if (f.BytesPerPixel != 4) return std::nullopt;
    auto r = byteShift(f.Rmask), g = byteShift(f.Gmask), b = byteShift(f.Bmask);
    if (!r || !g || !b) return std::nullopt;
    if (*r == *g || *g == *b || *r == *b) return std::nullopt;
    if (f.Amask == 0) return Layout{*r, *g, *b, 48 - *r - *g - *b, false};
    auto a = byteShift(f.Amask);
    if (!a) return std::nullopt;
    return Layout{*r, *g, *b, *a, true};
}

// The bytes of a pixel as two pairs of lanes, at bits 0 and 16, and 8 and 24.
constexpr Uint32 kEvenLanes = 0x00FF00FF;

// (s * fs + d * fd) / 255 in each of the four bytes at once, for fs + fd <= 255.
inline Uint32 mixLanes(Uint32 s, Uint32 fs, Uint32 d, Uint32 fd) {
    const Uint32 even = (((s & kEvenLanes) * fs + (d & kEvenLanes) * fd + kEvenLanes) >> 8) & kEvenLanes;
    const Uint32 odd = (((s >> 8) & kEvenLanes) * fs + ((d >> 8) & kEvenLanes) * fd + kEvenLanes) & ~kEvenLanes;
    return even | odd;
}

// s + d * fd / 255 in each of the four bytes, each held at 255.
inline Uint32 addLanes(Uint32 s, Uint32 d, Uint32 fd) {
    auto pair = [fd](Uint32 sl, Uint32 dl) {  // two lanes at bits 0 and 16
        const Uint32 sum = sl + (((dl * fd + kEvenLanes) >> 8) & kEvenLanes);
        const Uint32 over = (sum >> 8) & 0x00010001;
        return (sum | over * 0xFF) & kEvenLanes;
    };
    return pair(s & kEvenLanes, d & kEvenLanes) | pair((s >> 8) & kEvenLanes, (d >> 8) & kEvenLanes) << 8;
}

// x * y / 255 for bytes, within one of the exact value, and exact at 0 and 255.
inline int mul255(int x, int y) { return (x * y + 255) >> 8; }

inline int factor(BlendFactor f, int srcAlpha, int dstAlpha) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 255;
        case BlendFactor::SrcAlpha: return srcAlpha;
        case BlendFactor::OneMinusSrcAlpha: return 255 - srcAlpha;
        case BlendFactor::DstAlpha: return dstAlpha;
        case BlendFactor::OneMinusDstAlpha: return 255 - dstAlpha;
    }
    return 255;
}

std::uint8_t toByte(float unit) { return std::uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// Texture coordinates in 16.16 fixed point, in texels.
constexpr float kFixedOne = 65536.0f;

// The blend functions the game uses get a loop of their own; any other goes
// through the general one.
enum class Mode { Alpha, Additive, Premultiplied, General };

Mode modeOf(BlendFunc f) {
    if (f == kBlendAlpha) return Mode::Alpha;
    if (f == kBlendAdditive) return Mode::Additive;
    if (f == BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}) return Mode::Premultiplied;
    return Mode::General;
}

// The smallest whole number of steps at or past x, for x within [-1, limit + 1].
inline int stepsUpTo(float x, int limit) {
    x = std::clamp(x, -1.0f, float(limit) + 1);
    int whole = int(x);
    return whole + (float(whole) < x ? 1 : 0);
}

// A function of the canvas's pixel centres that is linear in x and y, kept
// between two bounds: its value at the first pixel of the current row, and
// how it changes a step to the right and a row down.
class Bounded {
public:
    Bounded(float atFirstPixel, float dx, float dy, float low, float high)
        : value_(atFirstPixel), dy_(dy), low_(low), high_(high), dx_(dx), toStep_(dx != 0 ? 1 / dx : 0) {}

    // Narrows the steps [first, last] of the current row to those where
    // low <= f < high; false when none is left.
    bool clip(int& first, int& last) const {
        if (dx_ == 0) return value_ >= low_ && value_ < high_;
        float a = (low_ - value_) * toStep_, b = (high_ - value_) * toStep_;
        if (a > b) std::swap(a, b);
        first = std::max(first, stepsUpTo(a, last));
        last = std::min(last, stepsUpTo(b, last) - 1);
        return first <= last;
    }
    float value() const { return value_; }
    void nextRow() { value_ += dy_; }

private:
    float value_, dy_, low_, high_, dx_, toStep_;
};

struct Colour {
    int r, g, b, a;
};

class Painter {
public:
    Painter(SDL_Surface* canvas, const SDL_Rect& clip, Layout layout, const CanvasPicture* picture, BlendFunc blend)
        : canvas_(canvas), clip_(clip), layout_(layout), picture_(picture), blend_(blend), mode_(modeOf(blend)) {
        if (picture) {
            low_ = picture->low();
            high_ = picture->high();
        } else {
            low_ = {0, 0, 0, -1};
            high_ = {1, 1, 2, 1};
        }
    }

    void quad(const ParticleQuad& q, const AffineTransform& toCanvas) {
        switch (mode_) {
            case Mode::Alpha: quadIn<Mode::Alpha>(q, toCanvas); break;
            case Mode::Additive: quadIn<Mode::Additive>(q, toCanvas); break;
            case Mode::Premultiplied: quadIn<Mode::Premultiplied>(q, toCanvas); break;
            case Mode::General: quadIn<Mode::General>(q, toCanvas); break;
        }
    }

    // The whole picture stretched over a parallelogram of the canvas, tinted.
    void parallelogram(Vec2 topLeft, Vec2 across, Vec2 down, Colour colour) {
        switch (mode_) {
            case Mode::Alpha: fill<Mode::Alpha>(topLeft, across, down, colour); break;
            case Mode::Additive: fill<Mode::Additive>(topLeft, across, down, colour); break;
            case Mode::Premultiplied: fill<Mode::Premultiplied>(topLeft, across, down, colour); break;
            case Mode::General: fill<Mode::General>(topLeft, across, down, colour); break;
        }
    }

private:
    template <Mode M>
    void quadIn(const ParticleQuad& q, const AffineTransform& toCanvas) {
        // The quad's corners as the accelerated path draws them: centred on the
        // particle, turned clockwise (y up), the texture upright at no turn.
        const float half = q.size / 2;
        const double radians = -double(q.rotation) * std::numbers::pi / 180.0;
        const float cs = float(std::cos(radians)), sn = float(std::sin(radians));
        auto corner = [&](float x, float y) {
            return toCanvas.apply({q.position.x + x * cs - y * sn, q.position.y + x * sn + y * cs});
        };
        const Vec2 bottomLeft = corner(-half, -half), bottomRight = corner(half, -half), topLeft = corner(-half, half);
        fill<M>(topLeft, bottomRight - bottomLeft, bottomLeft - topLeft,
                {toByte(q.color.r), toByte(q.color.g), toByte(q.color.b), toByte(q.color.a)});
    }

    // Canvas point p = topLeft + u * across + v * down takes the texel at
    // (u, v), for u and v in [0, 1).
    template <Mode M>
    void fill(Vec2 topLeft, Vec2 across, Vec2 down, Colour colour) {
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

        const int width = picture_ ? picture_->image().width : 1, height = picture_ ? picture_->image().height : 1;
        const Rgba* texels = picture_ ? picture_->image().pixels.data() : nullptr;
        const auto stepU = std::int32_t(duDx * float(width) * kFixedOne);
        const auto stepV = std::int32_t(dvDx * float(height) * kFixedOne);
        // u and v at the centre of the first row's first pixel; each row keeps
        // to the part of the picture that has colour.
        const float px = float(x0) + 0.5f - topLeft.x, py = float(y0) + 0.5f - topLeft.y;
        const float u0 = (px * down.y - py * down.x) / det, v0 = (across.x * py - across.y * px) / det;
        Bounded u(u0, duDx, duDy, low_[0], high_[0]), v(v0, dvDx, dvDy, low_[1], high_[1]);
        Bounded sum(u0 + v0, duDx + dvDx, duDy + dvDy, low_[2], high_[2]);
        Bounded difference(u0 - v0, duDx - dvDx, duDy - dvDy, low_[3], high_[3]);
        for (int y = y0; y <= y1; ++y, u.nextRow(), v.nextRow(), sum.nextRow(), difference.nextRow()) {
            int first = 0, last = x1 - x0;
            if (!u.clip(first, last) || !v.clip(first, last) || !sum.clip(first, last) ||
                !difference.clip(first, last))
                continue;
            auto* pixel = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(canvas_->pixels) +
                                                    std::ptrdiff_t(y) * canvas_->pitch) + x0 + first;
            auto fu = std::int32_t((u.value() + duDx * float(first)) * float(width) * kFixedOne);
            auto fv = std::int32_t((v.value() + dvDx * float(first)) * float(height) * kFixedOne);
            for (int k = first; k <= last; ++k, ++pixel, fu += stepU, fv += stepV) {
                if (!texels) {
                    plot<M>(*pixel, colour.r, colour.g, colour.b, colour.a);
                    continue;
                }
                // Rounding may put the edge a hair outside; such a step takes the edge texel.
                const auto tx = std::min(unsigned(fu >> 16), unsigned(width - 1));
                const auto ty = std::min(unsigned(fv >> 16), unsigned(height - 1));
                const Rgba& t = texels[std::size_t(ty) * std::size_t(width) + tx];
                if (addsNothing<M>(t)) continue;
                plot<M>(*pixel, mul255(colour.r, t.r), mul255(colour.g, t.g), mul255(colour.b, t.b),
                        mul255(colour.a, t.a));
            }
        }
    }

    // A texel that leaves the canvas as it is: no coverage, and for a
    // source factor of one, no colour either.
    template <Mode M>
    static bool addsNothing(const Rgba& t) {
        if constexpr (M == Mode::Alpha || M == Mode::Additive) return t.a == 0;
        if constexpr (M == Mode::Premultiplied) return t == Rgba{};
        return false;
    }

    template <Mode M>
    void plot(Uint32& pixel, int r, int g, int b, int a) const {
        // Normal and premultiplied blending work on all four bytes at once;
        // alpha piles up as in normal blending, so an opaque canvas stays opaque.
        if constexpr (M == Mode::Alpha) {
            pixel = mixLanes(pack(r, g, b, 255), Uint32(a), pixel, Uint32(255 - a));
            return;
        } else if constexpr (M == Mode::Premultiplied) {
            pixel = addLanes(pack(r, g, b, a), pixel, Uint32(255 - a));
            return;
        }
        const Uint32 d = pixel;
        const int dr = int(d >> layout_.r) & 0xFF, dg = int(d >> layout_.g) & 0xFF, db = int(d >> layout_.b) & 0xFF;
        const int da = layout_.hasAlpha ? int(d >> layout_.a) & 0xFF : 255;
        int fs, fd;
        if constexpr (M == Mode::Additive) {
            fs = a, fd = 255;
        } else {
            fs = factor(blend_.src, a, da), fd = factor(blend_.dst, a, da);
        }
        auto mix = [fs, fd](int s, int t) { return std::min(255, mul255(s, fs) + mul255(t, fd)); };
        pixel = pack(mix(r, dr), mix(g, dg), mix(b, db), std::min(255, a + mul255(da, 255 - a)));
    }

    Uint32 pack(int r, int g, int b, int a) const {
        return Uint32(r) << layout_.r | Uint32(g) << layout_.g | Uint32(b) << layout_.b | Uint32(a) << layout_.a;
    }

    SDL_Surface* canvas_;
    SDL_Rect clip_;
    Layout layout_;
    const CanvasPicture* picture_;
    BlendFunc blend_;
    Mode mode_;
    std::array<float, CanvasPicture::kBounds> low_{}, high_{};
};

}  // namespace

namespace {

// Runs `paint` with a painter on the locked canvas; false when the canvas
// has a layout that is not drawn here.
template <class Paint>
bool onCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture* picture, BlendFunc blend, Paint paint) {
    auto layout = layoutOf(*canvas->format);
    if (!layout) return false;
    if (picture && picture->isBlank()) return true;
    if (SDL_LockSurface(canvas) != 0) return false;
    Painter painter(canvas, clip, *layout, picture, blend);
    paint(painter);
    SDL_UnlockSurface(canvas);
    return true;
}

}  // namespace

bool drawParticlesOnCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture* picture,
                           const std::vector<ParticleQuad>& quads, const AffineTransform& nodeToCanvas,
                           BlendFunc blend) {
    return onCanvas(canvas, clip, picture, blend, [&](Painter& painter) {
        for (const ParticleQuad& q : quads) painter.quad(q, nodeToCanvas);
    });
}

bool drawPictureOnCanvas(SDL_Surface* canvas, const SDL_Rect& clip, const CanvasPicture& picture, Vec2 topLeft,
                         Vec2 topRight, Vec2 bottomLeft, std::uint8_t opacity) {
    return onCanvas(canvas, clip, &picture, kBlendAlpha, [&](Painter& painter) {
        painter.parallelogram(topLeft, topRight - topLeft, bottomLeft - topLeft, {255, 255, 255, opacity});
    });
}

}  // namespace eng::sdl
