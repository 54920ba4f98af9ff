#pragma once
// Text measured and drawn with SDL2_ttf. Font names ("Helvetica") are
// resolved through fontconfig to the installed bold font that stands for them;
// the browser build has the one font its site ships for every name.
#include <string>

#include "eng/Geometry.h"

namespace eng::sdl {

// The file fontconfig picks for a family name's bold face; empty when there is none.
std::string resolveFontFile(const std::string& family);

// The size a line (or lines) of text takes in a font at a size in pixels, its outline included.
Size measureText(const std::string& text, const std::string& font, float size);

// Makes labels take the size their text really has when drawn.
void useTrueTypeTextMeasure();

}  // namespace eng::sdl
