/*
 * Turns locale names and settings into one shipped language code. The environment's variables
 * become an ordered list of locale names; chosenLanguage() turns to that list after the run's and
 * the corner's choices and has languageOfLocale() reduce each name to a code. Nothing is kept
 * between calls.
 */
#include "words/LanguageChoice.h"

#include <cstdlib>

#include "words/Words.h"

namespace words {

namespace {

bool isLowerLetters(std::string_view text) {
    for (char c : text) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

std::string lowered(std::string_view text) {
    std::string low(text);
    for (char& c : low) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return low;
}

// The locale's language alone: "de_AT.UTF-8@euro" -> "de", "pt-BR" -> "pt".
std::string languagePart(std::string_view locale) { return lowered(locale.substr(0, locale.find_first_of("_-.@"))); }

bool isCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::optional<std::string> languageOfLocale(std::string_view locale) {
    if (isCLocale(locale)) return std::nullopt;
    const std::string language = languagePart(locale);
    // Tested on the part before the first of "_-.@": "de_AT" leaves "de" and goes on, while
    // "english" is too long and "d3" holds a digit, so both give nothing.
    if (language.size() < 2 || language.size() > 3 || !isLowerLetters(language)) return std::nullopt;
    // Portuguese from anywhere reads best in the Brazilian Portuguese shipped.
    if (language == "pt") return std::string("pt_BR");
    // The match is exact, so "pt" has to be answered above: the list holds "pt_BR" and no plain
    // "pt".
    if (!isLanguage(language)) return std::nullopt;
    return language;
}

LocaleVariables localeVariablesOfEnvironment() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::vector<std::string> desktopPreferences(const LocaleVariables& v) {
    std::string locale = !v.lcAll.empty() ? v.lcAll : !v.lcMessages.empty() ? v.lcMessages : v.lang;
    std::vector<std::string> preferred;
    if (isCLocale(locale)) return preferred;
    // "de::fr" gives "de", then an empty item that colon > start skips, then "fr". The last item
    // has no colon, so the text's end stands in for it and start moves past the size, which ends
    // the loop.
    for (std::size_t start = 0; start <= v.language.size();) {
        std::size_t colon = v.language.find(':', start);
        if (colon == std::string::npos) colon = v.language.size();
        if (colon > start) preferred.push_back(v.language.substr(start, colon - start));
        start = colon + 1;
    }
    preferred.push_back(locale);
    return preferred;
}

std::string chosenLanguage(std::string_view runChoice, std::string_view cornerChoice,
                           const std::vector<std::string>& preferred) {
    if (isLanguage(runChoice)) return std::string(runChoice);
    if (cornerChoice != kAutomatic && isLanguage(cornerChoice)) return std::string(cornerChoice);
    for (const std::string& locale : preferred) {
        // A name that gives nothing is passed over: "sv_SE" then "fr_FR" ends in "fr".
        if (std::optional<std::string> language = languageOfLocale(locale)) return *language;
    }
    return "en";
}

}  // namespace words
