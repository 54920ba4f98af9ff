/*
 * Keeps a text label's content size in line with its text and font through one replaceable
 * measuring function. Creation and the setters store their values and then call updateSize();
 * draw() passes the stored size on. A new measuring function does not touch existing labels until
 * their next updateSize().
 */
#include "eng/Label.h"

#include "eng/Renderer.h"

namespace eng {

namespace {
// Until a backend measures real glyphs: an average glyph is about half as wide as high.
Size estimate(const std::string& text, const std::string&, float size) {
    // Four bytes at size 20 give 44 by 24; the length counts bytes, not glyphs.
    return Size(0.55f * size * float(text.size()), 1.2f * size);
}

TextMeasure& measure() {
    static TextMeasure m = estimate;
    return m;
}
}  // namespace

// An empty function brings the estimate back, so measure() can be called without a check.
void setTextMeasure(TextMeasure m) { measure() = m ? std::move(m) : TextMeasure(estimate); }

RefPtr<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    RefPtr<LabelTTF> label(new LabelTTF());
    if (!label->initWithString(text, fontName, fontSize)) return nullptr;
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    font_ = fontName;
    size_ = fontSize;
    updateSize();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void LabelTTF::setFontSize(float size) {
    size_ = size;
    updateSize();
}

void LabelTTF::updateSize() { setContentSize(measure()(text_, font_, size_)); }

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) const {
    if (!text_.empty() && getOpacity() > 0)
        renderer.drawText(text_, font_, size_, color_, nodeToWorld, getContentSize(), getOpacity());
}

}  // namespace eng
