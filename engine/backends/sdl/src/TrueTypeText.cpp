#include "eng_sdl/TrueTypeText.h"

#include <SDL_ttf.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "Fonts.h"
#include "SdlSubsystems.h"
#include "eng/Label.h"
#include "eng/Log.h"

namespace eng::sdl {

namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct FontLibrary {
    std::map<std::string, std::string> files;  // family -> file ("" when none)
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> open;
};

FontLibrary& library() {
    static FontLibrary lib;
    return lib;
}

// Used only when no font at all can be opened: about half as wide as high.
Size estimate(const std::string& text, float size) { return {0.55f * size * float(text.size()), 1.2f * size}; }

// The game's own font file for a family: the pictures' rounded font for
// "Comfortaa", the labels' font for every other name.
const char* ownFontFile(const std::string& family) {
    return family == "Comfortaa" ? LOORUSH_ROUNDED_FONT : LOORUSH_LABEL_FONT;
}

}  // namespace

#ifdef __EMSCRIPTEN__
std::string resolveFontFile(const std::string& family) { return ownFontFile(family); }
#else
std::string resolveFontFile(const std::string& family) {
    // The game's own fonts wherever they are installed: fontconfig's choice
    // for a name depends on what else is (URW's Nimbus Sans for "Helvetica"
    // where ghostscript's fonts are).
    if (::access(ownFontFile(family), R_OK) == 0) return ownFontFile(family);
    // A configuration of its own, freed after the one look-up: names are
    // resolved once each, and fontconfig's shared state would never be freed.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    // The name is added as a plain family value, never parsed as a pattern.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}
#endif

int fontPixelSize(float size) { return std::max(1, int(std::lround(size))); }

int textOutline(int pixelSize) { return std::max(1, int(std::lround(pixelSize * 0.06))); }

SDL_Surface* renderLabelText(const std::string& text, const std::string& family, int pixelSize) {
    TTF_Font* font = openFont(family, float(pixelSize));
    if (!font) return nullptr;
    auto render = [&](SDL_Color colour) {
        return text.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(font, text.c_str(), colour)
                                                    : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0);
    };
    // The outline is the glyphs drawn thicker in ink; the white letters go on top of it.
    const int outline = textOutline(pixelSize);
    TTF_SetFontOutline(font, outline);
    SDL_Surface* image = render({59, 42, 77, 255});
    TTF_SetFontOutline(font, 0);
    SDL_Surface* letters = render({255, 255, 255, 255});
    if (image && letters) {
        SDL_Rect at{outline, outline, letters->w, letters->h};
        SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(letters, nullptr, image, &at);
    }
    SDL_FreeSurface(letters);
    return image;
}

TTF_Font* openFont(const std::string& family, float size) {
    if (!ensureTrueType()) return nullptr;
    FontLibrary& lib = library();
    auto file = lib.files.find(family);
    if (file == lib.files.end()) {
        file = lib.files.emplace(family, resolveFontFile(family)).first;
        if (file->second.empty()) logProblem("no font found for \"%s\"", family.c_str());
    }
    if (file->second.empty()) return nullptr;

    auto key = std::make_pair(file->second, fontPixelSize(size));
    auto found = lib.open.find(key);
    if (found != lib.open.end()) return found->second.get();
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), key.second);
    if (!font) {
        logProblem("cannot open font %s: %s", key.first.c_str(), TTF_GetError());
    } else {
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    }
    // A font that failed stays recorded as null so it is not retried every frame.
    lib.open.emplace(key, font);
    return font;
}

Size measureText(const std::string& text, const std::string& font, float size) {
    TTF_Font* f = openFont(font, size);
    if (!f) return estimate(text, size);
    int widest = 0, lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    int height = TTF_FontLineSkip(f) * (lines - 1) + TTF_FontHeight(f);
    const int outline = textOutline(fontPixelSize(size));
    return {float(widest + 2 * outline), float(height + 2 * outline)};
}

void useTrueTypeTextMeasure() { setTextMeasure(measureText); }

}  // namespace eng::sdl
