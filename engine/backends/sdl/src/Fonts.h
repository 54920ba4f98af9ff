#pragma once
// Open fonts (each family's bold face), by family name and pixel size, shared
// by measuring and drawing, and the look of a label's text.
#include <string>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace eng::sdl {

// Sizes are rounded to whole pixels (at least 1). Null when the family
// resolves to no font that SDL_ttf can open. The font stays open for the process.
TTF_Font* openFont(const std::string& family, float size);
int fontPixelSize(float size);

// Labels read on any background: bold white letters with an ink outline
// textOutline(pixelSize) pixels wide all round. Null when no font opens.
int textOutline(int pixelSize);
SDL_Surface* renderLabelText(const std::string& text, const std::string& family, int pixelSize);

}  // namespace eng::sdl
