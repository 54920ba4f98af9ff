#pragma once
// File name -> texture. A picture is read once; a file that cannot be read
// gives null (and is remembered as missing), never a crash.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "eng/Texture.h"

namespace eng {

struct ImageInfo {
    int width = 0, height = 0;
};
// Reads an image's size from its file; nullopt when it is not a readable image.
using ImageProbe = std::function<std::optional<ImageInfo>(const std::string& path)>;

class TextureCache {
public:
    static TextureCache& instance();

    void setSearchPath(std::string folder);  // where image names are looked up
    const std::string& searchPath() const { return folder_; }
    // Replaces how sizes are read (default: the PNG header, no decoding).
    void setImageProbe(ImageProbe probe);

    RefPtr<Texture> addImage(const std::string& name);
    std::size_t loadedCount() const { return textures_.size(); }
    std::size_t loadCount() const { return loads_; }  // files read so far
    const std::set<std::string>& missingNames() const { return missing_; }
    void removeAll();

private:
    TextureCache();
    std::string folder_;
    ImageProbe probe_;
    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> missing_;
    std::size_t loads_ = 0;
};

// Reads width and height from a PNG file's header.
std::optional<ImageInfo> readPngSize(const std::string& path);

}  // namespace eng
