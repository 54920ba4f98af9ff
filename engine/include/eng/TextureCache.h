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

    // Where image names are looked up; a new folder forgets what the old one gave.
    void setSearchPath(std::string folder);
    const std::string& searchPath() const { return folder_; }
    // Replaces how sizes are read (null or default: the PNG header, no decoding).
    void setImageProbe(ImageProbe probe);

    RefPtr<Texture> addImage(const std::string& name);
    std::size_t loadedCount() const { return textures_.size(); }
    std::size_t loadCount() const { return loads_; }  // names looked up on disk so far
    // Names that gave no image; they are not looked up again.
    const std::set<std::string>& missingNames() const { return missing_; }
    void removeAll();  // forgets every texture, missing name and the count

private:
    TextureCache();
    std::string folder_;
    ImageProbe probe_;
    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> missing_;
    std::size_t loads_ = 0;
};

// Reads width and height from a PNG file's header (signature, then the IHDR
// chunk with its CRC); nullopt for anything else or a side over 16384 pixels.
std::optional<ImageInfo> readPngSize(const std::string& path);

}  // namespace eng
