#pragma once
// File name -> texture. A picture is read once; a file that cannot be read
// gives null (and is remembered as missing), never a crash.
//
// The one place where a picture's name becomes a file, in the search folder:
//   NAME               the picture, at its size in the design space
//   LANG/NAME          the current language's own picture, where it has one
//   2x/NAME            the double-size set: the same picture, twice the pixels
//   2x/LANG/NAME       the language's own picture, twice the pixels
// The single-size file always gives the size; a double-size file only the
// pixels, so every size, box and hit area is the same with either set.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "eng/Geometry.h"
#include "eng/Texture.h"

namespace eng {

struct ImageInfo {
    int width = 0, height = 0;
};
// Reads an image's size from its file; nullopt when it is not a readable image.
using ImageProbe = std::function<std::optional<ImageInfo>(const std::string& path)>;

// Which set of pictures is loaded: `Auto` follows the scale they are drawn at.
enum class PictureSet { Auto, Single, Double };

// The screen the single-size pictures are drawn for.
inline constexpr Size kSingleSizeScreen{1024, 768};
// Drawn more than this many times their size, pictures come from the double-size set.
inline constexpr float kDoubleSizeAbove = 1.25f;

// How many times their design size pictures are drawn on a surface of
// `surfacePixels`: the larger of its two stretches over the single-size
// screen, times the screen's pixels per surface pixel (a window scaled by
// the system, a browser's device pixel ratio).
float pictureDrawScale(Size surfacePixels, float screenPixelsPerSurfacePixel = 1);

class TextureCache {
public:
    static TextureCache& instance();

    // Where image names are looked up; a new folder forgets what the old one gave.
    void setSearchPath(std::string folder);
    const std::string& searchPath() const { return folder_; }
    // Replaces how sizes are read (null or default: the PNG header, no decoding).
    void setImageProbe(ImageProbe probe);

    // The language whose own pictures take the place of the common ones ("":
    // none). A code of letters, digits, '-' and '_' only: anything else is
    // refused (logged, no language), since it becomes part of a path.
    // True when pictures already handed out moved to other files.
    bool setLanguage(const std::string& language);
    const std::string& language() const { return language_; }
    // Forces a set, or lets it follow the drawing scale (`Auto`, the default).
    bool setPictureSet(PictureSet set);
    // The scale pictures are drawn at now (see pictureDrawScale); under
    // `Auto` the double-size set above kDoubleSizeAbove, else the single one.
    // True when pictures moved to other files: the renderer should then let
    // go of the pixels it holds, and reads the new ones as they are drawn.
    bool followDrawScale(float drawScale);
    int pictureScale() const { return scale_; }  // 1 or 2: the set in use
    // Looks every picture handed out up again, for files that arrived since
    // (a set downloaded while the game ran). True when any moved.
    bool lookUpFilesAgain();

    RefPtr<Texture> addImage(const std::string& name);
    std::size_t loadedCount() const { return textures_.size(); }
    std::size_t loadCount() const { return loads_; }  // names looked up on disk so far
    // Names that gave no image; they are not looked up again.
    const std::set<std::string>& missingNames() const { return missing_; }
    // Forgets every texture, missing name and the count; back to no language and `Auto`.
    void removeAll();

private:
    struct File {
        std::string path;
        ImageInfo size;  // design units
        int density = 1;
    };
    TextureCache();
    std::optional<File> find(const std::string& name) const;
    std::optional<File> doubleSize(const std::string& relative, ImageInfo size) const;
    bool choose(int scale);

    std::string folder_;
    ImageProbe probe_;
    std::string language_;
    PictureSet set_ = PictureSet::Auto;
    int scale_ = 1;
    float drawScale_ = 1;
    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> missing_;
    std::size_t loads_ = 0;
};

// Reads width and height from a PNG file's header (signature, then the IHDR
// chunk with its CRC); nullopt for anything else or a side over 16384 pixels.
std::optional<ImageInfo> readPngSize(const std::string& path);

}  // namespace eng
