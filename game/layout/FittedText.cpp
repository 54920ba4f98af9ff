#include "layout/FittedText.h"

#include <algorithm>
#include <cstdlib>

#include "layout/Utils.h"

namespace {

constexpr float kTwoLinesBelow = 0.8f;
constexpr const char* kFont = "Helvetica";

// How much the label's text must shrink to fit the box at its size (at most 1).
float shrinkToFit(eng::LabelTTF& label, const std::string& text, eng::Size box) {
    label.setString(text);
    const eng::Size size = label.getContentSize();
    if (size.width <= 0 || size.height <= 0) return 1;
    return std::min({1.0f, box.width / size.width, box.height / size.height});
}

// The text with its space nearest the middle made a line break; empty when it has none.
std::string onTwoLines(const std::string& text) {
    std::size_t best = std::string::npos;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        auto fromMiddle = [&](std::size_t i) { return std::abs(long(i) - long(text.size() / 2)); };
        if (best == std::string::npos || fromMiddle(at) < fromMiddle(best)) best = at;
    }
    if (best == std::string::npos) return {};
    std::string lines = text;
    lines[best] = '\n';
    return lines;
}

}  // namespace

void fitLabel(eng::LabelTTF& label, const std::string& text, eng::Size designBox, float designSize) {
    const eng::Size box(Utils::getWidth(designBox.width), Utils::getHeight(designBox.height));
    const float size = Utils::getHeight(designSize);
    label.setFontSize(size);
    const float oneLine = shrinkToFit(label, text, box);
    std::string chosen = text;
    float scale = oneLine;
    if (oneLine < kTwoLinesBelow) {
        if (std::string lines = onTwoLines(text); !lines.empty()) {
            const float twoLines = shrinkToFit(label, lines, box);
            if (twoLines > oneLine) {
                chosen = lines;
                scale = twoLines;
            }
        }
    }
    // Glyphs do not grow quite in proportion to the size: shrink again until it fits.
    for (int tries = 0; tries < 4; ++tries) {
        label.setFontSize(size * scale);
        const float over = shrinkToFit(label, chosen, box);
        if (over >= 1) break;
        scale *= over * 0.98f;
    }
}

eng::RefPtr<eng::LabelTTF> addFittedLabel(eng::Node* parent, const std::string& text, eng::Vec2 designPoint,
                                          eng::Size designBox, float designSize, int z) {
    auto label = eng::LabelTTF::create("", kFont, Utils::getHeight(designSize));
    fitLabel(*label, text, designBox, designSize);
    label->setPosition(Utils::makeMultiresolutionPoints(designPoint));
    parent->addChild(label, z);
    return label;
}
