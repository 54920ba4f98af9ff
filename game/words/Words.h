#pragma once
// The words the game shows, in the language of this run. English is written
// in the code and is the source of every catalogue; the other languages'
// words are made by the build from po/LANG.po and held in the program. A word
// a catalogue lacks is shown in English.
#include <string>
#include <string_view>
#include <vector>

namespace words {

struct Language {
    std::string_view code;  // "de", "pt_BR": the catalogue's name and the pictures' folder
    std::string_view name;  // in the language itself: "Deutsch"
};

// Every shipped language, English first.
const std::vector<Language>& languages();
bool isLanguage(std::string_view code);
// "en, de, fr, ...": for messages that list the choices.
std::string languageCodes();

// The language of every word and picture from now on (an unknown code: English).
void setLanguage(std::string_view code);
std::string_view currentLanguage();

// Marks an English text for the catalogues where it is translated later, by tr().
constexpr const char* mark(const char* english) { return english; }
// The English text's translation ("Tap the numbers: %s").
const char* tr(const char* english);
// The form of a text with a count that the current language uses for n.
const char* trCount(const char* singular, const char* plural, long n);
// The pattern with each %s or %d replaced by the next value, or %N$s by the
// Nth ("%2$s"); "%%" is a percent sign. A missing value leaves its place empty.
std::string filledIn(std::string_view pattern, const std::vector<std::string>& values);

// Which form of a counted text `code`'s plural rule takes for n (0 for "one" in English).
int pluralForm(std::string_view code, long n);

}  // namespace words
