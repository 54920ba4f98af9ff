/*
 * Finds the file for a picture name and hands out one shared Texture per name. The lookup tries
 * the language's folder before the plain one, then a double-size twin when the scale is 2. A
 * change of language or scale redirects the cached textures in place, so their holders need not
 * fetch them again, and reports whether any of them changed file. Names without a usable file are
 * remembered as missing.
 */
#include "eng/TextureCache.h"

#include <algorithm>
#include <cctype>

#include "Files.h"
#include "eng/Log.h"

namespace eng {

namespace {

constexpr std::size_t kLongestLanguage = 16;

bool isLanguageCode(const std::string& code) {
    // An empty code passes and means no language; slashes and dots do not pass, so a code names a
    // single folder.
    return code.size() <= kLongestLanguage && std::all_of(code.begin(), code.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

int scaleFor(PictureSet set, float drawScale) {
    switch (set) {
        case PictureSet::Single: return 1;
        case PictureSet::Double: return 2;
        case PictureSet::Auto: break;
    }
    return drawScale > kDoubleSizeAbove ? 2 : 1;
}

}  // namespace

float pictureDrawScale(Size surfacePixels, float screenPixelsPerSurfacePixel) {
    // The larger ratio counts: ratios of 2 and 1.5 at 1.5 screen pixels per surface pixel give 3.
    return std::max(surfacePixels.width / kSingleSizeScreen.width, surfacePixels.height / kSingleSizeScreen.height) *
           screenPixelsPerSurfacePixel;
}

TextureCache::TextureCache() : probe_(readPngSize) {}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setSearchPath(std::string folder) {
    if (folder == folder_) return;
    // Names looked up in the old folder may mean other files in the new one.
    folder_ = std::move(folder);
    // Sprites holding a texture keep it; only the cache lets go.
    textures_.clear();
    missing_.clear();
}

void TextureCache::setImageProbe(ImageProbe probe) { probe_ = probe ? std::move(probe) : ImageProbe(readPngSize); }

bool TextureCache::setLanguage(const std::string& language) {
    std::string code = language;
    if (!isLanguageCode(code)) {
        logProblem("no pictures of the language '%s': not a language code", language.c_str());
        code.clear();
    }
    if (code == language_) return false;
    language_ = std::move(code);
    missing_.clear();  // a name may be the language's own picture
    return lookUpFilesAgain();
}

bool TextureCache::setPictureSet(PictureSet set) {
    set_ = set;
    return choose(scaleFor(set_, drawScale_));
}

bool TextureCache::followDrawScale(float drawScale) {
    drawScale_ = drawScale;
    return choose(scaleFor(set_, drawScale_));
}

// The missing names stay valid here, since find needs the single-size file at either scale.
bool TextureCache::choose(int scale) {
    if (scale == scale_) return false;
    scale_ = scale;
    return lookUpFilesAgain();
}

bool TextureCache::lookUpFilesAgain() {
    bool moved = false;
    for (auto& [name, texture] : textures_) {
        std::optional<File> file = find(name);
        // A texture whose file can no longer be found keeps the one it has.
        if (!file || (file->path == texture->path() && file->density == texture->pixelDensity())) continue;
        texture->setFile(file->path, file->size.width, file->size.height, file->density);
        moved = true;
    }
    return moved;
}

// A 64 x 32 picture needs a twin of exactly 128 x 64. The result keeps the single size, so layout
// is the same at both densities.
std::optional<TextureCache::File> TextureCache::doubleSize(const std::string& relative, ImageInfo size) const {
    const std::string path = files::joinPath(folder_, "2x/" + relative);
    if (!files::isRegularFile(path)) return std::nullopt;
    std::optional<ImageInfo> pixels = probe_(path);
    if (!pixels || pixels->width != 2 * size.width || pixels->height != 2 * size.height) {
        logProblem("%s is not a picture twice the size of %s; the single-size one is drawn", path.c_str(),
                   relative.c_str());
        return std::nullopt;
    }
    return File{path, size, 2};
}

std::optional<TextureCache::File> TextureCache::find(const std::string& name) const {
    std::string relative = language_.empty() ? name : language_ + "/" + name;
    std::string path = files::joinPath(folder_, relative);
    if (!language_.empty() && !files::isRegularFile(path)) {
        relative = name;
        path = files::joinPath(folder_, name);
    }
    std::optional<ImageInfo> size = files::isRegularFile(path) ? probe_(path) : std::nullopt;
    if (!size) return std::nullopt;
    if (scale_ == 2) {
        // The twin is sought for the file chosen above, so a language's picture is not swapped for
        // the plain one's twin.
        if (auto twin = doubleSize(relative, *size)) return twin;
    }
    return File{path, *size, 1};
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (missing_.count(name)) return nullptr;

    ++loads_;
    std::optional<File> file = find(name);
    if (!file) {
        // Later calls return null without touching the disk until a change of folder or language,
        // or removeAll, forgets the name.
        missing_.insert(name);
        return nullptr;
    }
    auto texture = makeRef<Texture>(name, file->path, file->size.width, file->size.height, file->density);
    textures_.emplace(name, texture);
    return texture;
}

// The folder and the probe stay as they are.
void TextureCache::removeAll() {
    textures_.clear();
    missing_.clear();
    loads_ = 0;
    language_.clear();
    set_ = PictureSet::Auto;
    scale_ = 1;
    drawScale_ = 1;
}

}  // namespace eng
