#pragma once
// Words set to fit a box, whatever their language: at the size asked for when
// they fit, smaller when they are too wide or too tall, and broken into two
// lines where one line would fall below 80 % of the size and two come out
// larger. Box and size are in the 1024 x 768 design space.
#include <string>

#include "eng/Engine.h"

// A new label of the game's font fitted to the box, centred at the design point.
eng::RefPtr<eng::LabelTTF> addFittedLabel(eng::Node* parent, const std::string& text, eng::Vec2 designPoint,
                                          eng::Size designBox, float designSize, int z);

// Sets the label's text and its size to fit the box.
void fitLabel(eng::LabelTTF& label, const std::string& text, eng::Size designBox, float designSize);
