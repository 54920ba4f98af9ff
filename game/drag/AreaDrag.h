#pragma once
// A picture that the finger drags about inside an area of the design space,
// with a second picture that follows it (hand washing, hand drying): a move
// off the picture lets go of it, a move on it strictly inside the area brings
// both pictures to the finger, and a move on it outside the area changes nothing.
#include "eng/Engine.h"

class AreaDrag {
public:
    enum class Move { OffThePicture, OutsideTheArea, Dragged };

    // The area in design units, mapped to the screen at each move.
    AreaDrag(eng::Vec2 designLowerLeft, eng::Vec2 designUpperRight)
        : lowerLeft_(designLowerLeft), upperRight_(designUpperRight) {}
    void setPictures(eng::Sprite* dragged, eng::Sprite* follower) {
        dragged_ = dragged;
        follower_ = follower;
    }

    // The finger moved to p, in the layer's space; `held` becomes false off
    // the picture and true when it was dragged, and stays otherwise.
    Move move(eng::Vec2 p, bool& held) const;

private:
    bool insideArea(eng::Vec2 p) const;

    eng::Vec2 lowerLeft_, upperRight_;
    eng::Sprite* dragged_ = nullptr;  // children of the stage, which outlives this
    eng::Sprite* follower_ = nullptr;
};
