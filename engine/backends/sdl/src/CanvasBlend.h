#pragma once
// The canvas's pixel arithmetic. A canvas pixel is a 32-bit word with blue
// in bits 0-7, green 8-15, red 16-23 and alpha 24-31 (SDL's ARGB8888, and
// XRGB8888 where nobody shows the top byte). A row of pixels takes texels
// along a line of the picture, tinted by a colour and blended; the SSE2 row
// does four pixels at a time with the very same arithmetic as the portable
// one, so both give the same pixels.
#include <algorithm>
#include <cstdint>

#include "eng/ParticleSystem.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl::canvas {

constexpr int kBlue = 0, kGreen = 8, kRed = 16, kAlpha = 24;

inline int channel(std::uint32_t p, int shift) { return int(p >> shift) & 0xFF; }
inline std::uint32_t pack(int r, int g, int b, int a) {
    return std::uint32_t(r) << kRed | std::uint32_t(g) << kGreen | std::uint32_t(b) << kBlue |
           std::uint32_t(a) << kAlpha;
}

// x * y / 255 for bytes, within one of the exact value, and exact at 0 and 255.
inline int mul255(int x, int y) { return (x * y + 255) >> 8; }

struct Tint {
    int r, g, b, a;  // 0..255
};

inline std::uint32_t tinted(std::uint32_t t, const Tint& c) {
    return pack(mul255(c.r, channel(t, kRed)), mul255(c.g, channel(t, kGreen)), mul255(c.b, channel(t, kBlue)),
                mul255(c.a, channel(t, kAlpha)));
}

// The blend functions the game uses have rows of their own; any other goes
// through the general pixel.
enum class Mode { Alpha, Additive, Premultiplied, General };

inline Mode modeOf(BlendFunc f) {
    if (f == kBlendAlpha) return Mode::Alpha;
    if (f == kBlendAdditive) return Mode::Additive;
    if (f == BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}) return Mode::Premultiplied;
    return Mode::General;
}

// A clear texel (0) leaves the pixel as it is in every mode but the general one.
constexpr bool skipsClear(Mode m) { return m != Mode::General; }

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

// What a pixel is blended with: the blend function (for the general mode)
// and whether the canvas keeps an alpha channel (else it counts as opaque).
struct Target {
    BlendFunc blend;
    bool hasAlpha;
};

// One pixel: `src` is the tinted texel. Alpha piles up as in normal blending,
// so an opaque canvas stays opaque.
template <Mode M>
inline std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t src, const Target& target) {
    const int a = channel(src, kAlpha);
    if constexpr (M == Mode::Alpha) {
        auto mix = [&](int s, int d) { return (s * a + d * (255 - a) + 255) >> 8; };
        return pack(mix(channel(src, kRed), channel(dst, kRed)), mix(channel(src, kGreen), channel(dst, kGreen)),
                    mix(channel(src, kBlue), channel(dst, kBlue)), mix(255, channel(dst, kAlpha)));
    } else if constexpr (M == Mode::Premultiplied) {
        auto add = [&](int s, int d) { return std::min(255, s + mul255(d, 255 - a)); };
        return pack(add(channel(src, kRed), channel(dst, kRed)), add(channel(src, kGreen), channel(dst, kGreen)),
                    add(channel(src, kBlue), channel(dst, kBlue)), add(a, channel(dst, kAlpha)));
    } else {
        const int da = target.hasAlpha ? channel(dst, kAlpha) : 255;
        int fs = a, fd = 255;
        if constexpr (M == Mode::General) {
            fs = factor(target.blend.src, a, da);
            fd = factor(target.blend.dst, a, da);
        }
        auto mix = [&](int s, int d) { return std::min(255, mul255(s, fs) + mul255(d, fd)); };
        return pack(mix(channel(src, kRed), channel(dst, kRed)), mix(channel(src, kGreen), channel(dst, kGreen)),
                    mix(channel(src, kBlue), channel(dst, kBlue)), std::min(255, a + mul255(da, 255 - a)));
    }
}

