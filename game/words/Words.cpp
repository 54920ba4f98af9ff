/*
 * Keeps the run's language and its catalogue in one process-wide record, which setLanguage()
 * replaces and tr() and trCount() read at each call. Catalogues are parsed from the embedded bytes
 * when first needed and then kept, so a text handed out earlier stays valid after a change of
 * language. Where no translation is found the caller's own English pointer comes back. Patterns
 * with places are translated first and then go through filledIn().
 */
#include "words/Words.h"

#include <map>
#include <optional>

#include "eng/TextureCache.h"
#include "words/Catalogue.h"
#include "words/Catalogues.h"

namespace words {

namespace {

struct Current {
    std::string code = "en";
    const Catalogue* catalogue = nullptr;  // null: English
};

Current& current() {
    static Current c;
    return c;
}

// Each catalogue is read once, the first time its language is chosen.
const Catalogue* catalogueOf(std::string_view code) {
    // An empty optional is stored too, so a language without bytes, or with bytes that read()
    // refused, is not tried again. Map entries do not move when others are added, which keeps the
    // returned pointers valid.
    static std::map<std::string, std::optional<Catalogue>, std::less<>> read;
    auto it = read.find(code);
    if (it == read.end()) {
        std::optional<Catalogue> catalogue;
        if (const EmbeddedCatalogue* bytes = embeddedCatalogue(code)) {
            catalogue = Catalogue::read(bytes->data, bytes->size);
        }
        it = read.emplace(std::string(code), std::move(catalogue)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace

const std::vector<Language>& languages() {
    static const std::vector<Language> all = {
        {"en", "English"},    {"de", "Deutsch"},  {"fr", "Français"},
        {"es", "Español"},    {"it", "Italiano"}, {"pt_BR", "Português (Brasil)"},
        {"nl", "Nederlands"}, {"pl", "Polski"},   {"tr", "Türkçe"},
        {"ru", "Русский"},
    };
    return all;
}

bool isLanguage(std::string_view code) {
    for (const Language& language : languages()) {
        if (language.code == code) return true;
    }
    return false;
}

std::string languageCodes() {
    std::string text;
    for (const Language& language : languages()) {
        if (!text.empty()) text += ", ";
        text += language.code;
    }
    return text;
}

void setLanguage(std::string_view code) {
    if (!isLanguage(code)) code = "en";
    // The code stays even when its catalogue could not be read: the words are then English, but
    // currentLanguage() and the pictures still follow the code.
    current() = Current{std::string(code), code == "en" ? nullptr : catalogueOf(code)};
    // English pictures are the ones in the picture folder itself.
    eng::TextureCache::instance().setLanguage(code == "en" ? "" : std::string(code));
}

std::string_view currentLanguage() { return current().code; }

const char* tr(const char* english) {
    const Catalogue* catalogue = current().catalogue;
    const std::string* translated = catalogue ? catalogue->find(english) : nullptr;
    return translated && !translated->empty() ? translated->c_str() : english;
}

const char* trCount(const char* singular, const char* plural, long n) {
    const Catalogue* catalogue = current().catalogue;
    const std::vector<std::string>* forms = catalogue ? catalogue->findForms(singular) : nullptr;
    if (forms) {
        auto form = static_cast<std::size_t>(pluralForm(current().code, n));
        // A catalogue with fewer forms than the rule asks for, or with an empty form, falls
        // through to the English pair.
        if (form < forms->size() && !(*forms)[form].empty()) return (*forms)[form].c_str();
    }
    return n == 1 ? singular : plural;
}

std::string filledIn(std::string_view pattern, const std::vector<std::string>& values) {
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A lone '%' at the very end is copied, so the code below can read the character after it.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        std::size_t at = i + 1;
        std::size_t index = next;
        // One digit from 1 to 9 is accepted. "%10$s" is therefore no place and comes out as
        // written.
        const bool numbered = at + 1 < pattern.size() && pattern[at] >= '1' && pattern[at] <= '9' &&
                              pattern[at + 1] == '$';
        if (numbered) {
            index = std::size_t(pattern[at] - '1');
            at += 2;
        }
        if (at < pattern.size() && (pattern[at] == 's' || pattern[at] == 'd')) {
            // Numbered places leave the running position alone: "%2$s %s" with "a" and "b" gives
            // "b a".
            if (!numbered) ++next;
            if (index < values.size()) text += values[index];
            // Moves to the closing letter, and the loop's own step goes past it. Inserted values
            // are not scanned, so a '%' inside one stays as it is.
            i = at;
        } else {
            text += '%';  // not a place: kept as written
        }
    }
    return text;
}

int pluralForm(std::string_view code, long n) {
    if (n < 0) n = -n;
    if (code == "fr" || code == "pt_BR") return n > 1 ? 1 : 0;
    if (code == "ru") {
        // 1, 21 and 101 take form 0, but 11 does not.
        if (n % 10 == 1 && n % 100 != 11) return 0;
        // 2 to 4 and 22 to 24 take form 1; 12 to 14 are kept out by the n % 100 test and take form
        // 2, as do 0 and 5.
        return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
    }
    if (code == "pl") {
        // Unlike Russian, only 1 itself takes form 0: 21 gives form 2, while 22 gives form 1.
        if (n == 1) return 0;
        return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
    }
    return n != 1 ? 1 : 0;
}

}  // namespace words
