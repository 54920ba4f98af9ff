/*
 * Tests the finger against the dragged picture first and the area second, then moves both
 * pictures. setPictures() has to come before move(), which dereferences the pointers it sets.
 */
#include "drag/AreaDrag.h"

#include "layout/Utils.h"

bool AreaDrag::insideArea(eng::Vec2 p) const {
    return Utils::getWidth(lowerLeft_.x) < p.x && p.x < Utils::getWidth(upperRight_.x) &&
           Utils::getHeight(lowerLeft_.y) < p.y && p.y < Utils::getHeight(upperRight_.y);
}

AreaDrag::Move AreaDrag::move(eng::Vec2 p, bool& held) const {
    if (!dragged_->boundingBox().containsPoint(p)) {
        held = false;
        return Move::OffThePicture;
    }
    if (!insideArea(p)) return Move::OutsideTheArea;
    dragged_->setPosition(p);
    follower_->setPosition(p);
    held = true;
    return Move::Dragged;
}