// Texels along a row of the canvas: texture coordinates in 16.16 fixed point,
// in texels, and how they move a pixel to the right.
struct TexelWalk {
    const std::uint32_t* texels;
    int width, height;
    std::int32_t u, v, stepU, stepV;

    // The texel under the next pixel. Rounding may put the edge a hair
    // outside; such a step takes the edge texel.
    std::uint32_t next() {
        const int x = std::clamp(u >> 16, 0, width - 1), y = std::clamp(v >> 16, 0, height - 1);
        u += stepU;
        v += stepV;
        return texels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

template <Mode M>
void blendRowPortable(std::uint32_t* pixel, int count, TexelWalk& walk, const Tint& tint, const Target& target) {
    for (; count > 0; --count, ++pixel) {
        const std::uint32_t t = walk.next();
        if (skipsClear(M) && t == 0) continue;
        *pixel = blendPixel<M>(*pixel, tinted(t, tint), target);
    }
}

#if defined(__SSE2__)
// Two pixels as eight 16-bit lanes (blue, green, red, alpha, then again).
inline __m128i lowPair(__m128i four) { return _mm_unpacklo_epi8(four, _mm_setzero_si128()); }
inline __m128i highPair(__m128i four) { return _mm_unpackhi_epi8(four, _mm_setzero_si128()); }
// (x + 255) >> 8 in each lane: the rounding of mul255.
inline __m128i down(__m128i x) { return _mm_srli_epi16(_mm_add_epi16(x, _mm_set1_epi16(255)), 8); }

// Two tinted, blended pixels; the same arithmetic as blendPixel.
template <Mode M>
inline __m128i blendPair(__m128i texels, __m128i pixels, __m128i tint) {
    const __m128i src = down(_mm_mullo_epi16(texels, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    if constexpr (M == Mode::Alpha) {
        const __m128i opaque = _mm_or_si128(_mm_and_si128(src, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                                            _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
        return down(_mm_add_epi16(_mm_mullo_epi16(opaque, alpha), _mm_mullo_epi16(pixels, rest)));
    } else {
        return _mm_add_epi16(src, down(_mm_mullo_epi16(pixels, rest)));  // saturated when packed
    }
}

// Four pixels from their texels (a clear texel leaves its pixel as it is).
template <Mode M>
inline void blendFour(std::uint32_t* pixel, const std::uint32_t (&t)[4], __m128i tint) {
    const __m128i texels = _mm_set_epi32(int(t[3]), int(t[2]), int(t[1]), int(t[0]));
    auto* at = reinterpret_cast<__m128i*>(pixel);
    const __m128i pixels = _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_packus_epi16(blendPair<M>(lowPair(texels), lowPair(pixels), tint),
                                          blendPair<M>(highPair(texels), highPair(pixels), tint)));
}

// `rowEnd` is the end of the canvas row's memory: a last group of fewer than
// four pixels is blended four wide where the row has room (the pixels past
// the group take clear texels and keep their values), else one by one.
template <Mode M>
void blendRowSse2(std::uint32_t* pixel, int count, const std::uint32_t* rowEnd, TexelWalk& walk, const Tint& tint,
                  const Target& target) {
    if constexpr (M == Mode::Alpha || M == Mode::Premultiplied) {
        const __m128i tint16 = _mm_set_epi16(short(tint.a), short(tint.r), short(tint.g), short(tint.b), short(tint.a),
                                             short(tint.r), short(tint.g), short(tint.b));
        for (; count > 0 && rowEnd - pixel >= 4; count -= 4, pixel += 4) {
            std::uint32_t t[4] = {};
            for (int k = 0; k < std::min(count, 4); ++k) t[k] = walk.next();
            if ((t[0] | t[1] | t[2] | t[3]) != 0) blendFour<M>(pixel, t, tint16);
        }
        count = std::max(count, 0);
    }
    blendRowPortable<M>(pixel, count, walk, tint, target);
}
#endif

}  // namespace eng::sdl::canvas
