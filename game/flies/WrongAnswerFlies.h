#pragma once
// The three flies that buzz over a stage after a wrong answer: hidden and
// flapping from the start (each at its own pace), drawn above everything.
#include "eng/Engine.h"

class WrongAnswerFlies {
public:
    void addTo(eng::Node* stage);
    void setVisible(bool visible);

private:
    eng::RefPtr<eng::Sprite> flies_[3];
};
