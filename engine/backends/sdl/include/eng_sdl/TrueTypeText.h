#pragma once
// Text measured and drawn with SDL2_ttf, in the labels' font (Liberation Sans
// Bold) for every name but "Comfortaa", which is the pictures' rounded font
// (Comfortaa Bold); where the file is not installed, fontconfig's bold font
// for the name. The browser build has the files its site ships.
#include <string>

#include "eng/Geometry.h"

namespace eng::sdl {

// The font file a family name's labels are drawn with; empty when there is none.
std::string resolveFontFile(const std::string& family);

// The size a line (or lines) of text takes in a font at a size in pixels, its outline included.
Size measureText(const std::string& text, const std::string& font, float size);

// Makes labels take the size their text really has when drawn.
void useTrueTypeTextMeasure();

}  // namespace eng::sdl
