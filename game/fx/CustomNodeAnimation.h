#pragma once
// Ready-made action sequences for buttons, texts, the hint hand and insects.
#include "eng/Engine.h"

class CustomNodeAnimation : public eng::Ref {
public:
    static void growShrinkAnimationOnNode(eng::Node* node);
    static void swingAnimation(eng::Node* node);
    static eng::RefPtr<eng::Action> leftToRightAnimation1();
    static eng::RefPtr<eng::Action> moveHandAnimation();
    static void buzzAnimation(eng::Node* node);
};
