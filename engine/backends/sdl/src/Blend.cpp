/*
 * Translates the engine's blend functions for SDL, either factor by factor into a composed mode or
 * by picking a built-in one that comes close.
 */
#include "Blend.h"

namespace eng::sdl {

namespace {
SDL_BlendFactor toSdl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}
}  // namespace

SDL_BlendMode customBlendMode(BlendFunc blend) {
    // Colour as asked; alpha accumulates as in normal blending so the target stays opaque.
    return SDL_ComposeCustomBlendMode(toSdl(blend.src), toSdl(blend.dst), SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode nearestBuiltInBlendMode(BlendFunc blend) {
    // The source factor is not looked at here: SrcAlpha with One and One with One both become ADD,
    // which scales the source by its alpha.
    if (blend.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::Zero) return SDL_BLENDMODE_NONE;
    // Whatever is left, such as One with OneMinusSrcAlpha, becomes ordinary alpha blending.
    return SDL_BLENDMODE_BLEND;
}

}  // namespace eng::sdl
