#pragma once
// Maps the 1024 x 768 design space onto the window (a plain stretch) and
// builds frame animations.
#include <string>
#include <utility>
#include <vector>

#include "eng/Engine.h"

class Utils : public eng::Node {
public:
    static float getWidth(float x);
    static float getHeight(float y);
    static eng::Vec2 makeMultiresolutionPoints(eng::Vec2 designPoint);
    static std::pair<float, float> makeMultiResolution(eng::Node* node);
    static void makeFullSize(eng::Node* node);
    // These pictures in turn, `delay` seconds each, played once.
    static eng::RefPtr<eng::Animate> createAnimate(const std::vector<std::string>& frames, float delay);
};
