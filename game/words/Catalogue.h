#pragma once
// One language's translations, read from gettext's binary catalogue (the .mo
// file msgfmt makes from a po/LANG.po). Reading checks every offset against
// the data, so a damaged catalogue is refused instead of read past its end.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace words {

class Catalogue {
public:
    // nullopt when the bytes are not a whole little-endian .mo file.
    static std::optional<Catalogue> read(const unsigned char* data, std::size_t size);

    // The translation of an English text; nullptr where the catalogue has none.
    const std::string* find(std::string_view english) const;
    // The forms of a text with a plural ("%d second" / "%d seconds"), in the
    // order of the language's plural rule; empty where the catalogue has none.
    const std::vector<std::string>* findForms(std::string_view singular) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::vector<std::string>, std::less<>> forms_;
};

}  // namespace words
