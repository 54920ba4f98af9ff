#pragma once
// Which language a run plays in. First match wins: the run's own choice
// (--lang, ?lang=), the grown-ups' corner's setting unless it is automatic,
// the languages the desktop or the browser prefers, then English.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace words {

// The corner's setting that leaves the choice to the desktop or the browser.
inline constexpr std::string_view kAutomatic = "automatic";

// The shipped language a locale or browser language names: "de_AT.UTF-8" and
// "de-AT" give "de"; "pt_PT" and "pt" give "pt_BR", the nearest; "C", an
// unknown language or a malformed value give nothing.
std::optional<std::string> languageOfLocale(std::string_view locale);

// The locale variables as gettext reads them on the desktop (unset: empty).
struct LocaleVariables {
    std::string language;  // LANGUAGE, a colon-separated list
    std::string lcAll, lcMessages, lang;
};
LocaleVariables localeVariablesOfEnvironment();

// What the desktop prefers, in order: LANGUAGE's list unless the locale is C
// or POSIX (or unset), then the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::vector<std::string> desktopPreferences(const LocaleVariables& variables);

// The language code of the run. `runChoice` is a shipped code or empty;
// `cornerChoice` is a code or kAutomatic (anything else counts as automatic);
// `preferred` are locale or browser language names, best first.
std::string chosenLanguage(std::string_view runChoice, std::string_view cornerChoice,
                           const std::vector<std::string>& preferred);

}  // namespace words
