#pragma once
// A line of text in a named font at a size in points. Anchor at its centre.
#include <functional>
#include <string>

#include "eng/Node.h"

namespace eng {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
};

// Measures text for layout; the renderer's backend sets a real one, null
// brings back the built-in estimate.
using TextMeasure = std::function<Size(const std::string& text, const std::string& font, float size)>;
void setTextMeasure(TextMeasure measure);

class LabelTTF : public Node {
public:
    static RefPtr<LabelTTF> create(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    void setFontSize(float size);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return font_; }
    float getFontSize() const { return size_; }
    void setColor(Color3B c) { color_ = c; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) const override;

private:
    void updateSize();
    std::string text_, font_;
    float size_ = 12;
    Color3B color_;
};

}  // namespace eng
