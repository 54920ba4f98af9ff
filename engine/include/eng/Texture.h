#pragma once
// An image known to the engine: its name, the file its pixels come from, and
// its size in the design space. A file may hold more pixels than that size
// (a double-size picture has a pixel density of 2): everything that measures
// a picture sees the design size, and only the renderer sees the pixels.
// Pixels are the renderer's business; a run without a renderer never decodes them.
#include <string>

#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

class Texture : public Ref {
public:
    Texture(std::string name, std::string path, int width, int height, int pixelDensity = 1)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height), density_(pixelDensity) {}
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int width() const { return width_; }  // design units, whatever the file's density
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    int pixelDensity() const { return density_; }  // the file's pixels per design unit

    // The picture cache moves a picture to another file of the same picture
    // (another set, another language); sprites that show it follow at once.
    void setFile(std::string path, int width, int height, int pixelDensity) {
        path_ = std::move(path);
        width_ = width;
        height_ = height;
        density_ = pixelDensity;
    }

private:
    std::string name_, path_;
    int width_, height_;
    int density_;
};

}  // namespace eng
