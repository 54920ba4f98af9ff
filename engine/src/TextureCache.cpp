#include "eng/TextureCache.h"

#include "Files.h"

namespace eng {

TextureCache::TextureCache() : probe_(readPngSize) {}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setSearchPath(std::string folder) {
    if (folder == folder_) return;
    // Names looked up in the old folder may mean other files in the new one.
    folder_ = std::move(folder);
    textures_.clear();
    missing_.clear();
}

void TextureCache::setImageProbe(ImageProbe probe) { probe_ = probe ? std::move(probe) : ImageProbe(readPngSize); }

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (missing_.count(name)) return nullptr;

    std::string path = files::joinPath(folder_, name);
    ++loads_;
    std::optional<ImageInfo> info = files::isRegularFile(path) ? probe_(path) : std::nullopt;
    if (!info) {
        missing_.insert(name);
        return nullptr;
    }
    auto texture = makeRef<Texture>(name, path, info->width, info->height);
    textures_.emplace(name, texture);
    return texture;
}

void TextureCache::removeAll() {
    textures_.clear();
    missing_.clear();
    loads_ = 0;
}

}  // namespace eng
