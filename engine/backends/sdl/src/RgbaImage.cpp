/*
 * Converts between image files and RgbaImage through SDL surfaces: reading copies the pixels out,
 * writing lends them to SDL for the length of the call.
 */
#include "eng_sdl/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "SdlSubsystems.h"

namespace eng::sdl {

// Both the row copy and the pitch of width * 4 below count on this.
static_assert(sizeof(Rgba) == 4, "Rgba must be four packed bytes");

std::optional<RgbaImage> readImage(const std::string& path) {
    ensureImageLoader();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    // RGBA32 fixes the order of bytes in memory, whatever the processor's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    RgbaImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed w * 4, with padding after each row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool writePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    // SDL only reads the pixels here, though its signature wants them writable.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // Frees only the surface; the pixels still belong to the image.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng::sdl
