#pragma once
// The game's icon as a PNG file's bytes, built into the program from
// packaging/icons/128.png, for the window.
#include <cstddef>

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPng_size;
