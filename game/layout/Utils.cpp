#include "layout/Utils.h"

namespace {
constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;

// The design length as a share of the design extent: the percentage is taken
// in single precision, the division by 100 in double, then back to float.
float shareOf(float value, float designExtent) {
    float percent = value * 100 / designExtent;
    return static_cast<float>(static_cast<double>(percent) / 100);
}

// target / current in double precision; a zero current length (a sprite whose
// picture is missing) keeps the present scale instead of becoming infinite.
float scaleFor(float target, float current, float present) {
    if (current == 0) return present;
    return static_cast<float>(static_cast<double>(target) / static_cast<double>(current));
}
}  // namespace

float Utils::getWidth(float x) { return shareOf(x, kDesignWidth) * eng::Director::instance().getWinSize().width; }

float Utils::getHeight(float y) { return shareOf(y, kDesignHeight) * eng::Director::instance().getWinSize().height; }

eng::Vec2 Utils::makeMultiresolutionPoints(eng::Vec2 designPoint) {
    return {getWidth(designPoint.x), getHeight(designPoint.y)};
}

std::pair<float, float> Utils::makeMultiResolution(eng::Node* node) {
    eng::Size box = node->boundingBox().size;
    float scaleX = scaleFor(getWidth(box.width), box.width, node->getScaleX());
    float scaleY = scaleFor(getHeight(box.height), box.height, node->getScaleY());
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    return {scaleX, scaleY};
}

void Utils::makeFullSize(eng::Node* node) {
    eng::Size win = eng::Director::instance().getWinSize();
    eng::Size box = node->boundingBox().size;
    if (box.width != 0) node->setScaleX(win.width / box.width);
    if (box.height != 0) node->setScaleY(win.height / box.height);
}

eng::RefPtr<eng::Animate> Utils::createAnimate(const std::vector<std::string>& frames, float delay) {
    std::vector<eng::RefPtr<eng::Texture>> textures;
    for (const std::string& frame : frames) textures.push_back(eng::TextureCache::instance().addImage(frame));
    return eng::Animate::create(eng::Animation::create(std::move(textures), delay));
}
