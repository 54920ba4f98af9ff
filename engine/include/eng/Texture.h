#pragma once
// An image known to the engine: its name, where it is, and its pixel size.
// Pixels are the renderer's business; a run without a renderer never decodes them.
#include <string>

#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

class Texture : public Ref {
public:
    Texture(std::string name, std::string path, int width, int height)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height) {}
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }

private:
    std::string name_, path_;
    int width_, height_;
};

}  // namespace eng
