#pragma once
// The catalogues the build made from po/*.po, held in the program as bytes of
// gettext's .mo form (the source file is generated: see cmake/Words.cmake).
#include <cstddef>
#include <string_view>

namespace words {

struct EmbeddedCatalogue {
    const unsigned char* data;
    std::size_t size;
};

// nullptr for English (the words in the code) and for an unknown code.
const EmbeddedCatalogue* embeddedCatalogue(std::string_view code);

}  // namespace words
