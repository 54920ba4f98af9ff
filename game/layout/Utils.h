#pragma once
// Maps the 1024 x 768 design space onto the window (a plain stretch) and
// builds frame animations from numbered images.
#include <utility>

#include "eng/Engine.h"

class Utils : public eng::Node {
public:
    static float getWidth(float x);
    static float getHeight(float y);
    static eng::Vec2 makeMultiresolutionPoints(eng::Vec2 designPoint);
    static std::pair<float, float> makeMultiResolution(eng::Node* node);
    static void makeFullSize(eng::Node* node);
    // Frames "<prefix>1.png" ... "<prefix><count>.png", `delay` seconds each, played once.
    static eng::RefPtr<eng::Animate> createAnimateFromOne(int count, float delay, const char* prefix);
};
