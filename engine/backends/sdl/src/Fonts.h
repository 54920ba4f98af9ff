#pragma once
// Open fonts, by family name and pixel size, shared by measuring and drawing.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

// Sizes are rounded to whole pixels (at least 1). Null when the family
// resolves to no font that SDL_ttf can open. The font stays open for the process.
TTF_Font* openFont(const std::string& family, float size);
int fontPixelSize(float size);

}  // namespace eng::sdl
