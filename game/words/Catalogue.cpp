/*
 * Parses a gettext MO catalogue from memory into two lookups, one for plain texts and one for
 * texts with plural forms. read checks the header, then walks the tables of originals and
 * translations in parallel; one bad entry rejects the whole catalogue. Strings are copied out, so
 * the input bytes are not needed afterwards.
 */
#include "words/Catalogue.h"

#include <cstdint>

namespace words {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;

struct Reader {
    const unsigned char* data;
    std::size_t size;

    std::optional<std::uint32_t> word(std::size_t at) const {
        // Comparing at with size first keeps the subtraction from wrapping below zero.
        if (at > size || size - at < 4) return std::nullopt;
        return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 | std::uint32_t(data[at + 2]) << 16 |
               std::uint32_t(data[at + 3]) << 24;
    }
    // The string of table entry `index` (length, then offset), without its NUL.
    std::optional<std::string> entry(std::size_t table, std::uint32_t index) const {
        auto length = word(table + 8 * std::size_t(index));
        auto offset = word(table + 8 * std::size_t(index) + 4);
        // The <= demands one byte beyond the string for its NUL: offset 10 and length 5 need a
        // size of at least 16.
        if (!length || !offset || *offset > size || size - *offset <= *length) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(data) + *offset, *length);
    }
};

// Text without a NUL, even empty text, gives one part, so ids[0] in read exists for every entry.
std::vector<std::string> splitAtNuls(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1) {
        parts.push_back(text.substr(start, nul - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::optional<Catalogue> Catalogue::read(const unsigned char* data, std::size_t size) {
    Reader in{data, size};
    auto magic = in.word(0);
    auto count = in.word(8);
    auto originals = in.word(12);
    auto translations = in.word(16);
    if (!magic || *magic != kMagic || !count || !originals || !translations) return std::nullopt;

    Catalogue catalogue;
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto english = in.entry(*originals, i);
        auto translated = in.entry(*translations, i);
        if (!english || !translated) return std::nullopt;
        if (english->empty()) continue;  // the header
        std::vector<std::string> ids = splitAtNuls(*english);
        if (ids.size() == 1) {
            catalogue.texts_.emplace(ids[0], *translated);
        } else {
            // Only the singular becomes the key; the English plural is dropped, and the translated
            // forms keep their order.
            catalogue.forms_.emplace(ids[0], splitAtNuls(*translated));
        }
    }
    return catalogue;
}

// The pointer leads into the catalogue's own storage, so it must not outlive the catalogue; null
// means there is no such text.
const std::string* Catalogue::find(std::string_view english) const {
    auto it = texts_.find(english);
    return it == texts_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* Catalogue::findForms(std::string_view singular) const {
    auto it = forms_.find(singular);
    return it == forms_.end() ? nullptr : &it->second;
}

}  // namespace words
